// The component column on its page: its cells and the key that opens the
// editor.
#include "valves/katalogventil.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTabWidget>
#include <QTableWidget>
#include <qdrawutil.h>

namespace valves {

void TSpalteAC::ZelleZeichnen(QPainter& painter, int spalte, int zeile, const QRect& rect, bool ausgewaehlt)
{
    QTableWidget* g = Tabelle();
    if (!g)
        return;
    // The caption column is the grid's fixed column.
    const bool fest = spalte == 0;
    const QPalette& pal = g->palette();
    ZellGrundMalen(painter, pal, rect, ausgewaehlt, fest);
    const QString text = ZellText(spalte, zeile);
    painter.setFont(ZellSchrift(g->font(), text, rect.width()));
    painter.drawText(rect.left() + 2, rect.top() + 2 + QFontMetrics(painter.font()).ascent(), text);
    if (fest)
        qDrawShadePanel(&painter, rect, pal, false, 1);
}

void TSpalteAC::TasteGedrueckt(const QString& zeichen)
{
    QWidget* ziel = ventil_.Fenster().KatalogEditorOeffnen(*this);
    if (ziel && !zeichen.isEmpty())
        QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, zeichen));
}

} // namespace valves
