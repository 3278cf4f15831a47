#include "sheets/dienste.h"

#include <QFileDialog>
#include <QStringList>

namespace sheets {

namespace {
Textgruppen gruppen_;
SpeicherDialog speicherDialog_;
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

} // namespace sheets
