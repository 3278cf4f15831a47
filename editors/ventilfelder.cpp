/*
 * Implements the valve sheets' row builder and the helpers they share. TZeilenbau counts rows as
 * it places each row's widgets into the grid. The list helpers fill combos from reference tables
 * sorted by value and keep the text the combo already shows. PruefeNennweite and PruefeNenndruck
 * turn a field's text into the position's DN or PN code when the field is left, first by list
 * lookup and then by converting a number; unreadable text goes to MeldeNichtLesbar, which sets the
 * input-error flag. WechsleListenstandard moves a value to another standard's list and asks the
 * user when the value's code has no text there.
 */
#include "editors/ventilfelder.h"

#include "editors/positionsfenster.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "positions/posformat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace editors {

namespace {

constexpr double kZollZuMm = 1 / 0.03937;
// Multiplier that turns a class number into a PN stage, so class 900 gives 150.
constexpr double kClassZuPn = 1 / 6.0;

} // namespace

QLabel* TZeilenbau::Label(const char* name) const
{
    return Benannt(new QLabel(blatt_), name);
}

QLineEdit* TZeilenbau::Edit(const char* name) const
{
    return Beobachtet(Benannt(new QLineEdit(blatt_), name), blatt_);
}

QComboBox* TZeilenbau::Combo(const char* name, bool editierbar) const
{
    return Combo(new QComboBox(blatt_), name, editierbar);
}

void TZeilenbau::einrichten(QComboBox* box, const char* name, bool editierbar) const
{
    Auswahlbox(box, name, editierbar, blatt_);
}

QPushButton* TZeilenbau::Knopf(const char* name) const
{
    auto* k = Benannt(new QPushButton(blatt_), name);
    k->setAutoDefault(false);
    return k;
}

// A null cell still advances the column, so {label, nullptr, combo} puts the combo in column 2.
// The row index is returned before it is incremented, which makes the first row 0.
int TZeilenbau::Zeile(std::initializer_list<QWidget*> zellen)
{
    int spalte = 0;
    for (QWidget* w : zellen) {
        if (w)
            raster_->addWidget(w, zeile_, spalte);
        ++spalte;
    }
    return zeile_++;
}

QStringList SortierteListe(const QString& tabelle, const QString& spalte)
{
    QStringList l;
    fields::ListeSortiertLaden(tabelle, spalte, l);
    return l;
}

// clear() empties an editable combo's text, so the text is saved first. Signals stay blocked
// throughout, so refilling a list never reaches the change handlers as if the user had changed the
// value.
void NeueEintraege(QComboBox* c, const QStringList& eintraege)
{
    const QString text = c->currentText();
    c->blockSignals(true);
    c->clear();
    c->addItems(eintraege);
    // findText returns -1 when the old text is not in the new list; setCurrentIndex(-1) then
    // deselects, and an editable combo gets the old text back as free text.
    const int i = c->findText(text);
    c->setCurrentIndex(i);
    if (i < 0 && c->isEditable())
        c->setEditText(text);
    c->blockSignals(false);
}

void WaehleEintrag(QComboBox* c, const QString& text, bool freierText)
{
    // An empty text never matches an item, so the combo is left with nothing selected.
    const int i = text.isEmpty() ? -1 : c->findText(text);
    c->setCurrentIndex(i);
    if (i < 0 && freierText && c->isEditable())
        c->setEditText(text);
}

void MeldeNichtLesbar(TPositionsfenster& form, QWidget* feld, QWidget* blatt)
{
    // The flag is set before the modal message, and the focus returns to the field afterwards so
    // the user corrects it in place.
    form.Satz().Eingabefehler = true;
    platform::messageDlg(fields::Meldungen(161, 163), platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                         fields::kHelpFalscheZahl, blatt);
    feld->setFocus();
}

