// Field objects: the common behaviour of TPosFeld (binding to the position
// key and INI source, user input, change notification, takeover protection)
// and the list, text and number kinds.
#include "fields/felder.h"

#include "fields/felder_quellen.h"
#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"


#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fields {

namespace {

// Both protection flags together: emptying a field or withdrawing its input clears them in one
// step.
constexpr std::uint16_t kSchutzBits = feldflag::Geschuetzt | feldflag::Fragen;
// Help context and language text number of the overwrite question asked in DarfUeberschreiben.
constexpr int kHilfeUeberschreiben = 484805;
constexpr int kTextUeberschreiben = 1013;

// " 3 " gives 3; an empty or non-numeric text gives `sonst`.
int alsZahl(const QString& s, int sonst)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : sonst;
}

// The language text with one "%s" replaced by the argument.
QString formatiere(const QString& muster, const QString& argument)
{
    // Only the first "%s" takes the argument; "%%" becomes "%", a later "%s" and a lone "%" stay
    // as written: "100%% %s" with "Kvs" gives "100% Kvs".
    QString out;
    bool ersetzt = false;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        if (muster[i] == u'%' && i + 1 < muster.size()) {
            if (muster[i + 1] == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (!ersetzt && muster[i + 1] == u's') {
                out += argument;
                ersetzt = true;
                ++i;
                continue;
            }
        }
        out += muster[i];
    }
    return out;
}

// The entry shown at display position i of a list field.
QString listenText(const QStringList* liste, int index)
{
    // Throws std::out_of_range instead of returning a text; SpeichernSelbst, DarfUeberschreiben
    // and HoleVentAntImmerChange catch exactly this type to carry on with a stored index beyond
    // the list.
    if (!liste || index < 0 || index >= liste->size())
        throw std::out_of_range("list index " + std::to_string(index) + " outside the field's list");
    return liste->at(index);
}

} // namespace

// Shared by WertNachText and UnitChange, so a value converted by unit change reads the same as one
// set by number.
QString FeldZahlText(double x)
{
    return FloatToGeneralText(x, 5, DecimalSeparator());
}

// ---- TPosFeld ----

bool TBasisFeld::EinfuegenNach(const TBasisFeld* vorgaenger)
{
    // Fails without an owner, when asked to follow itself, or when the predecessor is not a
    // sibling; otherwise this is removed and reinserted right after it.
    if (!owner_ || vorgaenger == this)
        return false;
    auto& liste = owner_->components_;
    if (std::find(liste.begin(), liste.end(), vorgaenger) == liste.end())
        return false;
    liste.erase(std::find(liste.begin(), liste.end(), this));
    // The predecessor is looked up again because removing this may have shifted its position.
    liste.insert(std::find(liste.begin(), liste.end(), vorgaenger) + 1, this);
    return true;
}

TPosFeld::TPosFeld(TBasisFeld* owner, int feldnummer)
    : TBasisFeld(owner)
    , Feldnummer(feldnummer)
{
    // A field number of 0 takes the owner's Tag, so a child field can inherit its parent's number.
    if (Feldnummer == 0 && owner)
        Feldnummer = owner->Tag;
    const quellen::Eigenschaften& e = quellen::feldEigenschaften(Feldnummer);
    // Only the low 16 bits of the source flags fit the field's flag word.
    Feldflags = static_cast<std::uint16_t>(e.flags & 0xFFFF);
    Beschriftungsnummer = e.beschriftung;
    // Part 1 of the source key split at ';' is the INI key; eintragVon later splits it into
    // section and ident.
    Schluessel = HoleTeilString(e.schluessel, u';', 1);
    Steuerart = 0;
}

TPosFeld::~TPosFeld() = default;

int TPosFeld::NieImmer() const
{
    return quellen::nieImmer(Feldnummer);
}

// A field directly under a column, or a companion field whose owner is a field under a column; any
// deeper owner chain yields null.
TSpalteBasis* TPosFeld::Spalte() const
{
    TBasisFeld* o = Owner();
    if (auto* s = dynamic_cast<TSpalteBasis*>(o))
        return s;
    if (o && dynamic_cast<TPosFeld*>(o))
        return dynamic_cast<TSpalteBasis*>(o->Owner());
    return nullptr;
}

