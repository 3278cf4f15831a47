/*
 * Shows and edits the rows of a project table as columns of position fields. Aufbauen turns view
 * entries (field numbers or plain keys) into columns; each column holds a field object bound to
 * one shared TDummyPos context and the index of one identifier column of the table. Zeigen runs a
 * row's cells through those fields to the texts shown. VGitterAuslesen runs edited texts back into
 * cells, and InsTabelle writes the changed cells into the table's line store or its current row.
 * Identifiers a column introduces are appended to the table by kennungenZurueck; free functions
 * parse and write the view setting, build clipboard text, paste, fill and sort.
 */
#include "positions/projektansicht.h"

#include "fields/feldprop.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "positions/ansichtsfelder.h"
#include "positions/projekttabelle.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace positions {

namespace {

// These are the field numbers the view treats specially: medium, state of matter, flow state and
// unit system. kFaelle is the number of cases a per-case field gets columns for.
constexpr int kFeldMedium = 17;
constexpr int kFeldZustand = 20;
constexpr int kFeldStroemung = 64;
constexpr int kFeldEinheitensystem = 51;
constexpr int kFaelle = 3;

// Keys of the print header and margin sections ("p..." or "_..." sections
// with "_" second) and the identifying texts do not touch the sizing.
bool entwertetErgebnisse(const QString& schluessel)
{
    // A key without a backslash has no section and never voids the results.
    if (!schluessel.contains(u'\\'))
        return false;
    if (schluessel.size() > 1 && schluessel[1] == u'_')
        return false;
    // The comparison ignores case, so "Header\\Item_No" is free as well.
    static const QStringList frei{QStringLiteral("header\\item_no"), QStringLiteral("header\\tag_no"),
                                  QStringLiteral("valve_2\\flange_form"), QStringLiteral("actuator\\manual")};
    for (const QString& f : frei)
        if (schluessel.compare(f, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

int zahlOderNull(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    // Any text that is not a whole integer after trimming, the empty text included, counts as 0.
    return ok ? n : 0;
}

// A number written in the other decimal sign, in the program's; any other
// text as it is.
QString imDezimalzeichen(const QString& text)
{
    const QChar eigenes = fields::DecimalSeparator();
    const QChar anderes = eigenes == u',' ? u'.' : u',';
    double wert = 0;
    // Only text that holds the other sign and reads as a number with it is converted; everything
    // else is returned unchanged.
    if (!text.contains(anderes) || !fields::TextToFloat(text, anderes, wert))
        return text;
    return fields::GleicheDezimalzeichenAn(text);
}

void setzeZelle(QStringList& zellen, int i, const QString& wert)
{
    // Pads the row with empty cells up to index i, so writing past the row's end grows it.
    while (zellen.size() <= i)
        zellen.append(QString());
    zellen[i] = wert;
}

} // namespace

fields::TPosFeld* EinheitenfeldNeu(TDummyPos& kontext, int feldnummer)
{
    // The flags choose the field class, and the no-SI/ANSI flag takes precedence over the state
    // flag. A field number without properties gets the plain unit view.
    const fields::TFeldProp* p = fields::FeldPropVon(feldnummer);
    const int flags = p ? p->Flags : 0;
    // The shared context is set to this field number first; only then is the new field bound to
    // it.
    kontext.SetzeFeldnummer(feldnummer);
    if (flags & fields::kFlagNoSiAnsi)
        return new TPViewNoSiAnsi(&kontext);
    if (flags & fields::kFlagZustand)
        return new TPViewZustand(&kontext);
    return new TPViewEinheit(&kontext);
}

fields::TPosFeld* ListenfeldNeu(TDummyPos& kontext, int feldnummer)
{
    const fields::TFeldProp* p = fields::FeldPropVon(feldnummer);
    const int liste = p ? p->Listenbezug : 0;
    const int n = feldnummer;
    kontext.SetzeFeldnummer(n);
    // The state of matter always gets its own field, before any list reference is checked.
    if (n == kFeldZustand)
        return new TPFeldflgada(&kontext, n); // stored as its index, with the follow-ups
    // List references outside 1 to 29 get the generic list view; this includes 0, the value for a
    // field without properties.
    if (liste < 1 || liste > 29)
        return new TPViewListe(&kontext, n);
    // Fields 143, 150 and 152 get the friction list view; every other list field gets the
    // identifying list view.
    if (n == 143 || n == 150 || n == 152)
        return new TPViewListeReib(&kontext, n);
    return new TPViewListeIdent(&kontext, n);
}

std::vector<AnsichtsEintrag> StandardAnsicht()
{
    // These eight columns, in this order, are used when a view setting names none.
    return AnsichtAusFeldnummern({21, 20, 17, 22, 142, 128, 66, 64});
}

std::vector<AnsichtsEintrag> AnsichtAusFeldnummern(const std::vector<int>& feldnummern)
{
    std::vector<AnsichtsEintrag> e;
    for (int n : feldnummern)
        e.push_back({n, QString()});
    return e;
}

std::vector<AnsichtsEintrag>& ViewSpalten()
{
    // One list, shared by all callers for the life of the program.
    static std::vector<AnsichtsEintrag> spalten;
    return spalten;
}

std::vector<AnsichtsEintrag> AnsichtAusText(const QString& kommatext)
{
    // The comma text as AnsichtsEinstellung writes it: an entry in double
    // quotes (inner quotes doubled) may hold commas and blanks.
    QStringList teile;
    QString teil;
    bool zitiert = false;
    // The quote characters only switch the mode and are dropped, and a doubled quote inside quotes
    // gives one quote. For example, 12,"x, y",7 gives the parts 12, x, y and 7.
    for (qsizetype i = 0; i < kommatext.size(); ++i) {
        const QChar c = kommatext[i];
        if (zitiert) {
            if (c == u'"' && i + 1 < kommatext.size() && kommatext[i + 1] == u'"') {
                teil += c;
                ++i;
            } else if (c == u'"') {
                zitiert = false;
            } else {
                teil += c;
            }
        } else if (c == u'"') {
            zitiert = true;
        } else if (c == u',') {
            teile << teil;
            teil.clear();
        } else {
            teil += c;
        }
    }
    // The last part is taken even when empty, so a trailing comma gives an empty part, which the
    // loop below drops.
    teile << teil;
    std::vector<AnsichtsEintrag> e;
    for (const QString& t : teile) {
        bool zahl = false;
        // A part reading as a nonzero integer becomes a field number. Any other nonblank part, "0"
        // included, stays as untrimmed text with field number 0; blank parts vanish.
        const int n = t.trimmed().toInt(&zahl);
        if (zahl && n != 0)
            e.push_back({n, QString()});
        else if (!t.trimmed().isEmpty())
            e.push_back({0, t});
    }
    return e;
}

QStringList AnsichtsEinstellung(const std::vector<AnsichtsEintrag>& eintraege)
{
    QStringList teile;
    for (const AnsichtsEintrag& e : eintraege) {
        // Field number 0 marks a text entry, which is written as its text.
        QString t = e.feldnummer != 0 ? QString::number(e.feldnummer) : e.text;
        // A comma text quotes what holds a separator or a quote.
        if (t.contains(u',') || t.contains(u' ') || t.contains(u'"'))
            t = u'"' + QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"';
        teile << t;
    }
    const QString alles = teile.join(u',');
    QStringList stuecke;
    // The joined text is cut into pieces of kAnsichtsTeillaenge characters, and an empty piece
    // always ends the list. For example, 25 characters with a piece length of 10 give pieces of
    // 10, 10 and 5 characters, then "".
    for (int i = 0; i < alles.size(); i += kAnsichtsTeillaenge)
        stuecke << alles.mid(i, kAnsichtsTeillaenge);
    stuecke << QString();
    return stuecke;
}

// ---- TProjektAnsicht --------------------------------------------------------

TProjektAnsicht::TProjektAnsicht(TTabTabelle& tabelle)
    : tabelle_(tabelle)
{
}

TProjektAnsicht::~TProjektAnsicht() = default;

int TProjektAnsicht::kennung(const QString& schluessel)
{
    // Returns the key's index in the view's own identifier list, through KennungAnlegen;
    // spalteDazu takes a negative result as no column.
    return KennungAnlegen(kennungen_, schluessel);
}

// Identifiers a column or a conversion added become columns of the table.
void TProjektAnsicht::kennungenZurueck()
{
    TTabStrings& k = tabelle_.Kennungen();
    // Only identifiers past the table's count are appended. So kennungen_ must start as a copy of
    // the table's list (Aufbauen does this) and may grow only at its end.
    if (k.Count() >= kennungen_.size())
        return;
    for (int i = k.Count(); i < kennungen_.size(); ++i)
        k.Anhaengen(kennungen_[i]);
    // The table is marked as changed only when something was appended.
    tabelle_.Geaendert = true;
}

void TProjektAnsicht::spalteDazu(fields::TPosFeld* feld, const QString& schluessel, const QString& ueberschrift,
                                 const QString& begleitung)
{
    Ansichtsspalte s;
    s.feld = feld;
    s.schluessel = schluessel;
    s.ueberschrift = ueberschrift;
    s.spalte = kennung(schluessel);
    if (s.spalte < 0)
        return; // the field stays with the context until the next build
    // The field's key is set only for a column that is kept.
    feld->Schluessel = schluessel;
    // An empty companion key means no companion column (-1).
    s.begleitspalte = begleitung.isEmpty() ? -1 : kennung(begleitung);
    spalten_.push_back(s);
}

void TProjektAnsicht::eintragDazu(const AnsichtsEintrag& e)
{
    TDummyPos& k = *kontext_;
    const fields::TFeldProp* p = fields::FeldPropVon(e.feldnummer);
    // An entry without field properties (a text entry or an unknown number) becomes a plain column
    // on field number 0, keyed and captioned by its text.
    if (!p) {
        k.SetzeFeldnummer(0);
        spalteDazu(new TDummyPos(&k), e.text, e.text, QString());
        return;
    }
    const int n = e.feldnummer;
    k.SetzeFeldnummer(n);
    const QString name = fields::DbSprachText(p->Namenstext);
    const QString ueberschrift = p->Beschriftung != 0 ? fields::DbSprachText(p->Beschriftung) : name;
    // The key is part 1 of the properties' key string, split at ';'.
    QString schluessel = fields::HoleTeilString(p->Schluessel, u';', 1);
    const int flags = p->Flags;

    // A field with a unit column gets that column first, then its value columns.
    if (flags & fields::kFlagEinheitSpalte) {
        spalteDazu(EinheitenfeldNeu(k, n), fields::EinheitSchluessel(*p), name, QString());
    }
    if (flags & fields::kFlagProFall) {
        // The position file numbers the cases right after the key.
        for (int fall = 1; fall <= kFaelle; ++fall) {
            const QString fallschluessel = schluessel + QString::number(fall);
            const bool stroemung = n == kFeldStroemung;
            spalteDazu(stroemung ? new TPViewStroemung(&k, n, fallschluessel) : new fields::TPosFeld(&k, n),
                       fallschluessel, ueberschrift + u' ' + QString::number(fall), QString());
            // A column is marked as a number only when spalteDazu kept it, which is checked by its
            // key at the back. The flow state columns stay text.
            if (!stroemung && !spalten_.empty() && spalten_.back().schluessel == fallschluessel)
                spalten_.back().zahl = true;
        }
        return;
    }
    // A plain value is one that is not value-with-text, has no "_index" after its first character,
    // and is not the medium.
    if (!(flags & fields::kFlagWertUndText) && schluessel.indexOf(QLatin1String("_index"), 1) < 0 &&
        n != kFeldMedium) {
        spalteDazu(new fields::TPosFeld(&k, n), schluessel, ueberschrift, QString());
        // A value with a unit is a number.
        if ((flags & fields::kFlagEinheitSpalte) && !spalten_.empty() && spalten_.back().schluessel == schluessel)
            spalten_.back().zahl = true;
        return;
    }
    QString begleitung;
    // A value with text is stored under the key plus "_v", and the bare key becomes the companion
    // column holding the text.
    if (flags & fields::kFlagWertUndText) {
        begleitung = schluessel;
        schluessel += QLatin1String("_v");
    }
    if (flags & fields::kFlagZusatzText) {
        // The extra text has no column of its own here: shown, not edited.
        spalteDazu(new TPFeldVaryExtra(&k, n), schluessel, name, QString());
        if (!spalten_.empty() && spalten_.back().schluessel == schluessel)
            spalten_.back().nurLesen = true;
        return;
    }
    fields::TPosFeld* f = ListenfeldNeu(k, n);
    // The medium's companion column is its index key, which replaces any text companion.
    if (n == kFeldMedium)
        begleitung = QStringLiteral("header\\med_index");
    spalteDazu(f, schluessel, ueberschrift, begleitung);
}

void TProjektAnsicht::Aufbauen(const std::vector<AnsichtsEintrag>& eintraege)
{
    // The columns, whose field pointers refer to the old context, are dropped before that context
    // goes.
    spalten_.clear();
    kontext_.reset();
    // The view starts from the table's identifiers, so its indexes match the table's columns and
    // new identifiers follow after them.
    kennungen_ = tabelle_.Kennungen().Zellen();
    zeile_.clear();
    kontext_ = std::make_unique<TDummyPos>();
    // The context keeps the addresses of zeile_ and kennungen_, so later assignments to these
    // members are what the fields read.
    kontext_->SetzeZeile(&zeile_, &kennungen_);
    // An empty entry list builds the standard view.
    for (const AnsichtsEintrag& e : eintraege.empty() ? StandardAnsicht() : eintraege)
        eintragDazu(e);
    // A friction column may have added its partner key.
    std::vector<int> nutzung(std::size_t(kennungen_.size()), 0);
    // The uses are counted after all entries, so identifiers added during the build are covered.
    // Columns that share one identifier column become read-only, so editing one cannot overwrite
    // another.
    for (const Ansichtsspalte& s : spalten_)
        ++nutzung[std::size_t(s.spalte)];
    for (Ansichtsspalte& s : spalten_)
        if (nutzung[std::size_t(s.spalte)] > 1)
            s.nurLesen = true;
    zustandSpalte_ = IndexOhneFall(kennungen_, fields::FeldSchluessel(kFeldZustand));
    einheitSpalte_ = IndexOhneFall(kennungen_, fields::FeldSchluessel(kFeldEinheitensystem));
    // A state or unit-system field without a key has no column, whatever the search returned.
    if (fields::FeldSchluessel(kFeldZustand).isEmpty())
        zustandSpalte_ = -1;
    if (fields::FeldSchluessel(kFeldEinheitensystem).isEmpty())
        einheitSpalte_ = -1;
    kennungenZurueck();
}

int TProjektAnsicht::Zeilenzahl() const
{
    return std::max(0, tabelle_.Count() - 2);
}

QStringList TProjektAnsicht::Zellen(int zeile) const
{
    const int linie = zeile + 2;
    // The table's current row is read from its live copy, which holds its edits until they are
    // written back.
    if (linie == tabelle_.AktuellerIndex())
        return tabelle_.AktuelleZeile().Zellen();
    return SptZellenLesen(tabelle_.Zeilen().value(linie));
}

void TProjektAnsicht::zustandSetzen(const QStringList& zellen)
{
    // No state column means state 0. A unit cell other than "SI" marks the row as differing from
    // SI; a missing cell does not.
    const int zustand = zustandSpalte_ >= 0 ? zahlOderNull(zellen.value(zustandSpalte_)) : 0;
    const bool us = einheitSpalte_ >= 0 && einheitSpalte_ < zellen.size() && zellen[einheitSpalte_] != u"SI";
    kontext_->SetzeZustand(zustand, us);
}

QStringList TProjektAnsicht::Zeigen(const QStringList& zellen)
{
    // The cells are copied into zeile_, which the context reads.
    zeile_ = zellen;
    zustandSetzen(zeile_);
    QStringList gezeigt;
    for (const Ansichtsspalte& s : spalten_) {
        const QString text = ZelleZeigen(*s.feld, zeile_, s.spalte, s.begleitspalte);
        // Number columns are shown in the program's decimal sign.
        gezeigt << (s.zahl ? imDezimalzeichen(text) : text);
    }
    // Any identifiers added meanwhile are appended to the table.
    kennungenZurueck();
    return gezeigt;
}

QStringList VGitterAuslesen(TProjektAnsicht& ansicht, QStringList& zellen, const QStringList& gezeigt,
                            const std::vector<bool>& bearbeitet, bool direktSchreiben)
{
    TDummyPos& k = *ansicht.kontext_;
    ansicht.zeile_ = zellen;
    QStringList& zeile = ansicht.zeile_;
    ansicht.zustandSetzen(zeile);
    // One edited column: its shown text into the row's cells.
    auto uebernehmen = [&](const Ansichtsspalte& s, const QString& text) {
        // The state column is handled here. A changed state sets the flow and density units to 0,
        // sets both velocity units to 2 for a state above 0 and to 0 for state 0, sets the
        // velocity limit to 0, and passes the new state to the context. For example, changing to
        // state 1 writes "2" into limits\maxw_ui and results_1\w_ui.
        if (s.spalte == ansicht.zustandSpalte_) {
            QString neu;
            s.feld->ViewToSPTText(text, neu);
            if (neu != zeile.value(s.spalte)) {
                setzeZelle(zeile, s.spalte, neu);
                const QString v = zahlOderNull(neu) > 0 ? QStringLiteral("2") : QStringLiteral("0");
                const std::pair<const char*, QString> folgen[] = {{"process\\q_ui", QStringLiteral("0")},
                                                                  {"medium\\rho_ui", QStringLiteral("0")},
                                                                  {"limits\\maxw_ui", v},
                                                                  {"results_1\\w_ui", v},
                                                                  {"limits\\maxw", QStringLiteral("0")}};
                for (const auto& [schluessel, wert] : folgen)
                    setzeZelle(zeile, ansicht.kennung(QString::fromLatin1(schluessel)), wert);
                k.SetzeZustand(zahlOderNull(neu), k.SIAbweichend);
            }
            // The companion column takes the shown text even when the state did not change.
            if (s.begleitspalte >= 0)
                setzeZelle(zeile, s.begleitspalte, text);
        } else {
            ZelleUebernehmen(*s.feld, text, zeile, s.spalte, s.begleitspalte);
        }
    };
    bool entwerten = false;
    QStringList abgelehnt;
    for (int i = 0; i < ansicht.Spaltenzahl(); ++i) {
        const Ansichtsspalte& s = ansicht.spalten_[std::size_t(i)];
        // Only edited columns that have a column index are read back. Columns past the end of the
        // edit list are left untouched.
        if (std::size_t(i) >= bearbeitet.size() || !bearbeitet[std::size_t(i)] || s.spalte < 0)
            continue;
        const QString text = gezeigt.value(i);
        // A text its list does not hold is no entry of a list column: the
        // row stays as it was (a number typed into the flow state once
        // went in and showed a state nobody chose).
        const QStringList vorher = zeile;
        // The row and the context's state are saved, so that a rejected entry can be undone
        // completely.
        const int zustandVorher = k.ListenIndex;
        k.Umwandlung.fehler = false;
        uebernehmen(s, text);
        if (k.Umwandlung.fehler) {
            k.Umwandlung.fehler = false;
            zeile = vorher;
            k.SetzeZustand(zustandVorher, k.SIAbweichend);
            // A rejected entry is reported as caption: text, and it does not void the results.
            abgelehnt << s.ueberschrift + QStringLiteral(": ") + text;
            continue;
        }
        // One accepted edit of a sizing key is enough to zero both calculation marks below.
        if (entwertetErgebnisse(s.schluessel))
            entwerten = true;
    }
    // Direct writing keeps the calculation marks as they are.
    if (entwerten && !direktSchreiben) {
        setzeZelle(zeile, ansicht.kennung(QStringLiteral("program\\valve_cal")), QStringLiteral("0"));
        setzeZelle(zeile, ansicht.kennung(QStringLiteral("program\\actuator_cal")), QStringLiteral("0"));
    }
    ansicht.kennungenZurueck();
    zellen = zeile;
    return abgelehnt;
}

QStringList TProjektAnsicht::InsTabelle(int zeile, const QStringList& gezeigt, const std::vector<bool>& bearbeitet,
                                        bool direktSchreiben)
{
    const int linie = zeile + 2;
    // A row out of range changes nothing and reports nothing.
    if (linie < 2 || linie >= tabelle_.Count())
        return {};
    QStringList zellen = Zellen(zeile);
    const QStringList vorher = zellen;
    const QStringList abgelehnt = VGitterAuslesen(*this, zellen, gezeigt, bearbeitet, direktSchreiben);
    // An edit that changes no cell writes nothing but still reports its rejections.
    if (zellen == vorher)
        return abgelehnt;
    if (linie == tabelle_.AktuellerIndex()) {
        TZweiteZeile& z = tabelle_.AktuelleZeile();
        // Only the cells that differ are set on the current row.
        for (int i = 0; i < zellen.size(); ++i)
            if (z.Zelle(i) != zellen[i])
                z.SetzeZelle(i, zellen[i]);
    } else {
        // Any other row is stored back as line text.
        tabelle_.Zeilen()[linie] = SptZeilenText(zellen);
    }
    return abgelehnt;
}

// ---- clipboard, fill, sort --------------------------------------------------

QString KopierText(const std::vector<QStringList>& zeilen, const QStringList& ueberschriften, const Auswahl& a,
                   bool mitUeberschrift)
{
    QStringList linien;
    // Joins the cells of columns a.links to a.rechts with tabs; a missing cell gives an empty
    // text.
    auto stueck = [&](const QStringList& z) {
        QStringList teile;
        for (int c = a.links; c <= a.rechts; ++c)
            teile << z.value(c);
        return teile.join(u'\t');
    };
    if (mitUeberschrift)
        linien << stueck(ueberschriften);
    // Rows past the end of the data are skipped, and the lines are joined with CR LF.
    for (int r = a.oben; r <= a.unten && r < int(zeilen.size()); ++r)
        linien << stueck(zeilen[std::size_t(r)]);
    return linien.join(QLatin1String("\r\n"));
}

std::vector<Zelleintrag> Einfuegen(const QString& text, const Auswahl& a, const std::vector<bool>& nurLesen)
{
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\n|\r"));
    QStringList linien = text.split(zeilenende);
    // A trailing line break gives no extra empty row.
    if (!linien.isEmpty() && linien.back().isEmpty())
        linien.removeLast();
    std::vector<Zelleintrag> e;
    for (int i = 0; i < linien.size() && a.oben + i <= a.unten; ++i) {
        QStringList stuecke;
        QString stueck;
        for (QChar ch : linien[i]) {
            // Every control character up to 13 (tab, line feed and carriage return among them)
            // separates cells.
            if (ch.unicode() <= 13) {
                stuecke << stueck;
                stueck.clear();
            } else {
                stueck += ch;
            }
        }
        stuecke << stueck;
        // Pieces beyond the selection's width or height are dropped. Empty pieces and read-only
        // columns are skipped and leave their cells as they are. For example, 1, tab, tab, 3
        // pasted into columns 0 to 2 gives entries only for columns 0 and 2.
        for (int j = 0; j < stuecke.size() && a.links + j <= a.rechts; ++j) {
            const int spalte = a.links + j;
            const bool gesperrt = std::size_t(spalte) < nurLesen.size() && nurLesen[std::size_t(spalte)];
            if (stuecke[j].isEmpty() || gesperrt)
                continue;
            e.push_back({a.oben + i, spalte, stuecke[j]});
        }
    }
    return e;
}

std::vector<Zelleintrag> Auffuellen(const QString& wert, const Auswahl& a, const std::vector<bool>& nurLesen)
{
    std::vector<Zelleintrag> e;
    // Every cell of the selection outside the read-only columns gets the value.
    for (int r = a.oben; r <= a.unten; ++r)
        for (int c = a.links; c <= a.rechts; ++c)
            if (!(std::size_t(c) < nurLesen.size() && nurLesen[std::size_t(c)]))
                e.push_back({r, c, wert});
    return e;
}

namespace {

struct Sortschluessel {
    bool zahl = false;
    double wert = 0;
    QString rest;
};

// A leading number (either decimal sign, optional exponent) and the rest.
Sortschluessel schluesselAus(const QString& text)
{
    // For example, " 12,5 mm" gives the value 12.5 and the rest " mm", and ".5x" gives 0.5 and
    // "x".
    static const QRegularExpression zahl(QStringLiteral("^\\s*([+-]?(\\d+([.,]\\d*)?|[.,]\\d+)([eE][+-]?\\d+)?)"));
    Sortschluessel s;
    const QRegularExpressionMatch m = zahl.match(text);
    if (!m.hasMatch()) {
        s.rest = text;
        return s;
    }
    QString ziffern = m.captured(1);
    ziffern.replace(u',', u'.');
    bool ok = false;
    const double w = ziffern.toDouble(&ok);
    // A match that does not read as a finite double counts as text.
    if (!ok || !std::isfinite(w)) {
        s.rest = text;
        return s;
    }
    s.zahl = true;
    s.wert = w;
    s.rest = text.mid(m.capturedEnd(0));
    return s;
}

} // namespace

std::vector<int> SortierteZeilen(const QStringList& texte, bool numerisch)
{
    std::vector<Sortschluessel> schluessel;
    for (const QString& t : texte)
        schluessel.push_back(numerisch ? schluesselAus(t) : Sortschluessel{false, 0, t});
    std::vector<int> reihe(std::size_t(texte.size()));
    for (int i = 0; i < texte.size(); ++i)
        reihe[std::size_t(i)] = i;
    std::stable_sort(reihe.begin(), reihe.end(), [&](int x, int y) {
        const Sortschluessel& a = schluessel[std::size_t(x)];
        const Sortschluessel& b = schluessel[std::size_t(y)];
        // Numbers sort before texts and among themselves by value. Ties and texts are ordered by
        // their rest, ignoring case, and stable_sort keeps equal rows in their previous order.
        if (a.zahl != b.zahl)
            return a.zahl;
        if (a.zahl && a.wert != b.wert)
            return a.wert < b.wert;
        return a.rest.compare(b.rest, Qt::CaseInsensitive) < 0;
    });
    return reihe;
}

void ZeilenUmordnen(TTabTabelle& tabelle, const std::vector<int>& reihe)
{
    // reihe[i] is the old data row that goes to place i; a list of any other size changes nothing.
    const int n = tabelle.Count() - 2;
    if (n <= 0 || int(reihe.size()) != n)
        return;
    const int aktuell = tabelle.AktuellerIndex();
    tabelle.GeheZuZeile(aktuell); // writes the current row back
    // The lines are copied from a snapshot, so a move cannot overwrite a source line still to be
    // read.
    const QStringList alt = tabelle.Zeilen();
    int neu = aktuell;
    for (int i = 0; i < n; ++i) {
        const int von = reihe[std::size_t(i)];
        tabelle.Zeilen()[i + 2] = alt[von + 2];
        // The current row is followed to its new place and made current again there.
        if (von + 2 == aktuell)
            neu = i + 2;
    }
    tabelle.GeheZuZeile(neu);
}

} // namespace positions
