#include "fields/felder_db.h"

#include "fields/codelisten.h"
#include "fields/felder_quellen.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"


#include <optional>

namespace fields {

double PNClassFaktor = 6.0;
double KvCvFaktor = 1.1560693641618498;

int PNDerKlasse(double klasse)
{
    for (const Klassenstufe& s : kKlassenstufen)
        if (s.klasse == klasse)
            return s.pn;
    return 0;
}

int KlasseDesPN(double pn)
{
    for (const Klassenstufe& s : kKlassenstufen)
        if (s.pn == pn)
            return s.klasse;
    return 0;
}

namespace {

constexpr QChar Q = u'"';

// A number in either decimal sign; false when the text is none.
bool liesZahl(const QString& text, double& wert)
{
    const QChar sep = DecimalSeparator();
    return TextToFloat(text, sep, wert) || TextToFloat(text, sep == u',' ? QChar(u'.') : QChar(u','), wert);
}

// The first value of the first record: nullopt when there is none.
std::optional<platform::Variant> einzelwert(const QString& sql)
{
    platform::Variant wert;
    HoleEinzelwert(sql, 0, wert);
    if (wert.isEmpty() || wert.isNull())
        return std::nullopt;
    return wert;
}

double alsZahl(const platform::Variant& wert)
{
    if (wert.isNumber())
        return wert.toDouble();
    return ParseFloatText(VariantText(wert));
}

bool istBezeichner(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

} // namespace

QString VentilTypFuerListen(const TPosFeld& feld)
{
    const TPositionsModell* pos = feld.Hook;
    if (!pos)
        return {};
    QString typ;
    const TPosFeld* typFeld = pos->Ventil ? pos->Ventil->VentilTyp : nullptr;
    if (typFeld && typFeld->ListenIndex >= 0) {
        const QStringList* kennungen = quellen::codelistenKennungen(kListeVTYP);
        if (kennungen && typFeld->ListenIndex < kennungen->size())
            typ = kennungen->at(typFeld->ListenIndex);
    } else {
        typ = pos->Gehaeuseform;
    }
    return istBezeichner(typ) ? typ : QString();
}

void RohrDNString(TPosFeld* feld, QString& sql)
{
    const auto* e = feld ? dynamic_cast<const TPFeldEinheit*>(feld->Begleitfeld) : nullptr;
    sql = e && e->ListenIndex != 0 ? QStringLiteral("SELECT DNAnsi FROM NDNTyp") : QStringLiteral("SELECT DNSi FROM NDNTyp");
}

// ---- TPFeldComboVary ----

TPFeldComboVary::TPFeldComboVary(TBasisFeld* owner, int feldnummer)
    : TPFeldNumerisch(owner, feldnummer)
{
    Steuerart = 1;
}

int TPFeldComboVary::Einheit() const
{
    const auto* e = dynamic_cast<const TPFeldEinheit*>(Begleitfeld);
    return e ? e->ListenIndex : 0;
}

void TPFeldComboVary::LadenSelbst()
{
    Wert = ParseFloatText(LeseWert(0));
    Text = LeseWert(-2);
    if (Wert == 0 && !Text.isEmpty())
        SetMValue();
}

void TPFeldComboVary::SpeichernSelbst()
{
    SchreibeWert(FormatiereSignifikant(Wert), 0);
    SchreibeWert(Text, -2);
}

void TPFeldComboVary::StarteInitControl(const Steuerbindung& control)
{
    TPFeldEdit::StarteInitControl(control);
    control.setzeBearbeitbar(true);
    SetzeControlListe();
}

void TPFeldComboVary::SetzeControlListe()
{
    if (!Listenabfrage)
        return;
    Steuerelement.listeLeeren();
    QString sql;
    Listenabfrage(this, sql);
    QStringList liste;
    if (!sql.isEmpty())
        SpalteLaden(sql, liste, 0);
    Steuerelement.listeFuellen(liste, Steuerbindung::kAuswahlLassen);
    Steuerelement.setText(Text);
    if (!Text.isEmpty() && !liste.contains(Text))
        Feldflags |= feldflag::NichtInListe;
}

void TPFeldComboVary::UnitChange(int unit)
{
    if (Begleitfeld)
        Begleitfeld->ListenIndex = unit;
    WertNachText();
    SetzeControlListe();
    GitterNeuZeichnen();
    ZeigeWert();
}

void TPFeldComboVary::FeldChange()
{
    Text = Steuerelement.text();
    SetMValue();
    SchuetzeEingabe(!Text.isEmpty());
    NachEingabe();
}

void TPFeldComboVary::SetMValue()
{
    if (auto* e = dynamic_cast<TPFeldEinheit*>(Begleitfeld))
        Wert = e->Umrechnen(-1, ParseFloatText(Text));
    else
        Wert = 0;
}

void TPFeldComboVary::Setz(double x)
{
    if (x != Wert && DarfUeberschreiben()) {
        Wert = x;
        WertNachText();
    }
    AenderungMelden();
}

// ---- TDNFeld ----

TDNFeld::TDNFeld(TBasisFeld* owner, int feldnummer)
    : TPFeldComboVary(owner, feldnummer)
{
    Listenabfrage = [this](TPosFeld* feld, QString& sql) { DNListe(feld, sql); };
}

void TDNFeld::DNListe(TPosFeld*, QString& sql)
{
    const QString typ = VentilTypFuerListen(*this);
    if (typ.isEmpty()) {
        sql.clear();
        return;
    }
    const QString spalte = Einheit() != 0 ? QStringLiteral("DNAnsi") : QStringLiteral("DNSi");
    sql = QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM NDNTyp a WHERE (t") + typ +
          QStringLiteral(" = TRUE )");
}

void TDNFeld::WertNachText()
{
    if (Wert <= 0) {
        Text.clear();
        return;
    }
    if (Einheit() == 1) {
        const auto ansi =
            einzelwert(QStringLiteral("SELECT DNAnsi FROM NDNTyp WHERE DNSI=") + Q + FormatiereSQLZahl(Wert) + Q);
        Text = ansi ? VariantText(*ansi) : FeldZahlText(Wert / 25.4);
    } else {
        Text = FeldZahlText(Wert);
    }
}

void TDNFeld::SetMValue()
{
    if (Einheit() == 1) {
        if (!Text.isEmpty()) {
            const auto dn =
                einzelwert(QStringLiteral("SELECT DN FROM NDNTyp WHERE DNANSI=") + SqlText(KommaZuPunkt(Text)));
            if (dn) {
                Wert = alsZahl(*dn);
                return;
            }
        }
        Wert = ParseFloatText(Text) * 25.4;
    } else {
        Wert = ParseFloatText(Text);
    }
}

// ---- TPNFeld ----

TPNFeld::TPNFeld(TBasisFeld* owner, int feldnummer)
    : TPFeldComboVary(owner, feldnummer)
{
    Listenabfrage = [this](TPosFeld* feld, QString& sql) { PNListe(feld, sql); };
}

void TPNFeld::PNListe(TPosFeld*, QString& sql)
{
    const QString typ = VentilTypFuerListen(*this);
    if (typ.isEmpty()) {
        sql.clear();
        return;
    }
    const QString spalte = Einheit() != 0 ? QStringLiteral("CLASS") : QStringLiteral("PNsi");
    sql = QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM NPNTyp a WHERE (") + spalte +
          QStringLiteral("<>0) AND (t") + typ + QStringLiteral(" = TRUE)");
}

void TPNFeld::UnitChange(int unit)
{
    Text.clear();
    if (unit != Einheit())
        Wert = 0;
    TPFeldComboVary::UnitChange(unit);
}

void TPNFeld::WertNachText()
{
    if (Wert <= 0) {
        Text.clear();
        return;
    }
    if (Einheit() == 1) {
        const auto klasse = einzelwert(QStringLiteral("SELECT CLASS FROM NPNTyp WHERE CLASS<>0 AND PNVAL=") + Q +
                                       FormatiereSQLZahl(Wert) + Q);
        if (klasse)
            Text = VariantText(*klasse);
        else if (const int gestuft = KlasseDesPN(Wert))
            Text = QString::number(gestuft);
        else
            Text = FeldZahlText(Wert * PNClassFaktor);
    } else {
        Text = FeldZahlText(Wert);
    }
}

void TPNFeld::SetMValue()
{
    if (Einheit() != 1) {
        Wert = ParseFloatText(Text);
        return;
    }
    if (Text.isEmpty()) {
        Wert = 0;
        return;
    }
    double n = 0;
    if (liesZahl(Text, n)) {
        if (const auto pn = einzelwert(QStringLiteral("SELECT PNVAL FROM NPNTyp WHERE CLASS=") + FormatiereSQLZahl(n))) {
            Wert = alsZahl(*pn);
            return;
        }
        if (const int pn = PNDerKlasse(n)) {
            Wert = pn;
            return;
        }
    }
    Wert = ParseFloatText(Text) / PNClassFaktor;
}

// ---- TKvsFeld ----

void TKvsFeld::WertNachText()
{
    if (Wert <= 0) {
        Text.clear();
        return;
    }
    const bool cv = Einheit() == 1;
    const QString tabelle = cv ? QStringLiteral("KVSANSI2") : QStringLiteral("KVSDIN");
    const auto text =
        einzelwert(QStringLiteral("SELECT TEXT FROM ") + tabelle + QStringLiteral(" WHERE KVS=") + FormatiereSQLZahl(Wert));
    if (text)
        Text = GleicheDezimalzeichenAn(VariantText(*text));
    else
        Text = FormatiereSignifikant(cv ? Wert * KvCvFaktor : Wert);
}

void TKvsFeld::SetMValue()
{
    const QString t = KommaZuPunkt(Text);
    if (Einheit() == 1) {
        double n = 0;
        if (TextToFloat(t, u'.', n)) {
            if (const auto kvs = einzelwert(QStringLiteral("SELECT KVS FROM KVSDIN WHERE CVS=") + FormatiereSQLZahl(n))) {
                Wert = alsZahl(*kvs);
                return;
            }
        }
        Wert = ParseFloatText(Text) / KvCvFaktor;
    } else {
        Wert = ParseFloatText(Text);
    }
}

} // namespace fields
