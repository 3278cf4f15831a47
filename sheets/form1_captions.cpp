// Captions of the summary grids with the selected units, the valve-kind and
// actuator-kind combos, and the relabelling after a language change.
#include "sheets/form1.h"

#include "sheets/dienste.h"
#include "sheets/widgets.h"

#include "fields/codelisten.h"
#include "fields/comboBok.h"
#include "fields/einheiten.h"
#include "fields/felder_quellen.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/innenteile.h"
#include "fields/zahltexte.h"
#include "positions/posformat.h"
#include "sheets/posdatei.h"
#include "fluids/medien/mediennamen.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTableWidget>

namespace sheets {

namespace {

QString einheit(int liste, int index)
{
    const QStringList& l = fields::UnitLists.at(std::size_t(liste));
    return index >= 0 && index < l.size() ? l[index] : QString();
}

// SI list or the US list after it.
int liste(const TForm1& f, int si)
{
    return f.Einheitensystem == u"SI" ? si : si + 1;
}

QString ohneDruckzeichen(const QString& einheitText)
{
    if (Texte().OhneDruckzeichen)
        return Texte().OhneDruckzeichen(einheitText);
    static const QRegularExpression zeichen(QStringLiteral("\\((a|ü|g)\\)$"));
    QString s = einheitText;
    return s.remove(zeichen);
}

void spaltenkoepfe(TGitter* g)
{
    for (int c = 1; c <= 3; ++c)
        SetzeZelle(g, c, 0, QStringLiteral("             ") + QString::number(c));
}

QString ergebnis(int n)
{
    return Text(Texte().Ergebnis, n);
}
QString datenblatt(int n)
{
    return Text(Texte().Datenblatt, n);
}
QString auswahl(int n)
{
    return Text(Texte().Auswahl, n);
}

} // namespace

void TForm1::CaptionProcessGrid()
{
    if (Einheitensystem == u"SI" || Einheitensystem == u"US") {
        const int zs = std::clamp(Zustand, 0, 2);
        const QString label = einheit(6 + zs, q_ui);
        const QString fluss = einheit((Einheitensystem == u"SI" ? 0 : 3) + zs, q_ui);
        SetzeZelle(prodagrid, 0, 1,
                   QStringLiteral(" ") + label + (zs == 2 ? QStringLiteral("[") : QStringLiteral(" [")) + fluss
                       + QStringLiteral("]"));
        SetzeZelle(prodagrid, 0, 2, QStringLiteral(" p1 [") + einheit(liste(*this, 21), p1_ui) + QStringLiteral("]"));
        if (p2_ui == 4)
            SetzeZelle(prodagrid, 0, 3,
                       QStringLiteral(" dp [") + ohneDruckzeichen(einheit(liste(*this, 25), p1_ui))
                           + QStringLiteral("]"));
        else
            SetzeZelle(prodagrid, 0, 3,
                       QStringLiteral(" p2 [") + einheit(liste(*this, 25), p2_ui) + QStringLiteral("]"));
        SetzeZelle(prodagrid, 0, 4,
                   QStringLiteral(" t1   [") + einheit(liste(*this, 27), t1_ui) + QStringLiteral("]"));
    }
    spaltenkoepfe(prodagrid);
}

void TForm1::CaptionMediumGrid()
{
    const bool si = Einheitensystem == u"SI";
    const QString viskositaet = QStringLiteral(" ") + einheit(31, ny_ui) + QStringLiteral(" [")
                                + einheit(si ? 29 : 30, ny_ui) + QStringLiteral("]");
    if (Zustand == 1) {
        meddagrid->setRowCount(4);
        SetzeZelle(meddagrid, 0, 1,
                   QStringLiteral(" ") + einheit(18, rho_ui) + QStringLiteral("   [") + einheit(si ? 13 : 14, rho_ui)
                       + QStringLiteral("]"));
        SetzeZelle(meddagrid, 0, 2, QStringLiteral("gamma"));
        SetzeZelle(meddagrid, 0, 3, viskositaet);
    } else {
        meddagrid->setRowCount(5);
        if (Zustand == 2) {
            SetzeZelle(meddagrid, 0, 1,
                       einheit(si ? 19 : 20, rho_ui) + QStringLiteral("[") + einheit(si ? 11 : 12, rho_ui)
                           + QStringLiteral("]"));
            SetzeZelle(meddagrid, 0, 2, QStringLiteral("gamma"));
            SetzeZelle(meddagrid, 0, 3, QStringLiteral("Z"));
        } else {
            SetzeZelle(meddagrid, 0, 1,
                       QStringLiteral(" ") + einheit(17, rho_ui) + QStringLiteral("   [")
                           + einheit(si ? 9 : 10, rho_ui) + QStringLiteral("]"));
            SetzeZelle(meddagrid, 0, 2, QStringLiteral(" pv    [") + einheit(si ? 21 : 22, pv_ui) + QStringLiteral("]"));
            SetzeZelle(meddagrid, 0, 3, QStringLiteral(" pc    [") + einheit(si ? 21 : 22, pc_ui) + QStringLiteral("]"));
        }
        SetzeZelle(meddagrid, 0, 4, viskositaet);
    }
    spaltenkoepfe(meddagrid);
}

void TForm1::CaptionValveResultGrid()
{
    const bool si = Einheitensystem == u"SI";
    SetzeZelle(ergebnis1grid, 0, 0, ergebnis(kv_ui != 0 ? 11 : 10));
    SetzeZelle(ergebnis1grid, 0, 1, ergebnis(dnreq_ui != 0 ? 13 : 12));
    const int wListe = Zustand == 0 ? (si ? 32 : 33) : (si ? 34 : 35);
    SetzeZelle(ergebnis1grid, 0, 2,
               ergebnis(5) + QStringLiteral("            [") + einheit(wListe, w_ui) + QStringLiteral("]"));
    SetzeZelle(ergebnis1grid, 0, 3, ergebnis(7));
    SetzeZelle(ergebnis1grid, 0, 4, ergebnis(8));
    const QStringList* zustaende = fields::quellen::eigeneListe(64);
    for (int c = 1; c <= 3; ++c) {
        if (Zelle(ergebnis1grid, c, 4).isEmpty())
            continue;
        const int code = Zellen().Stroemungszustand[c];
        QString text = QString::number(code);
        if (code >= 0 && code <= 10 && zustaende && code < zustaende->size())
            text = zustaende->at(code);
        SetzeZelle(ergebnis1grid, c, 4, text);
    }
}

void TForm1::CaptionPipeGrid()
{
    const bool si = Einheitensystem == u"SI";
    SetzeZelle(rohrdagrid, 0, 0, datenblatt(21));
    SetzeZelle(rohrdagrid, 0, 1, datenblatt(34));
    SetzeZelle(rohrdagrid, 0, 2, datenblatt(dn1_ui != 0 ? 35 : 22));
    SetzeZelle(rohrdagrid, 0, 3, datenblatt(dn2_ui != 0 ? 36 : 23));
    SetzeZelle(rohrdagrid, 0, 4,
               datenblatt(24) + QStringLiteral(" [") + einheit(si ? 32 : 33, cr_ui) + QStringLiteral("]"));
    SetzeZelle(rohrdagrid, 0, 5,
               datenblatt(25) + QStringLiteral(" [") + einheit(si ? 15 : 16, rhor_ui) + QStringLiteral("]"));
    SetzeZelle(rohrdagrid, 0, 6,
               datenblatt(26) + QStringLiteral(" [") + einheit(si ? 36 : 37, di_ui) + QStringLiteral("]"));
    SetzeZelle(rohrdagrid, 0, 7,
               datenblatt(27) + QStringLiteral(" [") + einheit(si ? 36 : 37, ws_ui) + QStringLiteral("]"));
    if (!Zelle(rohrdagrid, 1, 0).isEmpty() && Isolierung >= 0 && Isolierung <= 3)
        SetzeZelle(rohrdagrid, 1, 0, auswahl(30 + Isolierung));
    if (!Zelle(rohrdagrid, 1, 1).isEmpty() && Rohrtyp == 1)
        SetzeZelle(rohrdagrid, 1, 1, auswahl(29));
}

void TForm1::FillValveKindCombo()
{
    QStringList texte;
    fields::FillCodeListTexts(QString::fromLatin1(fields::Codeliste::BAUFV), texte);
    ventilbauformcbox->clear();
    // The valve-kind order (setting BodyTypeOrder): code-list indexes in
    // the order the combo shows them; the factory maps an entry back.
    for (int i : fields::Optionen().Ventilbauformfolge)
        if (i >= 0 && i < texte.size())
            ventilbauformcbox->addItem(texte[i]);
}

void TForm1::FillActuatorKindCombo()
{
    AntriebsbauformCodes.clear();
    const int vorher = antriebbauformcbox->currentIndex();
    antriebbauformcbox->clear();
    // The valve kind enters the query as a quoted literal (quotes doubled).
    fields::SpalteLaden(QStringLiteral("SELECT BAUFORM FROM BAUFA WHERE BAUFV = ") + fields::SqlText(Gehaeuseform),
                        AntriebsbauformCodes, 0);
    if (AntriebsbauformCodes.isEmpty())
        AntriebsbauformCodes << QStringLiteral("pneumatisch");
    for (const QString& code : std::as_const(AntriebsbauformCodes)) {
        QString text;
        fields::TextOfCode(QString::fromLatin1(fields::Codeliste::BAUFA), code, text);
        antriebbauformcbox->addItem(text);
    }
    antriebbauformcbox->setCurrentIndex(valves::NurBeschriften ? vorher : -1);
}

namespace {

// The display text of a stored code in the current language; empty when
// the list has none for it (a cell then keeps what it shows).
QString codeText(const char* liste, const QString& code)
{
    QString text;
    if (!code.isEmpty())
        fields::TextOfCode(QLatin1String(liste), code, text);
    return text.startsWith(u'(') ? QString() : text;
}

// A coded cell shown in the current language, from its stored code;
// nothing changes for an empty cell.
void zeigeCode(TGitter* g, int zeile, const char* liste, const QString& code)
{
    const QString text = codeText(liste, code);
    if (!Zelle(g, 1, zeile).isEmpty() && !text.isEmpty())
        SetzeZelle(g, 1, zeile, text);
}

// The noise-reduction element: a code "II" without a text of its own reads
// as "III" with its last "I" dropped.
void zeigeStroemungsteiler(TGitter* g, const QString& code)
{
    QString text = codeText("ST", code);
    if (text.isEmpty() && code == u"II")
        text = codeText("ST", QStringLiteral("III")).replace(QStringLiteral("III"), QStringLiteral("II"));
    if (!Zelle(g, 1, 5).isEmpty() && !text.isEmpty())
        SetzeZelle(g, 1, 5, text);
}

// A cell "text (value)" whose text comes from a code and whose value stays.
void zeigeCodeMitWert(TGitter* g, int zeile, const char* liste, const QString& code)
{
    const QString zelle = Zelle(g, 1, zeile);
    const QString text = codeText(liste, code);
    if (zelle.isEmpty() || text.isEmpty())
        return;
    const QString wert = fields::TextInKlammern(zelle);
    SetzeZelle(g, 1, zeile, wert.isEmpty() ? text : text + QStringLiteral(" (") + wert + u')');
}

} // namespace

void TForm1::RelabelCodedFields()
{
    const positions::Dateiwerte& w = sheets::Dateiwerte(*this);
    const bool regler = Ventilbauart == u"ROHF" || Ventilbauart == u"ROHM" || Ventilbauart == u"HLKM";
    if (Ventilbauart == u"STD" && Katalog == u"Frei") {
        zeigeCode(venda1grid, 4, "WERKS", w.bodymat_v);
        zeigeStroemungsteiler(venda1grid, w.noisred_v);
        zeigeCode(venda1grid, 7, "KL", w.charact_v);
        zeigeCode(venda1grid, 8, "FLR", w.fdirection_v);
        zeigeCodeMitWert(venda2grid, 1, "STOPFB", w.packing_v);
        zeigeCodeMitWert(venda2grid, 2, "DICHTK", w.sealing_v);
        zeigeCodeMitWert(venda2grid, 3, "DRENTL", w.balanced_v);
        zeigeCode(venda2grid, 4, "LECKKL", w.leakage_v);
        zeigeCode(venda2grid, 5, "OTEIL", w.bonnet_v);
        bool zahl = false;
        const int werkstoff = Innenteilwerkstoff.toInt(&zahl);
        const QStringList werkstoffe = fields::InnenteilWerkstoffe(fields::DbSprachcode());
        if (!Zelle(venda2grid, 1, 6).isEmpty() && zahl && werkstoff >= 0 && werkstoff < werkstoffe.size())
            SetzeZelle(venda2grid, 1, 6, werkstoffe[werkstoff]);
        zeigeCode(antdagrid, 3, "ATYP", w.antriebTyp_v);
        zeigeCode(antdagrid, 4, "SICHST", w.failsafe_v);
    } else if (regler || (Ventilbauart == u"R7450" && Katalog == u"Frei")) {
        zeigeCode(venda1grid, 4, "WERKS", w.bodymat_v);
        if (Ventilbauart == u"ROHF" || Ventilbauart == u"R7450")
            zeigeStroemungsteiler(venda1grid, w.noisred_v);
        if (Ventilbauart == u"ROHF" && !Zelle(venda1grid, 1, 7).isEmpty()) {
            if (Zellen().Ausfallart == u"direkt")
                SetzeZelle(venda1grid, 1, 7, auswahl(34));
            else if (Zellen().Ausfallart == u"hilfsg")
                SetzeZelle(venda1grid, 1, 7, auswahl(35));
        }
    }
    if (Rohrtyp == 0 && !Zelle(rohrdagrid, 1, 1).isEmpty())
        SetzeZelle(rohrdagrid, 1, 1, auswahl(29));
}

void TForm1::FuelleMediumCBox()
{
    const QString text = Mediumname;
    MediumCBox->clear();
    for (int i = 0; i < medien::Mediumliste.Count(); ++i)
        MediumCBox->addItem(medien::Mediumliste[i].name, medien::Mediumliste[i].nummer);
    MediumCBox->setCurrentIndex(-1);
    MediumCBox->setEditText(text);
}

void TForm1::RelabelMediumNames()
{
    const medien::MediumListe& liste = medien::Mediumliste;
    if (MediumNr >= 3 && MediumNr <= 49) {
        int nummer = 0;
        if (medien::MediumIdOfOldName(Mediumname, nummer))
            MediumNr = nummer;
    }
    int gefunden = -1;
    if (MediumNr == -1) {
        for (int i = 0; i < liste.Count() && gefunden < 0; ++i)
            if (liste[i].name == Mediumname)
                gefunden = i;
        if (gefunden >= 0)
            MediumNr = liste[gefunden].nummer;
        else if (const qsizetype j = medien::Mediennamen.indexOf(Mediumname); j >= 0)
            MediumNr = 400 + int(j);
    } else if (MediumNr > 19999) {
        for (int i = 0; i < liste.Count() && gefunden < 0; ++i)
            if (liste[i].nummer == MediumNr && liste[i].name == Mediumname)
                gefunden = i;
    } else {
        gefunden = liste.IndexVonNummer(MediumNr);
        const int j = MediumNr - 400;
        if (gefunden < 0 && j > 0 && j < medien::Mediennamen.size())
            Mediumname = medien::Mediennamen[j];
    }
    FuelleMediumCBox();
    if (gefunden >= 0 && MediumNr != -1) {
        MediumCBox->setCurrentIndex(gefunden);
        Mediumname = MediumCBox->currentText();
    } else
        MediumCBox->setEditText(Mediumname);
}

} // namespace sheets
