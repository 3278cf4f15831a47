// Reading the number an edit shows.
#include "fields/numtext.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>

namespace fields {

void ParseEditValue(QLineEdit* edit, double& value, bool& error, QWidget* form)
{
    const QString text = edit->text();
    bool readable = true;
    if (text.isEmpty()) {
        value = 0;
    } else {
        const QChar first = text.contains(u'.') ? QChar(u'.') : QChar(u',');
        double v = 0;
        readable = TextToFloat(text, first, v) || TextToFloat(text, (first == u'.' ? QChar(u',') : QChar(u'.')), v);
        if (readable) {
            value = v;
            edit->setText(FloatToDisplayText(v));
        }
    }

    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
    edit->setPalette(pal);
    error = false;

    if (!readable) {
        if (form) {
            form->raise();
            form->activateWindow();
        }
        platform::messageDlg(MeldungFalscheZahl, platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                             kHelpFalscheZahl, form);
        error = true;
        edit->setFocus();
        edit->setSelection(0, 20);
    }
}

} // namespace fields