void TPosFeld::GitterNeuZeichnen() const
{
    if (auto* s = dynamic_cast<TSpalteBasis*>(Owner()))
        s->GitterNeuZeichnen();
}

bool TPosFeld::EditorOffen() const
{
    const TSpalteBasis* s = Spalte();
    return s && s->EditorOffen;
}

namespace {

// The INI entry of the field's key plus the suffix of `variant`; a key
// without an ident (empty) names no entry.
struct Eintrag {
    QString section;
    QString ident;
};

// Variant -1 adds "_ui", 0 adds "_v", 1 and up add the number, any other (LadenSelbst uses -2)
// adds nothing: "Abschnitt\\KVs" with variant 2 gives section "Abschnitt", ident "KVs2".
Eintrag eintragVon(const QString& schluessel, int variant)
{
    QString name = schluessel;
    if (variant == -1)
        name += u"_ui";
    else if (variant == 0)
        name += u"_v";
    else if (variant >= 1)
        name += QString::number(variant);
    return {HoleTeilString(name, u'\\', 1), HoleTeilString(name, u'\\', 2)};
}

} // namespace

QString TPosFeld::LeseWert(int variant) const
{
    return LeseWertAus(Hook ? Hook->IniQuelle : nullptr, variant);
}

QString TPosFeld::LeseWertAus(const platform::IniFile* ini, int variant) const
{
    // Without an INI source or with an empty ident the result is an empty text, the same as a
    // missing entry.
    if (!ini)
        return {};
    const Eintrag e = eintragVon(Schluessel, variant);
    if (e.ident.isEmpty())
        return {};
    return ini->ReadString(e.section, e.ident, QString());
}

void TPosFeld::SchreibeWert(const QString& text, int variant)
{
    platform::IniFile* ini = Hook ? Hook->IniQuelle : nullptr;
    if (!ini)
        return;
    // Writing without an INI source or ident is skipped silently.
    const Eintrag e = eintragVon(Schluessel, variant);
    if (e.ident.isEmpty())
        return;
    ini->WriteString(e.section, e.ident, text);
}

void TPosFeld::FeldChange()
{
    // Read-only fields never change their protection: only writable fields take a non-empty input
    // as protected and an emptied one as unprotected.
    if (!(Feldflags & feldflag::NurLesen)) {
        if (!Steuerelement.text().isEmpty())
            MerkeEingabe();
        else
            Feldflags &= ~kSchutzBits;
    }
    NachEingabe();
}

void TPosFeld::StarteInitControl(const Steuerbindung& control)
{
    Steuerelement = control;
    // Only a field that is protected and writable marks its control, with bit 0x200 of the tag.
    if ((Feldflags & (feldflag::Geschuetzt | feldflag::NurLesen)) == feldflag::Geschuetzt)
        control.setTag(control.tag() | 0x200);
}

void TPosFeld::ZeigeWert()
{
    // Without an open editor there is nothing to write; the value waits for the next
    // StarteInitControl.
    if (EditorOffen() && Steuerelement)
        Steuerelement.setText(AnzeigeText(0));
}

QString TPosFeld::AnzeigeText(int)
{
    return Text;
}

void TPosFeld::UnitChange(int unit)
{
    auto* einheit = dynamic_cast<TPFeldEinheit*>(Begleitfeld);
    // The old text is taken to the base with Umrechnen(-1, ...), as TextNachWert does, and then
    // into the new unit; the companion's index changes after the text has been converted.
    if (!Text.isEmpty() && einheit) {
        const double x = ParseFloatText(Text);
        const double basis = einheit->Umrechnen(-1, x);
        Text = FeldZahlText(einheit->Umrechnen(unit, basis));
        ZeigeWert();
    }
    if (Begleitfeld)
        Begleitfeld->ListenIndex = unit;
    GitterNeuZeichnen();
}

void TPosFeld::SPTTextToView(const QString& stored, QString& shown)
{
    shown = stored;
}

void TPosFeld::ViewToSPTText(const QString& shown, QString& stored)
{
    stored = shown;
}

void TPosFeld::WertNachText()
{
    // With a unit companion, Wert is shown in the companion's current unit; otherwise the number
    // as is.
    if (auto* einheit = dynamic_cast<TPFeldEinheit*>(Begleitfeld))
        Text = FeldZahlText(einheit->Umrechnen(einheit->ListenIndex, Wert));
    else
        Text = FeldZahlText(Wert);
}

