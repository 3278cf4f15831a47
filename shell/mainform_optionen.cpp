// The run options, their indicators and the settings they are kept in.

#include "shell/mainform.h"

#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "shell/dialog_grenzwerte.h"
#include "shell/dialog_sicherheitsfaktor.h"
#include "sheets/form1.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>

namespace {

// Colours of the takeover modes (never, after a message, always) and of a
// switched-off data takeover.
const QColor kModusFarbe[3] = {QColor(0, 0, 0), QColor(255, 255, 255), QColor(128, 128, 128)};
const QColor kGrau(128, 128, 128);

// Indicator of each takeover category 4 .. 8.
const char* const kModusIndikator[5] = {"ventantanz", "sekventanz", "venfaktanz", "rohrdaanz", "meddaanz"};
// Their settings keys (section Eigenschaften).
const char* const kModusSchluessel[5] = {"Ventil und Antrieb immer übernehmen", "sekundäre Ventildaten immer übernehmen",
                                        "Ventilfaktoren immer übernehmen", "Rohrdaten immer übernehmen",
                                        "Mediumsdaten immer übernehmen"};

// The unit indicator's hint: the option is for new positions.
constexpr int kEinheitFuerNeueText = 1292;

// Sets only the WindowText colour in the widget's palette. A null widget, such as an indicator
// that is not found, is skipped.
void schriftfarbe(QWidget* w, const QColor& farbe)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

} // namespace

// The character is always stored in the options. The separator used for numbers and the indicator
// change only for ',' or '.'. If the language gives no text, the indicator keeps its old text.
void TMainForm::SetDezimalzeichen(QChar c)
{
    fields::Optionen().Dezimalzeichen = c;
    if (c != QLatin1Char(',') && c != QLatin1Char('.'))
        return;
    fields::SetDecimalSeparator(c);
    const auto& h = sprache_->Hauptfenster;
    const QString text = c == QLatin1Char(',') ? h.kommaText : h.punktText;
    if (auto* i = indikator(QStringLiteral("dezimalanz")); i && !text.isEmpty())
        i->setText(text);
}

void TMainForm::SetEinheit(const QString& s)
{
    // Only the first two characters count, so "SI-Einheiten" is stored as "SI". Any value other
    // than SI or US is stored, but the menu and the indicator are left unchanged.
    const QString e = s.left(2);
    fields::Optionen().Einheit = e;
    const bool istSI = e == QLatin1String("SI");
    if (!istSI && e != QLatin1String("US"))
        return;
    // The two menu items are checked so that exactly one is on.
    aktion(QStringLiteral("SIEinheiten1"))->setChecked(istSI);
    aktion(QStringLiteral("USEinheiten1"))->setChecked(!istSI);
    const auto& h = sprache_->Hauptfenster;
    const QString text = istSI ? h.siText : h.usText;
    if (auto* i = indikator(QStringLiteral("einheitanz")); i && !text.isEmpty()) {
        i->setText(text);
        // The option is what new positions start in; an open position keeps
        // its own system, which the indicator does not show.
        i->setToolTip(sprache_->text(kEinheitFuerNeueText));
    }
}

void TMainForm::SetDatenuebernahme(int v)
{
    if (v != 0 && v != 1)
        return; // other values only store; the option holds a Boolean
    // The indicator turns black (kModusFarbe[0]) when takeover is on and grey when it is off.
    fields::Optionen().Datenuebernahme = v == 1;
    aktion(QStringLiteral("Datenbernahme1"))->setChecked(v == 1);
    schriftfarbe(indikator(QStringLiteral("uebernahmeanz")), v == 1 ? kModusFarbe[0] : kGrau);
}

void TMainForm::SetUebernahmemodus(int kategorie, int modus)
{
    if (kategorie < 4 || kategorie > 8)
        return;
    // Categories 4 to 8 map to indices 0 to 4; category 6 uses index 2, the "venfaktanz"
    // indicator. The mode is stored unchecked, but only modes 0 to 2 recolour the indicator.
    const int k = kategorie - 4;
    fields::Optionen().Kategoriemodus[k] = modus;
    if (modus >= 0 && modus <= 2)
        schriftfarbe(indikator(QString::fromLatin1(kModusIndikator[k])), kModusFarbe[modus]);
}

