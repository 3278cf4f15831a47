#include "editors/dienste.h"

#include "editors/hilfe.h"
#include "editors/ordnerdialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace editors {

namespace {
SpeicherDialog speicherDialog_;
OeffnenDialog oeffnenDialog_;
OrdnerDialog ordnerDialog_;
std::function<QString()> vorlagenordner_;

QString vorhandenerOrdner(const QString& ordner)
{
    return !ordner.isEmpty() && QFileInfo(ordner).isDir() ? ordner : QDir::homePath();
}

// The filter at `vorlagen` (its place in the dialog's list, -1: none) moves
// the dialog to the template folder, remembering the folder it showed; the
// next other filter moves it back there.
void vorlagenWechsel(QFileDialog& dialog, const QStringList& filter, qsizetype vorlagen)
{
    if (vorlagen < 0 || vorlagen >= filter.size())
        return;
    auto gemerkt = std::make_shared<QString>();
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, name = filter[vorlagen], gemerkt](const QString& gewaehlt) {
                         if (gewaehlt == name) {
                             const QString ziel = vorlagenordner_ ? vorlagenordner_() : QString();
                             if (ziel.isEmpty() || !QFileInfo(ziel).isDir() || !gemerkt->isEmpty())
                                 return;
                             *gemerkt = dialog.directory().absolutePath();
                             dialog.setDirectory(ziel);
                         } else if (!gemerkt->isEmpty()) {
                             dialog.setDirectory(*gemerkt);
                             gemerkt->clear();
                         }
                     });
}
// A dialog with a help context keeps it where the help looks for a
// control's context (F1 there shows its topic) and gets a Help button. The
// button needs Qt's own dialog (the desktop's takes no button of ours), so
// that is chosen before anything else is set.
void hilfeVorbereiten(QFileDialog& dialog, int kontext)
{
    if (kontext <= 0)
        return;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProperty("helpContext", kontext);
}

// The button comes last: the dialog sets its own buttons anew as its mode
// is set.
void hilfeKnopfAnlegen(QFileDialog& dialog, int kontext)
{
    auto* knoepfe = kontext > 0 ? dialog.findChild<QDialogButtonBox*>() : nullptr;
    if (!knoepfe)
        return;
    QPushButton* hilfe = knoepfe->addButton(QDialogButtonBox::Help);
    if (const QString text = HilfeText(); !text.isEmpty())
        hilfe->setText(text);
    HilfeKnopf(hilfe);
}

bool mitMuster(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Qt's save dialog gives a typed name the suffix of the filter chosen after
// it, and "All files (*.*)" makes "neu.pos" into "neu.*": the name goes back
// to the last one shown without a pattern, so the typed suffix stays.
void namenOhneMusterHalten(QFileDialog& dialog, const QString& vorgabe)
{
    auto* name = dialog.findChild<QLineEdit*>();
    if (!name)
        return;
    auto gemerkt = std::make_shared<QString>(QFileInfo(vorgabe).fileName());
    QObject::connect(name, &QLineEdit::textChanged, &dialog, [gemerkt](const QString& text) {
        if (!mitMuster(text))
            *gemerkt = text;
    });
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [name, gemerkt](const QString&) {
        if (mitMuster(name->text()) && !gemerkt->isEmpty())
            name->setText(*gemerkt);
    });
}

// The suffix of the first filter that names one ("pos" of "Positions
// (*.pos)").
QString ersteEndung(const QStringList& filter)
{
    for (const QString& f : filter) {
        const qsizetype auf = f.lastIndexOf(QLatin1Char('('));
        const QString muster = auf >= 0 ? f.mid(auf + 1).chopped(f.endsWith(QLatin1Char(')')) ? 1 : 0) : f;
        for (const QString& m : muster.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString endung = QFileInfo(m).suffix();
            if (m.startsWith(QStringLiteral("*.")) && !endung.isEmpty() && !mitMuster(endung))
                return endung;
        }
    }
    return {};
}

// A name the dialog gave back with "*" or "?" in it: the suffix with the
// pattern (the filter's, put there by the dialog) gives way to the suffix of
// the name the dialog was given, else to the first filter's; empty when a
// pattern is left in the name itself.
QString speichernameOhneMuster(const QString& name, const QString& vorher, const QStringList& filter)
{
    const QFileInfo fi(name);
    QString datei = fi.fileName();
    if (!mitMuster(datei))
        return name;
    if (mitMuster(fi.suffix())) {
        datei.chop(fi.suffix().size() + 1);
        QString endung = QFileInfo(vorher).suffix();
        if (endung.isEmpty() || mitMuster(endung))
            endung = ersteEndung(filter);
        if (!endung.isEmpty())
            datei += QLatin1Char('.') + endung;
    }
    if (datei.isEmpty() || mitMuster(datei))
        return {};
    return name.left(name.size() - fi.fileName().size()) + datei;
}