double TPosFeld::TextNachWert()
{
    const double x = ParseFloatText(Text);
    if (auto* einheit = dynamic_cast<TPFeldEinheit*>(Begleitfeld))
        return einheit->Umrechnen(-1, x);
    return x;
}

void TPosFeld::SchuetzeEingabe(bool eingegeben)
{
    // Withdrawn input clears both flags; given input protects the field only when its NieImmer
    // entry is not nix, and always stops asking.
    if (!eingegeben) {
        Feldflags &= ~kSchutzBits;
    } else if (NieImmer() != nix) {
        Feldflags |= feldflag::Geschuetzt;
        Feldflags &= ~feldflag::Fragen;
    }
}

void TPosFeld::MerkeEingabe()
{
    SchuetzeEingabe(true);
    // Tag 1 becomes 513, that is 1 with the same 0x200 bit StarteInitControl sets for protected
    // fields.
    if (Steuerelement && Steuerelement.tag() == 1)
        Steuerelement.setTag(513);
}

void TPosFeld::NachEingabe()
{
    auto* spalte = dynamic_cast<TSpalteBasis*>(Owner());
    // Fields not directly under a column do no redraw, no tag update and send no notification.
    if (!spalte)
        return;
    spalte->GitterNeuZeichnen();
    if (Steuerelement) {
        // Bits above 0x1FF are dropped on every input, and a protected field with tag 1 gets 513
        // as in MerkeEingabe.
        int tag = Steuerelement.tag() & 0x1FF;
        if ((Feldflags & feldflag::Geschuetzt) && tag == 1)
            tag = 513;
        Steuerelement.setTag(tag);
        Steuerelement.schutzmarkeNeuZeichnen();
    }
    if (Aenderungsmeldung)
        Aenderungsmeldung(this);
    AenderungMelden();
}

void TPosFeld::AenderungMelden()
{
    ZeigeWert();
    TPositionsModell* pos = Hook;
    if (!pos)
        return;
    // The guard restores the depth even when a listener throws; listeners run only while the depth
    // is at most AenderungsTiefe, so with AenderungsTiefe 1 a field set by a listener redraws but
    // notifies nobody.
    ++pos->Meldetiefe;
    struct Zurueck {
        TPositionsModell* p;
        ~Zurueck() { --p->Meldetiefe; }
    } zurueck{pos};
    if (pos->Meldetiefe <= pos->AenderungsTiefe) {
        const auto zuhoerer = Zuhoerer; // a listener may change the list
        for (const auto& z : zuhoerer)
            if (z)
                z(this);
    }
}

bool TPosFeld::DarfUeberschreiben()
{
    // An empty unprotected field may always be filled; only the NurLeereFelder run mode then
    // refuses all others.
    if (Text.isEmpty() && !(Feldflags & feldflag::Geschuetzt))
        return true;
    if (Hook && Hook->NurLeereFelder)
        return false;
    if (!(Feldflags & feldflag::Fragen))
        return !(Feldflags & feldflag::Geschuetzt);

    // The flag is cleared before asking, so the user is asked at most once per field until
    // HoleVentAntImmerChange sets it again.
    Feldflags &= ~feldflag::Fragen;
    QString name;
    // The Kvs field asks with its companion's text (Kvs or Cv), not a name;
    // a file that stored no unit for it leaves the companion without one,
    // and the question then names the field as the others do.
    if (Feldnummer == feld::kKVs && Begleitfeld) {
        try {
            name = Begleitfeld->AnzeigeText(0);
        } catch (const std::out_of_range&) {
            name.clear();
        }
    }
    if (name.isEmpty())
        name = quellen::sprachText(quellen::feldEigenschaften(Feldnummer).namenstext);
    const platform::ModalResult antwort =
        platform::messageDlg(formatiere(quellen::sprachText(kTextUeberschreiben), name),
                             platform::MsgKind::Confirmation, platform::mbYes | platform::mbNo | platform::mbHelp,
                             kHilfeUeberschreiben);
    // The question asks whether to keep the value: No lets the program
    // overwrite it.
    const bool ja = antwort == platform::ModalResult::No;
    // Any answer other than No (Yes, Help, closing the box) protects the field and refuses the new
    // value.
    if (!ja)
        Feldflags |= feldflag::Geschuetzt;
    return ja;
}

