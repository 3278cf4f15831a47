#include "sheets/dienste.h"

#include <QFileDialog>
#include <QStringList>

namespace sheets {

namespace {
Textgruppen gruppen_;
SpeicherDialog speicherDialog_;
OeffnenDialog oeffnenDialog_;

QString oder(const QString& text, const char* ersatz)
{
    return text.isEmpty() ? QString::fromLatin1(ersatz) : text;
}
} // namespace

void SetzeTextgruppen(Textgruppen gruppen)
{
    gruppen_ = std::move(gruppen);
}

const Textgruppen& Texte()
{
    return gruppen_;
}

QString Text(const Textgruppe& gruppe, int n)
{
    return gruppe ? gruppe(n) : QString();
}

QString OKText()
{
    return oder(gruppen_.OK, "OK");
}

QString AbbrechenText()
{
    return oder(gruppen_.Abbrechen, "Cancel");
}

QString HilfeText()
{
    return oder(gruppen_.Hilfe, "Help");
}

SpeicherDialog SetzeSpeicherDialog(SpeicherDialog dialog)
{
    SpeicherDialog alt = std::move(speicherDialog_);
    speicherDialog_ = std::move(dialog);
    return alt;
}

std::optional<SpeicherAntwort> FrageSpeichername(const SpeicherAnfrage& anfrage)
{
    if (speicherDialog_)
        return speicherDialog_(anfrage);
    QFileDialog dialog(nullptr, anfrage.titel, anfrage.ordner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(anfrage.filter);
    // The overwrite question is asked by the window itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(anfrage.dateiname);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    SpeicherAntwort antwort;
    antwort.dateiname = dialog.selectedFiles().constFirst();
    const qsizetype i = anfrage.filter.indexOf(dialog.selectedNameFilter());
    antwort.filterIndex = i >= 0 && i < anfrage.indizes.size() ? anfrage.indizes[i] : 1;
    return antwort;
}

OeffnenDialog SetzeOeffnenDialog(OeffnenDialog dialog)
{
    OeffnenDialog alt = std::move(oeffnenDialog_);
    oeffnenDialog_ = std::move(dialog);
    return alt;
}

std::optional<OeffnenAntwort> FrageOeffnen(const OeffnenAnfrage& anfrage)
{
    if (oeffnenDialog_)
        return oeffnenDialog_(anfrage);
    QFileDialog dialog(nullptr, anfrage.titel, anfrage.ordner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(anfrage.filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    OeffnenAntwort antwort;
    antwort.dateien = dialog.selectedFiles();
    antwort.filterIndex = int(anfrage.filter.indexOf(dialog.selectedNameFilter())) + 1;
    if (antwort.filterIndex < 1)
        antwort.filterIndex = 1;
    return antwort;
}

} // namespace sheets
