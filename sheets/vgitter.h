#pragma once
// The grid of a project's table view: a view row per table row, a column per
// view column of a positions::TProjektAnsicht. The first view column stays
// in place while the others scroll; the row header marks the current row
// (">") and a row that cannot be shown ("?"). What a user edits is marked on
// the cell (kBearbeitetRolle) and goes into the table through the view, row
// by row; then the row is shown again from the table. A press on a column
// header selects the column, one on the corner every cell (a second one
// lets Copy take the captions too); a right click opens the menu the place
// and the selection call for.

#include <QTableView>

#include <functional>
#include <optional>
#include <vector>
#include <utility>

class QStandardItemModel;

namespace positions {
class TProjektAnsicht;
struct Auswahl;
struct Zelleintrag;
} // namespace positions

namespace sheets {

class VGitter : public QTableView {
    Q_OBJECT
public:
    // Item data of a cell the user changed and the table has not yet taken.
    static constexpr int kBearbeitetRolle = Qt::UserRole + 1;

    explicit VGitter(QWidget* parent = nullptr);
    ~VGitter() override;

    // Shows every row of `ansicht` (which must outlive the grid); `aktuell`
    // is the current view row, -1 none.
    void Zeigen(positions::TProjektAnsicht* ansicht, int aktuell);
    // Shows view row `zeile` again from the table.
    void ZeileZeigen(int zeile);
    void SetzeAktuelleZeile(int zeile);
    int AktuelleZeile() const { return aktuell_; }

    QString Text(int zeile, int spalte) const;
    bool Bearbeitet(int zeile, int spalte) const;
    // The grid that stays in place over the first column.
    QTableView* Festspalte() const { return fest_; }

    // Takes the edited cells of view row `zeile` into the table and shows
    // the row again.
    void InsTabelle(int zeile);
    void Kopieren();
    void Einfuegen();
    void Auffuellen();
    // Sorts the table's rows by the shown texts of view column `spalte`.
    void Sortieren(int spalte, bool numerisch);
    // Closes an open cell editor; what it holds goes into the table.
    void EditorSchliessen();
    // The chooser over view column `spalte`: its shown texts sorted; the
    // text chosen makes its row the current one (ZeileGewaehlt).
    void Suchen(int spalte);
    // The first and the last view row with a selected cell; nullopt when
    // nothing is selected.
    std::optional<std::pair<int, int>> AusgewaehlteZeilen() const;

    // Whether an edit may keep the row's valve and actuator results.
    bool DirektSchreiben = false;
    // The input box (title, prompt, default); nullopt when cancelled. A
    // program sets its own; the default is the toolkit's.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> Eingabe;

signals:
    // The user chose a cell of another view row.
    void ZeileGewaehlt(int zeile);
    // The table took edits of view row `zeile`.
    void ZeileGeaendert(int zeile);
    // Sorting put the table's rows into a new order.
    void ZeilenUmgeordnet();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;

private:
    positions::Auswahl auswahl() const;
    bool nurLesen(int spalte) const;
    void zelleGeaendert(int zeile, int spalte);
    std::vector<bool> gesperrteSpalten() const;
    // Writes what a paste or fill gives into the cells and the table.
    void eintragen(const std::vector<positions::Zelleintrag>& eintraege);
    void festspalteEinpassen();
    void markierungen();
    void spaltenBis(int spalte);
    void eckeGedrueckt();
    bool alleGewaehlt() const;

    positions::TProjektAnsicht* ansicht_ = nullptr;
    QStandardItemModel* modell_;
    QTableView* fest_;
    int aktuell_ = -1;
    bool laden_ = false;
    // The column a press on a header started at; -1 none.
    int anker_ = -1;
    // A second press on the corner: Copy takes the captions too.
    bool mitUeberschrift_ = false;
    // A cell editor's text is going into the table: what that runs (the
    // window's row read, the main window asking for the active window)
    // must not end the editor a second time (EditorSchliessen).
    bool uebernimmt_ = false;
};

} // namespace sheets
