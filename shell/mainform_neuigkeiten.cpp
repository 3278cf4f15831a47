// The language order, the update window and the news window of the main
// window.

#include "shell/mainform.h"

#include "shell/aktualisierung.h"
#include "shell/neuigkeiten.h"
#include "shell/sprachfolge.h"
#include "fields/optionen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

// Moves one language from place von to place nach and returns whether anything moved. The count is
// the smaller of the code list and the action list, so both stay in step. An index outside that
// range, or von equal to nach, changes nothing and gives false. The menu actions stay where they
// are; only their captions are moved.
bool TMainForm::SpracheVerschieben(int von, int nach)
{
    const int anzahl = int(std::min(sprachCodes_.size(), sprachAktionen_.size()));
    if (von < 0 || von >= anzahl || nach < 0 || nach >= anzahl || von == nach)
        return false;
    QStringList captions;
    for (int i = 0; i < anzahl; ++i)
        captions << sprachAktionen_[i]->text();
    // The same shell::Verschieben with the same indices is applied to the codes and to the
    // captions, so each caption keeps its code.
    shell::Verschieben(sprachCodes_, von, nach);
    shell::Verschieben(captions, von, nach);
    for (int i = 0; i < anzahl; ++i)
        sprachAktionen_[i]->setText(captions[i]);
    // The order is stored at once, in the keys the start reads ("Menue1 "
    // to "Menue9 " with their blank).
    for (int i = 1; i <= shell::kSprachMenuePlaetze; ++i) {
        // Slots past the last code get sprachCodes_.value(i - 1), which is an empty string. The
        // loop stops at the first write that fails.
        const QString schluessel = i < 10 ? QStringLiteral("Menue%1 ").arg(i) : QStringLiteral("Menue%1").arg(i);
        if (!platform::SchreibeEinstellungText(QStringLiteral("Sprachen"), schluessel, sprachCodes_.value(i - 1)))
            break;
    }
    return true;
}

void TMainForm::SprachFolgeZeigen()
{
    if (!sprachFolge_) {
        // The dialog is built once and reused afterwards. A hidden action gives an empty caption
        // rather than being left out, so each caption's place still matches its index in
        // sprachAktionen_.
        sprachFolge_ = new shell::TSPRFolgeDialog(
            [this] {
                QStringList captions;
                for (QAction* a : sprachAktionen_)
                    captions << (a->isVisible() ? a->text() : QString());
                return captions;
            },
            [this](int von, int nach) { return SpracheVerschieben(von, nach); }, this);
    }
    sprachFolge_->show();
    sprachFolge_->raise();
    sprachFolge_->activateWindow();
}

void TMainForm::Update1Click(bool ausErinnerung)
{
    // Only one update window exists at a time; a second call just raises it.
    if (updateFenster_) {
        updateFenster_->raise();
        return;
    }
    bool ok = false;
    const int nummer =
        platform::ReadSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("wieExp"), QString()).trimmed().toInt(&ok);
    // A missing or non-numeric "wieExp" setting makes toInt fail, and 0 is passed to the link
    // instead.
    auto* fenster = new shell::TUpdateNow(shell::UpdateLink(shell::UpdateServer(), ok ? nummer : 0,
                                                              fields::Optionen().Sprache),
                                           ausErinnerung,
                                           [this] {
                                               // The exit command, so that unsaved positions are
                                               // asked for.
                                               aktion(QStringLiteral("FileExitItem"))->trigger();
                                           },
                                           this);
    updateFenster_ = fenster;
    fenster->show();
}

QString TMainForm::GesehenListe()
{
    // The seen-news list is kept in the same folder as the settings store file.
    return QFileInfo(platform::SettingsStoreFile()).absolutePath() + QStringLiteral("/nnd.lock");
}

void TMainForm::NeuigkeitenZeigen()
{
    if (newsFenster_) {
        newsFenster_->show();
        newsFenster_->raise();
        newsFenster_->activateWindow();
        return;
    }
    const QString liste = GesehenListe();
    // The folder is created before the news window is given the path.
    QDir().mkpath(QFileInfo(liste).absolutePath());
    shell::TNewsForm* fenster = shell::TNewsForm::Erzeugen(shell::Ordner().ProgrammOrdner + QStringLiteral("/news.txt"),
                                                             liste, shell::Benutzerschluessel(), this);
    // Erzeugen may return null; then nothing is kept and the News1 action is not shown.
    if (!fenster)
        return;
    newsFenster_ = fenster;
    aktion(QStringLiteral("News1"))->setVisible(true);
}
