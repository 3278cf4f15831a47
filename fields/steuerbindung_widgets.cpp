// Bindings of fields to widgets: edits, combo boxes, labels and grid cells.
#include "fields/felder.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>
#include <QVariant>

namespace fields {

namespace {

constexpr const char* kTagEigenschaft = "Tag";
constexpr int kTagRolle = Qt::UserRole + 1;

// Swallows Backspace in a drop-down list and clears its selection.
class TasteLoeschenFilter : public QObject {
public:
    static TasteLoeschenFilter* instanz()
    {
        static auto* filter = new TasteLoeschenFilter;
        return filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
            if (auto* box = qobject_cast<QComboBox*>(watched)) {
                box->setCurrentIndex(-1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QTableWidget* gitterVon(const Steuerbindung& b)
{
    return b.zeile() >= 0 ? qobject_cast<QTableWidget*>(b.objekt()) : nullptr;
}

class WidgetZugriff final : public SteuerZugriff {
public:
    QString text(const Steuerbindung& b) const override
    {
        QObject* w = b.objekt();
        if (b.zeile() >= 0) {
            QTableWidget* grid = gitterVon(b);
            const QTableWidgetItem* item = grid ? grid->item(b.zeile(), b.spalte()) : nullptr;
            return item ? item->text() : QString();
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        if (auto* box = qobject_cast<QComboBox*>(w))
            return box->currentText();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        return {};
    }

    void setText(const Steuerbindung& b, const QString& text) const override
    {
        QObject* w = b.objekt();
        if (b.zeile() >= 0) {
            QTableWidget* grid = gitterVon(b);
            if (!grid)
                return;
            if (QTableWidgetItem* item = grid->item(b.zeile(), b.spalte()))
                item->setText(text);
            else
                grid->setItem(b.zeile(), b.spalte(), new QTableWidgetItem(text));
            return;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(text);
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            // An editable box shows any text; a drop-down list selects the
            // entry of that text or nothing.
            if (box->isEditable())
                box->setEditText(text);
            else
                box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(text);
        }
    }

    int tag(const Steuerbindung& b) const override
    {
        if (b.zeile() >= 0) {
            QTableWidget* grid = gitterVon(b);
            const QTableWidgetItem* item = grid ? grid->item(b.zeile(), b.spalte()) : nullptr;
            return item ? item->data(kTagRolle).toInt() : 0;
        }
        return b.objekt()->property(kTagEigenschaft).toInt();
    }

    void setTag(const Steuerbindung& b, int tag) const override
    {
        if (b.zeile() >= 0) {
            QTableWidget* grid = gitterVon(b);
            if (!grid)
                return;
            QTableWidgetItem* item = grid->item(b.zeile(), b.spalte());
            if (!item) {
                item = new QTableWidgetItem;
                grid->setItem(b.zeile(), b.spalte(), item);
            }
            item->setData(kTagRolle, tag);
            return;
        }
        b.objekt()->setProperty(kTagEigenschaft, tag);
    }

    bool hasFocus(const Steuerbindung& b) const override
    {
        if (b.zeile() >= 0) {
            QTableWidget* grid = gitterVon(b);
            return grid && grid->hasFocus() && grid->currentRow() == b.zeile() && grid->currentColumn() == b.spalte();
        }
        auto* w = qobject_cast<QWidget*>(b.objekt());
        return w && w->hasFocus();
    }

    bool istListe(const Steuerbindung& b) const override { return b.combo() != nullptr; }

    int gewaehlterEintrag(const Steuerbindung& b) const override
    {
        QComboBox* box = b.combo();
        return box ? box->currentIndex() : -1;
    }

    int eintragMitText(const Steuerbindung& b, const QString& text) const override
    {
        QComboBox* box = b.combo();
        return box ? box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
    }

    void listeFuellen(const Steuerbindung& b, const QStringList& eintraege, int gewaehlt) const override
    {
        QComboBox* box = b.combo();
        if (!box)
            return;
        const QSignalBlocker sperre(box);
        box->clear();
        box->addItems(eintraege);
        if (gewaehlt != Steuerbindung::kAuswahlLassen)
            box->setCurrentIndex(gewaehlt);
    }

    void listeLeeren(const Steuerbindung& b) const override
    {
        if (QComboBox* box = b.combo())
            box->clear();
    }

    void setzeBearbeitbar(const Steuerbindung& b, bool bearbeitbar) const override
    {
        if (QComboBox* box = b.combo())
            box->setEditable(bearbeitbar);
    }

    void setzeLoeschtaste(const Steuerbindung& b, bool an) const override
    {
        QComboBox* box = b.combo();
        if (!box)
            return;
        if (an)
            box->installEventFilter(TasteLoeschenFilter::instanz());
        else
            box->removeEventFilter(TasteLoeschenFilter::instanz());
    }

    void farbeZuruecksetzen(const Steuerbindung& b) const override
    {
        if (QWidget* w = b.widget()) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Base, Qt::white);
            pal.setColor(QPalette::Text, QApplication::palette().color(QPalette::WindowText));
            w->setPalette(pal);
        }
    }

    void schutzmarkeNeuZeichnen(const Steuerbindung& b) const override
    {
        QWidget* w = b.widget();
        if (w && w->parentWidget())
            w->parentWidget()->update(QRect(w->x() - 12, w->y() + 1, 8, 8));
    }

    void gitterNeuZeichnen(QObject* gitter) const override
    {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(gitter))
            area->viewport()->update();
        else if (auto* w = qobject_cast<QWidget*>(gitter))
            w->update();
    }
};

void zugriffInstallieren()
{
    static const WidgetZugriff zugriff;
    if (!Steuerzugriff())
        SetzeSteuerzugriff(&zugriff);
}

} // namespace

Steuerbindung::Steuerbindung(QWidget* control)
    : objekt_(control)
{
    zugriffInstallieren();
}

Steuerbindung::Steuerbindung(QTableWidget* grid, int row, int column)
    : objekt_(grid)
    , row_(row)
    , column_(column)
{
    zugriffInstallieren();
}

QWidget* Steuerbindung::widget() const
{
    return qobject_cast<QWidget*>(objekt_.data());
}

QComboBox* Steuerbindung::combo() const
{
    return row_ < 0 ? qobject_cast<QComboBox*>(objekt_.data()) : nullptr;
}

} // namespace fields