void PruefeNennweite(TPositionsfenster& f, QComboBox* dncbox, const QString& liste, bool zoll, QWidget* blatt)
{
    // This is a reference into the position's data, so each branch below writes the DN code
    // directly or leaves it unchanged.
    QString& dn = Dateiwerte(f).dn_v;
    ComboExitRestore(dncbox);
    QString text = dncbox->currentText();
    if (text.isEmpty()) {
        dn.clear();
        f.Satz().Eingabefehler = false;
        return;
    }
    // With no list, the DN code is taken from the combo only when the number parses; otherwise the
    // previous code stays.
    if (liste.isEmpty()) {
        if (ParseControlValue(dncbox, f))
            dn = dncbox->currentText();
        return;
    }
    // With zoll, a typed 2 becomes 2" before the lookup, so it can match list texts that carry the
    // inch mark.
    if (zoll && !text.endsWith(u'"'))
        text += u'"';
    QString code;
    fields::SqlCodeOfText(liste, QStringLiteral("DN"), text, code);
    if (!code.isEmpty()) {
        dn = code;
        dncbox->setEditText(text);
        f.Satz().Eingabefehler = false;
        return;
    }
    // Not a listed size: kept as its millimetres, shown in inches.
    if (zoll)
        text.chop(1);
    QString mm = text;
    if (!ScaleNumberText(mm, kZollZuMm)) {
        MeldeNichtLesbar(f, dncbox, blatt);
        return;
    }
    dn = mm;
    dncbox->setEditText(text);
    if (ParseControlValue(dncbox, f) && zoll)
        dncbox->setEditText(dncbox->currentText() + u'"');
}

void PruefeNenndruck(TPositionsfenster& f, QComboBox* pncbox, bool klasse, QWidget* blatt)
{
    QString& pnCode = Dateiwerte(f).pn_v;
    ComboExitRestore(pncbox);
    const QString text = pncbox->currentText();
    if (text.isEmpty()) {
        pnCode.clear();
        f.Satz().Eingabefehler = false;
        return;
    }
    // DIN pressure stages are plain numbers and need no table.
    if (!klasse) {
        if (ParseControlValue(pncbox, f))
            pnCode = pncbox->currentText();
        return;
    }
    QString code;
    fields::SqlCodeOfText(QStringLiteral("PNANSI"), QStringLiteral("PN"), text, code);
    // A rated class the list does not offer (125, 250) keeps its stage.
    if (code.isEmpty())
        if (const int pn = fields::PNDerKlasse(fields::ParseFloatText(text)))
            code = QString::number(pn);
    if (!code.isEmpty()) {
        pnCode = code;
        f.Satz().Eingabefehler = false;
        return;
    }
    QString pn = text;
    // Last fallback: for example, a typed class 900 becomes the PN code 150.
    if (!ScaleNumberText(pn, kClassZuPn)) {
        MeldeNichtLesbar(f, pncbox, blatt);
        return;
    }
    pnCode = pn;
    ParseControlValue(pncbox, f);
}

// The order of the fallbacks decides the result. For example, with zweiRegel a text "Stage II"
// that is not in the code list yields "II", while without it the whole text becomes the code.
QString CodeDesTextes(const char* codeliste, const QString& text, bool zweiRegel)
{
    QString code;
    fields::CodeOfText(QLatin1String(codeliste), text, code);
    if (code.isEmpty())
        code = zweiRegel && text.contains(QStringLiteral("II")) ? QStringLiteral("II") : text;
    return code;
}

bool WechsleListenstandard(QComboBox* standard, QComboBox* wert, QString& code, const QString& tabelle,
                           const QString& spalte, int von, int bis, int alterIndex, QWidget* blatt)
{
    const QStringList eintraege = SortierteListe(tabelle, spalte);
    // An empty value cannot be lost, so no question is asked and only the items change.
    if (wert->currentText().isEmpty()) {
        NeueEintraege(wert, eintraege);
        return true;
    }
    QString text;
    fields::SqlTextOfCode(tabelle, spalte, code, text);
    // The text is set before the refill so that NeueEintraege keeps it and selects the matching
    // item.
    if (!text.isEmpty()) {
        wert->setEditText(text);
        NeueEintraege(wert, eintraege);
        return true;
    }
    const auto antwort = platform::messageDlg(fields::Meldungen(von, bis), platform::MsgKind::Confirmation,
                                              platform::mbYes | platform::mbNo, 0, blatt);
    if (antwort == platform::ModalResult::Yes) {
        wert->setEditText(QString());
        NeueEintraege(wert, eintraege);
        code.clear();
        return true;
    }
    // On No, the value, the code and the items are all left as they were, and only the standard
    // combo is reset.
    standard->setCurrentIndex(alterIndex);
    return false;
}

} // namespace editors