void TMainForm::UebernahmemodusSpeichern(int kategorie)
{
    if (kategorie < 4 || kategorie > 8)
        return;
    // Writes the mode currently held in the options under the key of that category. Nothing is
    // written for a category outside 4 to 8.
    platform::SchreibeEinstellungZahl(QStringLiteral("Eigenschaften"), QString::fromUtf8(kModusSchluessel[kategorie - 4]),
                                    fields::Optionen().Kategoriemodus[kategorie - 4]);
}

QString TMainForm::Uebernahmeanzeige(int kategorie) const
{
    // Gives an empty string for a category outside 4 to 8 or a missing indicator.
    shell::TIndikator* i =
        kategorie >= 4 && kategorie <= 8 ? indikator(QString::fromLatin1(kModusIndikator[kategorie - 4])) : nullptr;
    return i ? i->text() : QString();
}

// The three export setters set the option and its menu check only. ExportUmschalten is what writes
// them to the settings.
void TMainForm::SetProjekttabelleErzeugen(bool v)
{
    fields::Optionen().ProjekttabelleErzeugen = v;
    aktion(QStringLiteral("Projekttabelleerstellen1"))->setChecked(v);
}

void TMainForm::SetSpezifikationsdateiErzeugen(bool v)
{
    fields::Optionen().SpezifikationsdateiErzeugen = v;
    aktion(QStringLiteral("Spezifikationsdateierzeugen1"))->setChecked(v);
}

void TMainForm::SetVentildatentabelleErzeugen(bool v)
{
    fields::Optionen().VentildatentabelleErzeugen = v;
    aktion(QStringLiteral("Ventildatentabelleerstellen1"))->setChecked(v);
}

// Kept in the options only; no menu item or indicator shows it.
void TMainForm::SetKvsFaktorMeldung(bool v)
{
    fields::Optionen().KvsFaktorMeldung = v;
}

void TMainForm::SetAustrittsgeschwMeldung(bool v)
{
    fields::Optionen().AustrittsgeschwMeldung = v;
}

QString TMainForm::GetSprache() const
{
    return fields::Optionen().Sprache;
}

void TMainForm::OptionenAusEinstellungen()
{
    using platform::ReadSettingBool;
    using platform::ReadSettingInteger;
    using platform::ReadSettingString;
    const QString eig = QStringLiteral("Eigenschaften");
    // The defaults are SI units, takeover on and mode 1 for each category. The stored unit text is
    // passed through shell::EinheitAusEinstellung before SetEinheit sees it.
    SetEinheit(shell::EinheitAusEinstellung(ReadSettingString(eig, QStringLiteral("Einheit"), QStringLiteral("SI"))));
    SetDatenuebernahme(ReadSettingBool(eig, QStringLiteral("Datenübernahme"), true) ? 1 : 0);
    for (int k = 4; k <= 8; ++k)
        SetUebernahmemodus(k, ReadSettingInteger(eig, QString::fromUtf8(kModusSchluessel[k - 4]), 1));
    shell::OptionenLaden();
    const QString zeichen = ReadSettingString(eig, QStringLiteral("Dezimalseparator"), QString());
    // With no stored separator, the first character of the system locale's decimal point is used.
    SetDezimalzeichen(zeichen.isEmpty() ? QLocale::system().decimalPoint().front() : zeichen[0]);
    const QString projekt = QStringLiteral("Projekt");
    SetProjekttabelleErzeugen(ReadSettingBool(projekt, QStringLiteral("Projekttabelle erzeugen"), true));
    SetVentildatentabelleErzeugen(ReadSettingBool(projekt, QStringLiteral("Ventildatentabelle erzeugen"), true));
    SetSpezifikationsdateiErzeugen(ReadSettingBool(projekt, QStringLiteral("Spezifikationsdatei erzeugen"), false));
    SetKvsFaktorMeldung(fields::Optionen().KvsFaktorMeldung);
    SetAustrittsgeschwMeldung(fields::Optionen().AustrittsgeschwMeldung);

    // The main window's colour.
    const int farbe = fields::Optionen().Hauptfensterfarbe;
    // The stored colour holds red in the lowest byte, then green, then blue. For example,
    // 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    mdiArea_->setBackground(QColor(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff));
}

void TMainForm::einheitWaehlen(const QString& einheit)
{
    SetEinheit(einheit);
    // The chosen text is stored as given, not cut to two characters.
    platform::SchreibeEinstellungText(QStringLiteral("Eigenschaften"), QStringLiteral("Einheit"), einheit);
}

