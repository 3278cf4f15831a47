// The settings menu's dialogs on the real main window: takeover modes and
// field categories, and the further settings with their folder checks,
// language order, numbers and hidden codes.
#include "hauptfenster_fixture.h"

#include "shell/einstellungsdialoge.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/textgruppen.h"
#include "shell/startablauf.h"
#include "sprache/sprache_tabellen.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

using shell::TPrgVUebern;
using shell::TWEinstel;

QString einstellung(const char* abschnitt, const char* schluessel)
{
    return platform::ReadSettingString(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel), QString());
}

class Einstellungsdialoge : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    void TearDown() override
    {
        TPrgVUebern::DetailAusfuehren() = {};
        shell::SetzeFarbDialog({});
        HauptfensterFixture::TearDown();
    }
    TPrgVUebern& uebernahme()
    {
        auto* d = static_cast<TPrgVUebern*>(main_->Uebernahmedialog());
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return *d;
    }
    TWEinstel& weitere()
    {
        auto* d = static_cast<TWEinstel*>(main_->Einstellungsdialog());
        d->show();
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return *d;
    }
    QColor indikatorFarbe(const char* name)
    {
        return main_->indikator(QString::fromLatin1(name))->palette().color(QPalette::WindowText);
    }
};

// Both menu commands open their dialog modally.
TEST_F(Einstellungsdialoge, MenuCommandsOpenTheDialogsModally)
{
    for (const char* befehl : {"vorschlgebernehmen", "WeitereEinstellungen1"}) {
        SCOPED_TRACE(befehl);
        QAction* a = main_->aktion(QString::fromLatin1(befehl));
        ASSERT_TRUE(a->isEnabled());
        QString gesehen;
        QTimer::singleShot(0, main_.get(), [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal) {
                gesehen = modal->objectName();
                static_cast<QDialog*>(modal)->reject();
            }
        });
        a->trigger();
        EXPECT_EQ(gesehen, QLatin1String(std::string_view(befehl) == "vorschlgebernehmen" ? "PrgVUebern" : "WEinstel"));
    }
}

// OK sets every mode for the run (indicator and an open position follow);
// only with the box are the modes kept; the field categories are written
// either way. Cancel changes nothing.
TEST_F(Einstellungsdialoge, TakeoverOkSetsModesAndKeepsThemOnlyWithTheBox)
{
    ASSERT_TRUE(NeuePosition());
    const std::vector<fields::TNieImmer> kategorien = fields::NieImmerListe;
    const struct {
        const char* fall;
        bool box;
        bool ok;
    } faelle[] = {{"OK without the box", false, true}, {"OK with the box", true, true}, {"Cancel", true, false}};
    // The indicator copies carry the dialog's short names (texts 906 to
    // 910), which read as the main window's captions in the shipped files.
    QStringList& sprachTexte = main_->Sprache().SprachTexte;
    const QString rohrVorher = sprachTexte[909];
    sprachTexte[909] = QStringLiteral("Leitung");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        for (int k = 4; k <= 8; ++k)
            main_->SetUebernahmemodus(k, 1);
        platform::WriteSettingInteger("Eigenschaften", "Rohrdaten immer übernehmen", 1);
        platform::WriteSettingString("Eigenschaften", "nachMeldung", "");
        fields::NieImmerListe.at(20) = fields::nachMeldung;
        TPrgVUebern& d = uebernahme();
        EXPECT_FALSE(d.SpeichernCheckBox->isChecked());
        EXPECT_EQ(d.RohrDaComboBox->currentIndex(), 1);
        d.RohrDaComboBox->setCurrentIndex(2);
        d.VentDaComboBox->setCurrentIndex(0);
        // The dialog's own indicator copy shows the chosen mode at once.
        EXPECT_EQ(d.anzeigen[3]->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        EXPECT_EQ(d.anzeigen[3]->text(), QStringLiteral("Leitung"));
        EXPECT_EQ(d.anzeigen[0]->text(), sprachTexte[906]);
        d.SpeichernCheckBox->setChecked(f.box);
        (f.ok ? d.okbtn : d.cancelbtn)->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(fields::Optionen().Kategoriemodus[3], f.ok ? 2 : 1);
        EXPECT_EQ(fields::Optionen().Kategoriemodus[0], f.ok ? 0 : 1);
        EXPECT_EQ(fields::Optionen().Kategoriemodus[1], 1);
        EXPECT_EQ(indikatorFarbe("rohrdaanz"), f.ok ? QColor(128, 128, 128) : QColor(255, 255, 255));
        EXPECT_EQ(platform::ReadSettingInteger("Eigenschaften", "Rohrdaten immer übernehmen", -1), f.ok && f.box ? 2 : 1);
        EXPECT_EQ(einstellung("Eigenschaften", "nachMeldung"), f.ok ? "20" : "");
    }
    sprachTexte[909] = rohrVorher;
    fields::NieImmerListe = kategorien;
}

