#include "shell/dialog_sicherheitsfaktor.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "editors/positionsfenster.h"

#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

namespace {

constexpr int kHilfe = 3400;

} // namespace

TSFDialog::TSFDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SFDialog"));
    setModal(true);
    auto* g = new QGridLayout(this);
    sfLabel1 = new QLabel(this);
    sfLabel1->setObjectName(QStringLiteral("sfLabel1"));
    sfedit = new QLineEdit(this);
    sfedit->setObjectName(QStringLiteral("sfedit"));
    auto knopf = [this](const char* name) {
        auto* k = new QPushButton(this);
        k->setObjectName(QLatin1String(name));
        k->setAutoDefault(false);
        return k;
    };
    OKBtn = knopf("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = knopf("CancelBtn");
    HelpBtn = knopf("HelpBtn");
    g->addWidget(sfLabel1, 0, 0, 1, 3);
    g->addWidget(sfedit, 1, 0, 1, 3);
    g->addWidget(OKBtn, 2, 0), g->addWidget(CancelBtn, 2, 1), g->addWidget(HelpBtn, 2, 2);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    HelpBtn->setProperty("helpContext", kHilfe);
    editors::HilfeKnopf(HelpBtn);
}

void TSFDialog::Vorbereiten(editors::TPositionsfenster& form)
{
    form_ = &form;
    wert_ = form.Satz().Sicherheitsfaktor;
    eigenerFehler_ = false;
    const fields::Textgruppe& t = fields::Texte().Sicherheitsfaktor;
    OKBtn->setText(fields::OKText());
    CancelBtn->setText(fields::AbbrechenText());
    HelpBtn->setText(fields::HilfeText());
    setWindowTitle(fields::Text(t, 1));
    sfLabel1->setText(fields::Text(t, 2) + fields::Text(t, 3));
    sfedit->setText(fields::FloatToDisplayText(wert_));
    sfedit->setFocus();
}

bool TSFDialog::pruefen(editors::TPositionsfenster& form)
{
    const bool vorher = form.Satz().Eingabefehler;
    fields::ParseEditValue(sfedit, wert_, form.Satz().Eingabefehler, this);
    if (form.Satz().Eingabefehler) {
        eigenerFehler_ = eigenerFehler_ || !vorher;
        return false;
    }
    eigenerFehler_ = false;
    bool gut = true;
    auto fehler = [&](int von, int bis) {
        platform::messageDlg(fields::Meldungen(von, bis), platform::MsgKind::Error, platform::mbOK, 1, this);
        sfedit->setFocus();
        gut = false;
    };
    // Each failing check shows its own message.
    if (sfedit->text().size() > 3)
        fehler(88, 89);
    if (!(wert_ > 0) || !(wert_ < 10))
        fehler(90, 92);
    return gut;
}

void TSFDialog::done(int r)
{
    editors::TPositionsfenster* form = form_;
    if (!form) {
        QDialog::done(r);
        return;
    }
    if (r != QDialog::Accepted) {
        // Cancel changes nothing, but must not leave the position locked
        // by an entry of this dialog that the user gave up on.
        if (eigenerFehler_)
            form->Satz().Eingabefehler = false;
        eigenerFehler_ = false;
        QDialog::done(r);
        return;
    }
    const bool gut = pruefen(*form);
    if (gut)
        form->Satz().SetzeSicherheitsfaktor(wert_);
    form->Satz().setgespeichert(false);
    if (gut)
        QDialog::done(r);
}

TSFDialog& SFDialog()
{
    static QPointer<TSFDialog> dialog;
    if (!dialog) {
        dialog = new TSFDialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
    }
    return *dialog;
}

bool ZeigeSicherheitsfaktor(editors::TPositionsfenster& form)
{
    TSFDialog& d = SFDialog();
    d.Vorbereiten(form);
    return d.exec() == QDialog::Accepted;
}

} // namespace shell