void TPosFeld::HoleVentAntImmerChange()
{
    const int eintrag = NieImmer();
    const std::uint8_t kategorie = Hook ? Hook->Lauf.Uebernahmekategorie : 0;
    // A run with a takeover category touches only fields of that category; category 0 touches all.
    if (kategorie != 0 && kategorie != eintrag)
        return;
    if (Feldflags & feldflag::NurLesen)
        return;
    // A stored index beyond the list cannot be shown, but it is a value: it
    // must not stop the walk over the position's fields.
    bool leer = false;
    try {
        leer = AnzeigeText(1).isEmpty();
    } catch (const std::out_of_range&) {
        leer = false;
    }
    if (leer) {
        Feldflags &= ~kSchutzBits;
        return;
    }
    // Entries from wieVuA to wieMed take their mode from the options, other entries use their low
    // seven bits minus one; a negative mode leaves the flags alone.
    const int modus = eintrag >= wieVuA && eintrag <= wieMed ? Optionen().Kategoriemodus[eintrag - 4]
                                                                                 : (eintrag & 0x7F) - 1;
    if (modus < 0)
        return;
    // Mode 0 protects, mode 1 unprotects and asks on the next overwrite, any higher mode clears
    // both flags.
    switch (modus) {
    case 0:
        Feldflags |= feldflag::Geschuetzt;
        break;
    case 1:
        Feldflags &= ~feldflag::Geschuetzt;
        Feldflags |= feldflag::Fragen;
        break;
    default:
        Feldflags &= ~kSchutzBits;
        break;
    }
    GitterNeuZeichnen();
}

void FeldVerlassen(TPosFeld* field, const Steuerbindung& control, bool& editiert)
{
    if (!field)
        return;
    if (control) {
        control.farbeZuruecksetzen();
        // Steuerart 1 and 6 may be edited without a change event, so their text is compared with
        // the stored text to detect an edit.
        if (!editiert && (field->Steuerart == 1 || field->Steuerart == 6))
            editiert = field->Steuerelement.text() != field->Text;
    }
    if (!editiert)
        return;
    // Reset before FeldChange so the caller's flag is clear even if the change handling runs the
    // same exit again.
    editiert = false;
    TPositionsModell* pos = field->Hook;
    field->FeldChange();
    if (!pos)
        return;
    // The valve is reloaded and its columns refreshed before pos->Change, so the position's change
    // handling sees the new value in the valve.
    if (TVentilBasis* ventil = pos->Ventil.get()) {
        ventil->NachLaden();
        ventil->SpaltenAktualisieren();
    }
    pos->Change();
}

void SetzIndex(TPosFeld* field, int index)
{
    // Calls on fields that are not list fields do nothing.
    if (auto* liste = dynamic_cast<TPFeldListe*>(field))
        liste->SetzIndex(index);
}

// ---- TPFeldListe ----

TPFeldListe::TPFeldListe(TBasisFeld* owner, int feldnummer)
    : TPosFeld(owner, feldnummer)
{
    Steuerart = 2;
    ListenIndex = -1;
    const int r = quellen::feldEigenschaften(Feldnummer).listenreferenz;
    // References 1 to 29 are code lists, stored by their idents; any other reference uses the
    // field's own list and stores the number.
    if (r >= 1 && r <= 29) {
        Feldflags |= feldflag::Codeliste;
        Anzeigeliste = quellen::codelistenTexte(r);
        Kennungsliste = quellen::codelistenKennungen(r);
    } else {
        Anzeigeliste = quellen::eigeneListe(Feldnummer);
    }
    const int n = Anzeigeliste ? static_cast<int>(Anzeigeliste->size()) : 0;
    // Initially every entry is shown, in list order; SetzeErlaubteIndizes may shorten this later.
    Indexliste.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        Indexliste[static_cast<std::size_t>(i)] = i;
}

void TPFeldListe::LadenSelbst()
{
    // With TextUndIndex the index sits under the "_v" key and the plain key holds the text;
    // otherwise the plain key holds the index.
    const QString s = LeseWert((Feldflags & feldflag::TextUndIndex) ? 0 : -2);
    if (Feldflags & feldflag::Codeliste)
        ListenIndex = Kennungsliste ? static_cast<int>(Kennungsliste->indexOf(s)) : -1;
    else
        ListenIndex = alsZahl(s, -1);
    Text = s;
}