// The detail dialog lists the fields with a category and a name; a click
// on a field shows its category, a click on a category keeps it at once,
// Cancel too. Only OK ticks the takeover dialog's box.
TEST_F(Einstellungsdialoge, DetailMapsCategoriesAndCancelKeepsThem)
{
    const std::vector<fields::TNieImmer> vorher = fields::NieImmerListe;
    int feld = -1;
    for (std::size_t n = 0; n < fields::NieImmerListe.size(); ++n) {
        const fields::TFeldProp* p = fields::FeldPropVon(int(n));
        if (p && p->Namenstext > 0 && fields::NieImmerListe[n] == fields::wieRohr)
            feld = int(n);
    }
    ASSERT_GE(feld, 0);
    int ohneKategorie = -1;
    for (std::size_t n = 0; n < fields::NieImmerListe.size() && ohneKategorie < 0; ++n)
        if (fields::NieImmerListe[n] == fields::nix && fields::FeldPropVon(int(n)) &&
            fields::FeldPropVon(int(n))->Namenstext > 0)
            ohneKategorie = int(n);

    // The detail dialog's buttons read texts 600 to 602, not the common
    // button texts (which read alike in the shipped files).
    QStringList& sprachTexte = main_->Sprache().SprachTexte;
    const QStringList knopfTexteVorher = sprachTexte.mid(600, 3);
    sprachTexte[600] = QStringLiteral("Gut");
    sprachTexte[601] = QStringLiteral("Lieber nicht");
    sprachTexte[602] = QStringLiteral("Rat");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        fields::NieImmerListe = vorher;
        TPrgVUebern& d = uebernahme();
        QStringList texte;
        TPrgVUebern::DetailAusfuehren() = [&](QDialog& dialog) {
            auto& detail = static_cast<shell::TDetailPrgVorUe&>(dialog);
            EXPECT_EQ(QStringList({detail.okb->text(), detail.cancelb->text(), detail.helbb->text()}),
                      QStringList({"Gut", "Lieber nicht", "Rat"}));
            EXPECT_EQ(detail.radioGruppe->buttons().size(), 8);
            texte.clear();
            for (QAbstractButton* b : detail.radioGruppe->buttons())
                texte << b->text();
            QListWidgetItem* eintrag = nullptr;
            for (int i = 0; i < detail.ListBox1->count(); ++i) {
                const int n = detail.ListBox1->item(i)->data(Qt::UserRole).toInt();
                EXPECT_NE(n, ohneKategorie);
                if (n == feld)
                    eintrag = detail.ListBox1->item(i);
            }
            EXPECT_TRUE(eintrag);
            if (!eintrag)
                return int(QDialog::Rejected);
            detail.ListBox1->setCurrentItem(eintrag);
            EXPECT_TRUE(detail.radioGruppe->button(fields::wieRohr - 1)->isChecked());
            detail.radioGruppe->button(0)->click();
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        };
        d.Button1->click();
        EXPECT_EQ(fields::NieImmerListe.at(std::size_t(feld)), fields::nieNie);
        EXPECT_EQ(d.SpeichernCheckBox->isChecked(), ok);
        ASSERT_EQ(texte.size(), 8);
        // Never, after a message, always; then "as" the five takeover items.
        EXPECT_EQ(texte[0], "Übernahme \"Nein, alle\"");
        EXPECT_EQ(texte[6], "Wie Übernahmemodus \"Rohr\" (Rohrdaten)");
        d.cancelbtn->click();
    }
    for (int i = 0; i < 3; ++i)
        sprachTexte[600 + i] = knopfTexteVorher[i];
    fields::NieImmerListe = vorher;
}