std::optional<SpeicherAntwort> speicherDialogZeigen(const SpeicherAnfrage& anfrage)
{
    QFileDialog dialog(nullptr, anfrage.titel, anfrage.ordner);
    hilfeVorbereiten(dialog, anfrage.hilfekontext);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(anfrage.filter);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !anfrage.ueberschreibenFragen);
    dialog.selectFile(QFileInfo(anfrage.dateiname).fileName());
    vorlagenWechsel(dialog, anfrage.filter, anfrage.indizes.indexOf(anfrage.vorlagenFilter));
    namenOhneMusterHalten(dialog, anfrage.dateiname);
    hilfeKnopfAnlegen(dialog, anfrage.hilfekontext);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    SpeicherAntwort antwort;
    antwort.dateiname = dialog.selectedFiles().constFirst();
    const qsizetype i = anfrage.filter.indexOf(dialog.selectedNameFilter());
    antwort.filterIndex = i >= 0 && i < anfrage.indizes.size() ? anfrage.indizes[i] : 1;
    return antwort;
}

} // namespace

void SetzeDialogVorlagenordner(std::function<QString()> ordner)
{
    vorlagenordner_ = std::move(ordner);
}

QStringList DateiFilter(const QString& sprachText)
{
    QString text = sprachText.trimmed();
    if (text.startsWith(QLatin1Char('|')))
        text.remove(0, 1);
    const QStringList teile = text.split(QLatin1Char('|'));
    QStringList filter;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString name = teile[i].trimmed();
        QString muster = teile[i + 1].trimmed();
        if (muster.isEmpty())
            continue;
        // A name that shows its patterns already gets the dialog's own in
        // their place.
        const qsizetype klammer = name.lastIndexOf(QLatin1Char('('));
        if (klammer > 0 && name.endsWith(QLatin1Char(')')))
            name = name.left(klammer).trimmed();
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        filter << name + QStringLiteral(" (") + muster.simplified() + QLatin1Char(')');
    }
    return filter;
}

SpeicherDialog SetzeSpeicherDialog(SpeicherDialog dialog)
{
    SpeicherDialog alt = std::move(speicherDialog_);
    speicherDialog_ = std::move(dialog);
    return alt;
}

std::optional<SpeicherAntwort> FrageSpeichername(const SpeicherAnfrage& frage)
{
    SpeicherAnfrage anfrage = frage;
    if (const QString ordner = vorhandenerOrdner(anfrage.ordner); ordner != anfrage.ordner) {
        anfrage.ordner = ordner;
        anfrage.dateiname = QFileInfo(anfrage.dateiname).fileName();
    }
    std::optional<SpeicherAntwort> antwort = speicherDialog_ ? speicherDialog_(anfrage) : speicherDialogZeigen(anfrage);
    // A name with "*" or "?" is no file of ours: never saved under it.
    if (antwort && !antwort->dateiname.isEmpty()) {
        antwort->dateiname = speichernameOhneMuster(antwort->dateiname, anfrage.dateiname, anfrage.filter);
        if (antwort->dateiname.isEmpty())
            return std::nullopt;
    }
    return antwort;
}

OrdnerDialog SetzeOrdnerDialog(OrdnerDialog dialog)
{
    OrdnerDialog alt = std::move(ordnerDialog_);
    ordnerDialog_ = std::move(dialog);
    return alt;
}

std::optional<QString> FrageOrdner(QWidget* fenster, const QString& ordner, bool neuerOrdner, const QString& titel)
{
    const QString start = vorhandenerOrdner(ordner);
    if (ordnerDialog_)
        return ordnerDialog_(start);
    Q_UNUSED(fenster);
    QString gewaehlt = start;
    if (!VerzeichnisWaehlen(gewaehlt, neuerOrdner, titel))
        return std::nullopt;
    return gewaehlt;
}

OeffnenDialog SetzeOeffnenDialog(OeffnenDialog dialog)
{
    OeffnenDialog alt = std::move(oeffnenDialog_);
    oeffnenDialog_ = std::move(dialog);
    return alt;
}

std::optional<OeffnenAntwort> FrageOeffnen(const OeffnenAnfrage& frage)
{
    OeffnenAnfrage anfrage = frage;
    anfrage.ordner = vorhandenerOrdner(anfrage.ordner);
    if (oeffnenDialog_)
        return oeffnenDialog_(anfrage);
    QFileDialog dialog(nullptr, anfrage.titel, anfrage.ordner);
    hilfeVorbereiten(dialog, anfrage.hilfekontext);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(anfrage.filter);
    vorlagenWechsel(dialog, anfrage.filter, anfrage.vorlagenFilter - 1);
    hilfeKnopfAnlegen(dialog, anfrage.hilfekontext);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    OeffnenAntwort antwort;
    antwort.dateien = dialog.selectedFiles();
    antwort.filterIndex = int(anfrage.filter.indexOf(dialog.selectedNameFilter())) + 1;
    if (antwort.filterIndex < 1)
        antwort.filterIndex = 1;
    return antwort;
}

std::optional<QString> FrageText(QWidget* fenster, const QString& titel, const QString& frage,
                                 const QString& vorgabe)
{
    bool ok = false;
    const QString text = QInputDialog::getText(fenster, titel, frage, QLineEdit::Normal, vorgabe, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace editors