void TMainForm::ExportUmschalten(int welcher)
{
    auto& o = fields::Optionen();
    const QString projekt = QStringLiteral("Projekt");
    // 0 toggles the project table and 1 the valve data table; any other value toggles the
    // specification file. The setter runs first, so the new value is what gets written.
    switch (welcher) {
    case 0:
        SetProjekttabelleErzeugen(!o.ProjekttabelleErzeugen);
        platform::SchreibeEinstellungBool(projekt, QStringLiteral("Projekttabelle erzeugen"), o.ProjekttabelleErzeugen);
        break;
    case 1:
        SetVentildatentabelleErzeugen(!o.VentildatentabelleErzeugen);
        platform::SchreibeEinstellungBool(projekt, QStringLiteral("Ventildatentabelle erzeugen"), o.VentildatentabelleErzeugen);
        break;
    default:
        SetSpezifikationsdateiErzeugen(!o.SpezifikationsdateiErzeugen);
        platform::SchreibeEinstellungBool(projekt, QStringLiteral("Spezifikationsdatei erzeugen"), o.SpezifikationsdateiErzeugen);
        break;
    }
}

void TMainForm::RechenstandardSetzen(const QString& standard)
{
    // Acts only on the active position, and refreshes the indicators so they show the change.
    // Nothing is written to the settings.
    if (sheets::TForm1* f = AktivesFenster()) {
        f->Satz().SetzeRechenstandard(standard);
        PositionsIndikatorenZeigen();
    }
}

void TMainForm::KatalogSetzen(const QString& katalog)
{
    if (sheets::TForm1* f = AktivesFenster()) {
        f->Satz().SetzeDatenbank(katalog);
        PositionsIndikatorenZeigen();
    }
}

void TMainForm::indikatorDoppelklick(const QString& name)
{
    auto& o = fields::Optionen();
    const QString eig = QStringLiteral("Eigenschaften");
    if (name == QLatin1String("dezimalanz")) {
        // Any separator other than ',' switches to ','.
        const QChar neu = o.Dezimalzeichen == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        SetDezimalzeichen(neu);
        platform::SchreibeEinstellungText(eig, QStringLiteral("Dezimalseparator"), QString(neu));
    } else if (name == QLatin1String("einheitanz")) {
        // Only "US" switches to SI; SI and any other value switch to US, and the choice is stored.
        einheitWaehlen(o.Einheit == QLatin1String("US") ? QStringLiteral("SI") : QStringLiteral("US"));
    } else if (name == QLatin1String("uebernahmeanz")) {
        // The value written is the one SetDatenuebernahme has just set.
        SetDatenuebernahme(o.Datenuebernahme ? 0 : 1);
        platform::SchreibeEinstellungBool(eig, QStringLiteral("Datenübernahme"), o.Datenuebernahme);
    } else if (name == QLatin1String("rechstandardl")) {
        if (sheets::TForm1* f = AktivesFenster()) {
            const QStringList folge{QStringLiteral("KORDAN"), QStringLiteral("VDMA 79"), QStringLiteral("VDMA 89"),
                                    QStringLiteral("DIN IEC")};
            // Steps to the next standard in this order. "DIN IEC" at index 3 wraps to (3 + 1) % 4
            // = 0, which is KORDAN. A standard not in the list leaves the position unchanged.
            const int i = folge.indexOf(f->Satz().Rechenstandard);
            if (i >= 0)
                RechenstandardSetzen(folge[(i + 1) % folge.size()]);
        }
    } else if (name == QLatin1String("databasel")) {
        if (sheets::TForm1* f = AktivesFenster())
            KatalogSetzen(f->Satz().Katalog == QLatin1String("KORDAN") ? QStringLiteral("Frei") : QStringLiteral("KORDAN"));
    } else if (name == QLatin1String("kvsfanz")) {
        if (sheets::TForm1* f = AktivesFenster())
            shell::ZeigeSicherheitsfaktor(*f);
    } else if (name == QLatin1String("maxv2anz")) {
        // The limits dialog with the velocity limit to edit.
        if (sheets::TForm1* f = AktivesFenster())
            shell::ZeigeGrenzwerte(*f, true);
    } else {
        // The takeover modes cycle for this run only; the takeover dialog
        // is what keeps them.
        for (int k = 0; k < 5; ++k) {
            if (name != QLatin1String(kModusIndikator[k]))
                continue;
            // Cycles 0 → 1 → 2 → 0. A stored value out of range, such as 5, becomes 6 % 3 = 0.
            SetUebernahmemodus(k + 4, (fields::Optionen().Kategoriemodus[k] + 1) % 3);
            // Every open position re-evaluates the protection of its fields
            // of that category.
            for (sheets::TForm1* f : Positionsfenster()) {
                // The category is set in each position's run state before MacheAlle, so the field
                // operation works on that category. A position without a Ventil gets only the
                // category.
                f->Satz().Lauf.Uebernahmekategorie = static_cast<std::uint8_t>(k + 4);
                if (f->Satz().Ventil)
                    f->Satz().Ventil->MacheAlle(fields::FeldOperation::HoleVentAntImmerChange);
            }
            // The tooltip is updated so it names the new mode.
            indikatorHinweis(name);
            return;
        }
    }
}