// Leaving a folder group with a missing folder reports it (entries 93, 94)
// and gives the edit the focus again on its page.
TEST_F(Einstellungsdialoge, FolderGroupsReportMissingFoldersOnLeaving)
{
    TWEinstel& d = weitere();
    d.vorveredit->setText(dir_.path());
    const QString fehlt = dir_.filePath("gibtsnicht");
    const struct {
        const char* fall;
        QLineEdit* TWEinstel::*edit;
        QWidget* TWEinstel::*seite;
        std::function<QWidget*(TWEinstel&)> danach;
    } faelle[] = {
        {"search folder", &TWEinstel::suchveredit, &TWEinstel::DateiablTabSheet, [](auto& d) { return d.OKBtn; }},
        {"template folder", &TWEinstel::vorveredit, &TWEinstel::DateiablTabSheet,
         [](auto& d) { return d.CancelBtn; }},
        {"language folder", &TWEinstel::sprveredit, &TWEinstel::DatbankTabSheet,
         [](auto& d) { return d.aliaslistfreieeingabe; }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QLineEdit* edit = d.*f.edit;
        const QString gut = edit->text();
        ASSERT_TRUE(QDir(gut).exists());
        d.WeinstelPageControl->setCurrentWidget(d.*f.seite);
        edit->setFocus();
        // Moving inside the group or to a good folder says nothing.
        edit->setText(gut);
        f.danach(d)->setFocus();
        EXPECT_EQ(antworten_->count(), 0);
        edit->setFocus();
        edit->setText(fehlt);
        f.danach(d)->setFocus();
        ASSERT_EQ(antworten_->count(), 1);
        EXPECT_EQ(antworten_->requests()[0].text, fields::Text(fields::Texte().Meldung, 93, 94));
        EXPECT_FALSE(antworten_->requests()[0].text.isEmpty());
        EXPECT_EQ(d.WeinstelPageControl->currentWidget(), d.*f.seite);
        EXPECT_EQ(QApplication::focusWidget(), edit);
        edit->setText(gut);
        f.danach(d)->setFocus();
        antworten_.reset(); // the old one puts back the answerer before it
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
    }
    d.reject();
}

// What the dialog shows when it opens: an actuator area not offered shows
// the first item; before a language only folders and database can be
// edited.
TEST_F(Einstellungsdialoge, OpeningShowsTheRunsValues)
{
    for (const auto& [flaeche, item] : {std::pair{500.0, 0}, std::pair{240.0, 1}, std::pair{350.0, 2}}) {
        fields::Optionen().MinAntriebsflaeche = flaeche;
        TWEinstel& d = weitere();
        EXPECT_EQ(d.minAntAComboBox->currentIndex(), item) << flaeche;
        EXPECT_EQ(d.sprbox->currentRow(), 0);
        EXPECT_EQ(d.suchveredit->text(), shell::Ordner().Suchverzeichnis);
        // The three message switches stand under their title, text 1002.
        auto* meldungen = qobject_cast<QGroupBox*>(d.sfMeldCheckBox->parentWidget());
        ASSERT_TRUE(meldungen);
        EXPECT_EQ(meldungen->title(), main_->Sprache().text(1002));
        EXPECT_FALSE(meldungen->title().isEmpty());
        EXPECT_EQ(d.CheckVertauschungQBox->parentWidget(), meldungen);
        d.reject();
    }

    shell::EinstellungsDienste ohneSprache;
    ohneSprache.spracheGeladen = [] { return false; };
    TWEinstel d(ohneSprache);
    d.show();
    for (QWidget* s : {d.DateiablTabSheet, d.DatbankTabSheet})
        EXPECT_TRUE(d.WeinstelPageControl->isTabEnabled(d.WeinstelPageControl->indexOf(s)));
    for (QWidget* s : {d.SprachmenueTabSheet, d.FarbenTabSheet, d.BenutzerVTabSheet, d.techVarTabSheet})
        EXPECT_FALSE(d.WeinstelPageControl->isTabEnabled(d.WeinstelPageControl->indexOf(s)));
}

// The six tabs are all in view when the dialog opens: no tab row that
// scrolls.
TEST_F(Einstellungsdialoge, EveryTabIsInViewWhenTheDialogOpens)
{
    TWEinstel& d = weitere();
    const QTabBar* leiste = d.WeinstelPageControl->tabBar();
    ASSERT_EQ(leiste->count(), 6);
    for (int i = 0; i < leiste->count(); ++i)
        EXPECT_LE(leiste->tabRect(i).right(), leiste->width()) << leiste->tabText(i).toStdString();
    d.reject();
}

// The codes are compared in upper case with their settings; a changed
// setting replaces the built-in code.
TEST_F(Einstellungsdialoge, HiddenCodesInAnyCaseAndFromTheSettings)
{
    fields::Laufoptionen& o = fields::Optionen();
    QAction* uebersetzer = main_->aktion("Translator1");
    ASSERT_FALSE(uebersetzer->isVisible());
    TWEinstel& d = weitere();
    d.WeinstelPageControl->setCurrentWidget(d.DatbankTabSheet);

    d.aliaslistfreieeingabe->setText("quivermoss71");
    EXPECT_TRUE(uebersetzer->isVisible());
    EXPECT_EQ(einstellung("Sprachen", "Translator"), "yes");

    d.aliaslistfreieeingabe->setText("plumboketrix"); // the blank belongs to the code
    EXPECT_FALSE(o.Direktschreibrecht);
    d.aliaslistfreieeingabe->setText(" plumboketrix");
    EXPECT_TRUE(o.Direktschreibrecht);
    EXPECT_EQ(einstellung("Sprachen", "direktschreibrecht"), "yes");

    d.aliaslistfreieeingabe->setText("Mungel");
    EXPECT_TRUE(o.TheoretischeKennlinie);
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_TRUE(antworten_->requests()[0].text.startsWith("Theoretical Characteristic"));

    // A code of the settings in place of the built-in one.
    o.TheoretischeKennlinie = false;
    platform::WriteSettingString("Codes", "TheoretischeKennlinie", "Zapf9");
    shell::OptionenLaden();
    d.aliaslistfreieeingabe->setText("mungel");
    EXPECT_FALSE(o.TheoretischeKennlinie);
    d.aliaslistfreieeingabe->setText("ZAPF9");
    EXPECT_TRUE(o.TheoretischeKennlinie);

    // The project-file code typed as the pressure: the mode for the run and
    // the pressure back in the edit.
    for (const auto& [code, setzen, an] : {std::tuple{"#1", "", true}, std::tuple{"#1", "%4", false},
                                          std::tuple{"%4", "%4", true}}) {
        SCOPED_TRACE(code);
        o.Projektdateimodus = false;
        if (*setzen)
            platform::WriteSettingString("Codes", "Projektdatei", setzen);
        d.WeinstelPageControl->setCurrentWidget(d.techVarTabSheet);
        d.pathmEdit->setFocus();
        d.pathmEdit->clear();
        QTest::keyClicks(d.pathmEdit, code);
        EXPECT_EQ(o.Projektdateimodus, an);
        if (an) {
            EXPECT_EQ(d.pathmEdit->text(), fields::FloatToDisplayText(1.013));
        }
    }
    d.reject();
}

// A number that cannot be read, or a pressure or factor not above 0, is
// refused: the message, the dialog stays open on its page and nothing is
// stored.
TEST_F(Einstellungsdialoge, RefusedNumbersKeepTheDialogOpen)
{
    const struct {
        const char* fall;
        const char* flaeche;
        const char* druck;
        const char* faktor;
        QWidget* TWEinstel::*seite;
    } faelle[] = {
        {"area", "viel", "1,013", "1", &TWEinstel::BenutzerVTabSheet},
        {"pressure", "120", "abc", "1", &TWEinstel::techVarTabSheet},
        {"zero pressure", "120", "0", "1", &TWEinstel::techVarTabSheet},
        {"negative factor", "120", "1,013", "-1", &TWEinstel::techVarTabSheet},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        antworten_.reset(); // the old one puts back the answerer before it
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        const QString druckVorher = einstellung("technische Variablen", "atmosphaerischer Druck");
        TWEinstel& d = weitere();
        d.minAntAComboBox->setEditText(f.flaeche);
        d.pathmEdit->setText(f.druck);
        d.kFaktorEdit->setText(f.faktor);
        d.OKBtn->click();
        ASSERT_EQ(antworten_->count(), 1);
        EXPECT_EQ(antworten_->requests()[0].text, fields::MeldungFalscheZahl);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.WeinstelPageControl->currentWidget(), d.*f.seite);
        EXPECT_EQ(einstellung("technische Variablen", "atmosphaerischer Druck"), druckVorher);
        d.reject();
    }
}

