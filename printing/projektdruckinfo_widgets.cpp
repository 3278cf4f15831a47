#include "printing/projektdruckinfo_widgets.h"

#include "editors/hilfe.h"

#include "printing/druck.h"

#include "fields/textgruppen.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace printing {

using fields::Text;
using fields::Texte;
using fields::OKText;
using fields::HilfeText;

namespace {

QString Dd(int von, int bis)
{
    return Text(Texte().DruckDialog, von, bis);
}
QString Meldung(int von, int bis)
{
    return Text(Texte().Meldung, von, bis);
}

// The printer of the print dialog's choice, line by line in a fixed-pitch
// font; a PDF choice writes the list beside the chosen file.
bool StandardTextDruck(const QStringList& zeilen)
{
    const DruckerWahl wahl = Druckerwahl();
    QString pdf;
    if (wahl.Pdf) {
        const QFileInfo gewaehlt(wahl.PdfDatei.isEmpty() ? QStringLiteral("Projektdruck.pdf") : wahl.PdfDatei);
        pdf = gewaehlt.dir().filePath(gewaehlt.completeBaseName() + QStringLiteral("-info.pdf"));
    }
    std::unique_ptr<QPagedPaintDevice> drucker = NeuerDrucker(wahl, pdf);
    QPainter maler;
    if (!drucker || !maler.begin(drucker.get()))
        return false;
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setPointSize(10);
    maler.setFont(schrift);
    const QFontMetrics fm(maler.font(), drucker.get());
    const int unten = maler.viewport().height();
    int y = fm.ascent();
    for (const QString& zeile : zeilen) {
        if (y + fm.descent() > unten) {
            if (!drucker->newPage())
                return false;
            y = fm.ascent();
        }
        maler.drawText(0, y, zeile);
        y += fm.lineSpacing();
    }
    return maler.end();
}

TextDrucker& Drucker()
{
    static TextDrucker d;
    return d;
}

} // namespace

TextDrucker SetzeTextDrucker(TextDrucker drucker)
{
    TextDrucker alt = std::move(Drucker());
    Drucker() = std::move(drucker);
    return alt;
}

TProjektDruckInfo::TProjektDruckInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProjektDruckInfo"));
    setWindowTitle(QStringLiteral("Information zum Projektdruck"));
    auto* haupt = new QVBoxLayout(this);
    feld = new QFrame(this);
    feld->setObjectName(QStringLiteral("feld"));
    feld->setFrameShape(QFrame::StyledPanel);
    feld->setFrameShadow(QFrame::Sunken);
    auto* innen = new QVBoxLayout(feld);
    Label1 = new QLabel(feld);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    PosListBox = new QListWidget(feld);
    PosListBox->setObjectName(QStringLiteral("PosListBox"));
    innen->addWidget(Label1);
    innen->addWidget(PosListBox);
    haupt->addWidget(feld);
    auto* knoepfe = new QHBoxLayout;
    auto knopf = [this, knoepfe](const char* name) {
        auto* k = new QPushButton(this);
        k->setObjectName(QString::fromLatin1(name));
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
        return k;
    };
    okbtn = knopf("okbtn");
    okbtn->setDefault(true);
    BitBtn1 = knopf("BitBtn1");
    HelpBtn = knopf("HelpBtn");
    editors::HilfeKnopf(HelpBtn, editors::kHilfeKnopf);
    haupt->addLayout(knoepfe);
    connect(okbtn, &QPushButton::clicked, this, &TProjektDruckInfo::okbtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TProjektDruckInfo::FilePrint);
    resize(420, 320);
}

TProjektDruckInfo::~TProjektDruckInfo() = default;

void TProjektDruckInfo::showEvent(QShowEvent* event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TProjektDruckInfo::FormActivate()
{
    setWindowTitle(Dd(23, 24));
    Label1->setText(Dd(25, 28));
    BitBtn1->setText(Dd(29, 29));
    okbtn->setText(OKText());
    HelpBtn->setText(HilfeText());
}

void TProjektDruckInfo::okbtnClick()
{
    accept();
}

QStringList TProjektDruckInfo::Dokument() const
{
    // Text lines stand ten blanks in; a long name is not folded.
    const QString rand(10, u' ');
    QStringList d;
    d << QString() << rand + Meldung(487, 488) << QString() << rand + Meldung(489, 491) << rand + Meldung(492, 493)
      << QString();
    for (int i = 0; i < PosListBox->count(); ++i)
        d << rand + PosListBox->item(i)->text();
    d << QString() << rand + Meldung(494, 494) + u' ' + DruckDatumText() << QString();
    return d;
}

void TProjektDruckInfo::FilePrint()
{
    const QStringList dokument = Dokument();
    const bool ok = Drucker() ? Drucker()(dokument) : StandardTextDruck(dokument);
    if (!ok)
        platform::messageDlg(Meldung(583, 585), platform::MsgKind::Error, platform::mbOK, 0, this);
}

} // namespace printing