void TPFeldListe::SpeichernSelbst()
{
    int v = -2;
    if (Feldflags & feldflag::TextUndIndex) {
        // An index beyond the list has no text; the index is still saved.
        try {
            // Writes the display text under the plain key, the same key LadenSelbst reads as text.
            SchreibeWert(AnzeigeText(0), -2);
        } catch (const std::out_of_range&) {
        }
        v = 0;
    }
    // -1 keeps the free text; a code list stores the ident, any other list the index as number,
    // matching what LadenSelbst parses back.
    if (ListenIndex == -1)
        SchreibeWert(Text, v);
    else if ((Feldflags & feldflag::Codeliste) && Kennungsliste && ListenIndex >= 0 &&
             ListenIndex < Kennungsliste->size())
        SchreibeWert(Kennungsliste->at(ListenIndex), v);
    else
        SchreibeWert(QString::number(ListenIndex), v);
}

void TPFeldListe::StarteInitControl(const Steuerbindung& control)
{
    TPosFeld::StarteInitControl(control);
    control.setzeBearbeitbar(false);
    control.setzeLoeschtaste(true);
    FuelleListe();
}

void TPFeldListe::FuelleListe()
{
    // A position among the displayed entries, not a list index; a negative result marks the field
    // NichtInListe below.
    const int gewaehlt = SucheIndex(Indexliste, ListenIndex);
    if (Steuerelement.istListe()) {
        QStringList eintraege;
        for (int i : Indexliste)
            eintraege.append(listenText(Anzeigeliste, i));
        Steuerelement.listeFuellen(eintraege, gewaehlt);
    } else if (Steuerelement && gewaehlt >= 0) {
        // A plain cell only shows the chosen text; with no chosen entry it keeps whatever it
        // shows.
        Steuerelement.setText(listenText(Anzeigeliste, Indexliste[static_cast<std::size_t>(gewaehlt)]));
    }
    if (gewaehlt < 0)
        Feldflags |= feldflag::NichtInListe;
    else
        Feldflags &= ~feldflag::NichtInListe;
}