void TMainForm::indikatorHinweis(const QString& name)
{
    // The tooltip is the language's hint, a blank, then the mode's name, with ampersands removed.
    // A missing entry gives an empty hint, and a mode outside 0 to 2 gives an empty mode name.
    for (int k = 0; k < 5; ++k) {
        if (name != QLatin1String(kModusIndikator[k]))
            continue;
        const auto& h = sprache_->Hauptfenster;
        const sprache::HauptfensterEintrag* e = h.eintrag(name);
        const int m = fields::Optionen().Kategoriemodus[k];
        const QString modus = m >= 0 && m <= 2 ? h.uebernahmeModi[std::size_t(m)] : QString();
        if (auto* i = indikator(name))
            i->setToolTip(fields::EntferneAmpersand((e ? e->hint : QString()) + QLatin1Char(' ') + modus));
    }
}

void TMainForm::ShowHint(const QString& hint)
{
    // An empty hint clears the status message and shows the position indicators again.
    if (!hint.isEmpty()) {
        statusBar()->showMessage(hint);
        return;
    }
    statusBar()->clearMessage();
    PositionsIndikatorenZeigen();
}

void TMainForm::PositionsIndikatorenZeigen()
{
    sheets::TForm1* f = AktivesFenster();
    const bool mitFenster = f != nullptr;
    // These five indicators belong to a position, so they are shown only while a position window
    // is active.
    for (const char* n : {"gespanz", "rechstandardl", "databasel", "kvsfanz", "maxv2anz"})
        if (auto* i = indikator(QString::fromLatin1(n)))
            i->setVisible(mitFenster);
    if (!f)
        return;
    const auto& t = *sprache_;
    indikator(QStringLiteral("gespanz"))->setText(IstGespeichert(f) ? t.GespeichertText : t.UngespeichertText);
    indikator(QStringLiteral("rechstandardl"))->setText(f->Satz().Rechenstandard);
    indikator(QStringLiteral("databasel"))
        ->setText(f->Satz().Katalog == QLatin1String("KORDAN") ? t.KatalogHerstellerText : t.KatalogFreiText);
    indikator(QStringLiteral("kvsfanz"))->setText(fields::FloatToDisplayText(f->Satz().Sicherheitsfaktor));
    indikator(QStringLiteral("maxv2anz"))->setText(fields::FloatToDisplayText(f->Satz().MaxAustrittsgeschwindigkeit));
    // The indicators are laid out again after their texts change, and then the position's menus
    // are matched to it.
    indikatorenAnordnen();
    positionsMenueZeigen(*f);
}

void TMainForm::positionsMenueZeigen(const sheets::TForm1& f)
{
    // The items of the position's standard and catalog are checked.
    for (const auto& [menue, wert] : {std::pair{"BerechnungsStandard1", &f.Satz().Rechenstandard},
                                      std::pair{"Datenbank1", &f.Satz().Katalog}})
        if (auto* m = findChild<QMenu*>(QLatin1String(menue)))
            for (QAction* a : m->actions())
                a->setChecked(a->data().toString() == *wert);
    // The noise standard names the part of its state: 8-4 for a liquid,
    // 8-3 for vapour and gas.
    if (QAction* a = aktion(QStringLiteral("DINIEC534T831")); a && f.Satz().Zustand >= 0) {
        // Zustand 0 counts as a liquid and any other non-negative state as vapour or gas. A
        // negative state leaves the texts unchanged. For example, "T8-3" becomes "T8-4" for a
        // liquid.
        const bool fluessig = f.Satz().Zustand == 0;
        // The text is taken by value, so replace works on a copy that is then returned.
        auto teil = [fluessig](QString text) {
            return fluessig ? text.replace(QLatin1String("8-3"), QLatin1String("8-4"))
                            : text.replace(QLatin1String("8-4"), QLatin1String("8-3"));
        };
        a->setText(teil(a->text()));
        a->setStatusTip(teil(a->statusTip()));
    }
}