// OK takes every page: an existing new folder, the language order moved
// before it (the menu changes at once), the colours of the colour dialog,
// the decimal sign, flags and numbers.
TEST_F(Einstellungsdialoge, OkStoresEveryPage)
{
    TWEinstel& d = weitere();
    ASSERT_EQ(main_->SprachCodes().size(), 2);
    const QString neu = dir_.filePath("positionen");
    ASSERT_TRUE(QDir().mkpath(neu));
    d.suchveredit->setText(neu + "/");
    d.vorveredit->setText(dir_.filePath("fehlt")); // ignored at OK

    d.sprbox->setCurrentRow(0);
    d.nobenBitBtn->click(); // the first one up: nothing
    EXPECT_EQ(main_->SprachCodes(), (QStringList{"de", "e1"}));
    d.nuntenBitBtn->click();
    EXPECT_EQ(main_->SprachCodes(), (QStringList{"e1", "de"}));
    EXPECT_EQ(d.sprbox->currentRow(), 1);
    EXPECT_EQ(d.sprbox->item(0)->text(), "English");
    EXPECT_EQ(main_->findChild<QMenu*>("Sprach1")->actions().first()->text().remove('&'), "English");

    std::vector<QColor> farben{QColor(10, 20, 30), QColor(40, 50, 60), QColor(70, 80, 90)};
    shell::SetzeFarbDialog([&](const QColor&) {
        const QColor c = farben.front();
        farben.erase(farben.begin());
        return std::optional<QColor>(c);
    });
    for (QPushButton* k : {d.SpeedButton3, d.SpeedButton4, d.SpeedButton7})
        k->click();
    d.PunktRadioButton->setChecked(true);
    d.sfMeldCheckBox->setChecked(false);
    d.minAntAComboBox->setCurrentIndex(2);
    d.pathmEdit->setText("0,95");
    d.kFaktorEdit->setText("1.1");
    const QString vorlagen = shell::Ordner().Vorlagenverzeichnis;
    d.OKBtn->click();
    EXPECT_EQ(antworten_->count(), 0);
    EXPECT_FALSE(d.isVisible());

    fields::Laufoptionen& o = fields::Optionen();
    EXPECT_EQ(shell::Ordner().Suchverzeichnis, neu);
    EXPECT_EQ(shell::Ordner().Vorlagenverzeichnis, vorlagen);
    EXPECT_EQ(einstellung("Verzeichnisse", "Suchverzeichnis"), neu);
    EXPECT_EQ(einstellung("Sprachen", "Menue1 "), "e1");
    EXPECT_EQ(o.Hauptfensterfarbe, shell::ZuFarbwert(QColor(10, 20, 30)));
    EXPECT_EQ(main_->mdiArea()->background().color(), QColor(10, 20, 30));
    EXPECT_EQ(fields::Fokushintergrund(), QColor(40, 50, 60));
    EXPECT_EQ(fields::Fokustext(), QColor(70, 80, 90));
    EXPECT_EQ(platform::ReadSettingInteger("Farben", "Textfarbe", -1), shell::ZuFarbwert(QColor(70, 80, 90)));
    EXPECT_EQ(o.Dezimalzeichen, QChar('.'));
    EXPECT_EQ(einstellung("Eigenschaften", "Dezimalseparator"), ".");
    EXPECT_FALSE(o.KvsFaktorMeldung);
    EXPECT_FALSE(platform::ReadSettingBool("Meldungen", "Sicherheitsfaktor Kvs", true));
    EXPECT_EQ(o.MinAntriebsflaeche, 350.0);
    EXPECT_EQ(o.SpecificGravity, 1.1);
    EXPECT_EQ(einstellung("technische Variablen", "atmosphaerischer Druck"), "0.95");
    // The run keeps the pressure its unit tables were built with.
    EXPECT_EQ(fields::AtmosphaerischerDruck(), 1.013);
}

} // namespace