namespace {

// The display position chosen in the bound control: the combo's selected
// item, or the position of a cell's text among the shown entries.
int gewaehlterEintrag(const TPosFeld& f)
{
    // Returns a position among the displayed entries; callers map it through Indexliste to a list
    // index.
    if (f.Steuerelement.istListe())
        return f.Steuerelement.gewaehlterEintrag();
    const QString t = f.Steuerelement.text();
    for (std::size_t i = 0; i < f.Indexliste.size(); ++i) {
        const int j = f.Indexliste[i];
        if (f.Anzeigeliste && j >= 0 && j < f.Anzeigeliste->size() && f.Anzeigeliste->at(j) == t)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void TPFeldListe::FeldChange()
{
    const int gewaehlt = gewaehlterEintrag(*this);
    // A selection outside the displayed entries clears the index, and an index of -1 also
    // withdraws the protection.
    ListenIndex = gewaehlt < 0 ? -1 : Indexliste.at(static_cast<std::size_t>(gewaehlt));
    SchuetzeEingabe(ListenIndex != -1);
    NachEingabe();
}

QString TPFeldListe::AnzeigeText(int)
{
    // A negative index shows the stored free text; an index beyond the list throws through
    // listenText.
    if (ListenIndex < 0)
        return Text;
    return listenText(Anzeigeliste, ListenIndex);
}

void TPFeldListe::SetzeErlaubteIndizes(const std::vector<int>& indizes)
{
    // The shown list can only keep or lose length: size 4 with {0, 2, 5, 6, 7} keeps {0, 2, 5, 6},
    // and a later longer set is cut to the new length.
    const std::size_t n = std::min(Indexliste.size(), indizes.size());
    Indexliste.assign(indizes.begin(), indizes.begin() + static_cast<std::ptrdiff_t>(n));
}

void TPFeldListe::SetzIndex(int index)
{
    // The text is set to a blank so the field no longer counts as empty in DarfUeberschreiben; the
    // notification is sent even when nothing changed.
    if (index != ListenIndex && DarfUeberschreiben()) {
        ListenIndex = index;
        Text = QStringLiteral(" ");
    }
    AenderungMelden();
}

// ---- TPFeldCombo ----

TPFeldCombo::TPFeldCombo(TBasisFeld* owner, int feldnummer)
    : TPFeldListe(owner, feldnummer)
{
    // Steuerart 1 lets FeldVerlassen detect typed text in this editable combo by comparison.
    Steuerart = 1;
}

void TPFeldCombo::StarteInitControl(const Steuerbindung& control)
{
    TPosFeld::StarteInitControl(control);
    control.setzeLoeschtaste(false);
    control.setzeBearbeitbar(true);
    FuelleListe();
    control.setText(AnzeigeText(0));
}

void TPFeldCombo::FeldChange()
{
    const QString t = Steuerelement.text();
    int eintrag = -1;
    if (Steuerelement.istListe())
        eintrag = Steuerelement.eintragMitText(t);
    else
        eintrag = gewaehlterEintrag(*this);
    if (eintrag >= 0 && eintrag < static_cast<int>(Indexliste.size())) {
        ListenIndex = Indexliste[static_cast<std::size_t>(eintrag)];
    } else {
        ListenIndex = Anzeigeliste ? static_cast<int>(Anzeigeliste->indexOf(t)) : -1;
        if (ListenIndex < 0)
            Text = t;
    }
    // Any non-empty text counts as input, free text included.
    SchuetzeEingabe(!t.isEmpty());
    NachEingabe();
}

// ---- TMitReib ----

QString TMitReib::AnzeigeText(int mode)
{
    QString t = TPFeldListe::AnzeigeText(mode);
    if (Zweitfeld && !Zweitfeld->Text.isEmpty())
        t += QStringLiteral(" (%1)").arg(Zweitfeld->Text);
    return t;
}

// ---- TPFeldLabel ----

TPFeldLabel::TPFeldLabel(TPosFeld* feld)
    : TPosFeld(feld, feld ? feld->Feldnummer : 0)
{
    if (feld)
        feld->Begleitfeld = this;
    Steuerart = 4;
    Feldflags |= feldflag::NurLesen;
    Vorbereiten();
}

QString TPFeldLabel::AnzeigeText(int)
{
    return quellen::sprachText(Beschriftungsnummer);
}

// ---- TPFeldEdit ----

void TPFeldEdit::LadenSelbst()
{
    Text = LeseWert(-2);
}

void TPFeldEdit::SpeichernSelbst()
{
    SchreibeWert(Text, -2);
}

void TPFeldEdit::StarteInitControl(const Steuerbindung& control)
{
    TPosFeld::StarteInitControl(control);
    ZeigeWert();
}

void TPFeldEdit::FeldChange()
{
    // Copied before the base handling so MerkeEingabe and NachEingabe see the typed text.
    Text = Steuerelement.text();
    TPosFeld::FeldChange();
}

// ---- TPFeldNumerisch ----

TPFeldNumerisch::TPFeldNumerisch(TBasisFeld* owner, int feldnummer)
    : TPFeldEdit(owner, feldnummer)
{
    Feldflags |= feldflag::Numerisch;
}

void TPFeldNumerisch::Setz(double x)
{
    const double a = TextNachWert();
    bool aendern = a != x;
    // Changes below a relative 1e-4 are ignored: 100 to 100.005 differs by about 5e-5 and leaves
    // the text alone; a target of 0 is compared exactly.
    if (aendern && x != 0 && std::abs((x - a) / x) < 1e-4)
        aendern = false;
    if (aendern && DarfUeberschreiben()) {
        Wert = x;
        WertNachText();
    }
    // Notifies even when the value was kept, so listeners run once per Setz.
    AenderungMelden();
}

// ---- TPFeldBench ----

QString TPFeldBench::AnzeigeText(int mode)
{
    const QString links = Drittfeld ? Drittfeld->AnzeigeText(mode) : QString();
    const QString rechts = Zweitfeld ? Zweitfeld->AnzeigeText(mode) : QString();
    // "10" and "20" show as "10 ... 20"; a missing side shows as empty text.
    return links + QStringLiteral(" ... ") + rechts;
}

void TPFeldBench::ZeigeWert()
{
    if (!EditorOffen())
        return;
    // The bench itself shows nothing; each side refreshes its own edit.
    if (Drittfeld)
        Drittfeld->ZeigeWert();
    if (Zweitfeld)
        Zweitfeld->ZeigeWert();
}

} // namespace fields
