/*
 * Supplies a test window that is a Qt widget, a position record and a valve window at once, so
 * page code writes captions into the record's tables and resizes and hides child widgets, which
 * tests then look up by object name. kGitter ties each record table to its grid's object name: the
 * constructor builds the grids from it, and Tabelle and GitterEinpassen search it.
 * ReferenzdatenLaden and ReferenzdatenFreigeben bracket a suite and share the identifiers object
 * that KennungenDerSuite holds, which exists only between those two calls.
 */
#pragma once
// A small position window for the valve pages and data sheets: a position
// record whose tables start 4 x 4 with "x" in every cell, named child widgets
// that stand for the window's grids and panels (the view operations act on
// them), the right-hand page control, and caption groups whose entry e reads
// "D<e-1>" / "R<e-1>" (so a caption shows the number the pages cite). Plus
// the reference data the field objects read.

#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/feldprop.h"
#include "positions/position.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "support/kennungen_als_texte.h"
#include "support/referenzdatenbank.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>

namespace valves::testfenster {

// The identifiers standing for the code lists' display texts between
// ReferenzdatenLaden and ReferenzdatenFreigeben.
inline std::optional<testsupport::KennungenAlsTexte>& KennungenDerSuite()
{
    // A function-local static in an inline function, so every file including this header shares
    // one optional; it stays empty until ReferenzdatenLaden fills it.
    static std::optional<testsupport::KennungenAlsTexte> kennungen;
    return kennungen;
}

// Opens the reference database, loads field properties and code lists (the
// identifiers stand for the display texts), and shows text n as "T<n>".
inline void ReferenzdatenLaden()
{
    testsupport::ReferenzdatenbankOeffnen();
    // emplace destroys any object still held from a call without a matching ReferenzdatenFreigeben
    // before it builds the new one.
    KennungenDerSuite().emplace();
    fields::FeldPropLaden();
    // Only the first text source is set; the other two are passed empty.
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, {}, {});
}

// Undoes ReferenzdatenLaden: it clears the text sources, destroys the identifiers object and
// resets the settings folder to an empty path.
inline void ReferenzdatenFreigeben()
{
    fields::SetzeDbTextQuellen({}, {}, {});
    KennungenDerSuite().reset();
    platform::SetSettingsStoreFolder(QString());
}

// The grids of the window by table.
inline constexpr std::pair<positions::Tabelle, const char*> kGitter[] = {
    {positions::Tabelle::Ventil1, "venda1grid"},     {positions::Tabelle::Ventil2, "venda2grid"},
    {positions::Tabelle::Rohr, "rohrdagrid"},        {positions::Tabelle::Antrieb, "antdagrid"},
    {positions::Tabelle::Ergebnis1, "ergebnis1grid"}, {positions::Tabelle::Ergebnis2, "ergebnis2grid"},
    {positions::Tabelle::Ergebnis3, "ergebnis3grid"}, {positions::Tabelle::Ergebnis4, "ergebnis4grid"},
    {positions::Tabelle::Ergebnis5, "ergebnis5grid"},
};

// The QWidget base owns every child created with this as parent, Position supplies the tables
// reached through Tab, and the TVentilFenster overrides below turn the page code's view operations
// into changes on those children.
class Fenster : public QWidget, public positions::Position, public TVentilFenster {
public:
    Fenster()
    {
        // Wide enough for the right page control, which sits at x 400 with a width of 480.
        resize(900, 700);
        // Each grid is a 4 x 4 QTableWidget child named as in kGitter, with a record table of the
        // same size; every cell is filled with "x", so a cleared cell reads empty and an untouched
        // one reads "x". SetzeZelle takes the column before the row.
        for (const auto& [t, name] : kGitter) {
            (new QTableWidget(4, 4, this))->setObjectName(QLatin1String(name));
            positions::Gitter& g = Tab(t);
            g.SetzeGroesse(4, 4);
            for (int z = 0; z < 4; ++z)
                for (int s = 0; s < 4; ++s)
                    g.SetzeZelle(s, z, QStringLiteral("x"));
        }
        for (const char* name : {"antpanel", "ergebnis4panel", "ventil2panel"})
            (new QFrame(this))->setObjectName(QLatin1String(name));
        // Each notebook gets four tabs titled 0 to 3, so the tab indices 1 and 3 used by
        // AntriebsseitenFreigeben exist.
        for (const char* name : {"TabbedNotebook2", "TabbedNotebook3"}) {
            auto* nb = new QTabWidget(this);
            nb->setObjectName(QLatin1String(name));
            for (int i = 0; i < 4; ++i)
                nb->addTab(new QWidget, QString::number(i));
        }
        for (const char* name : {"posedit", "messedit"})
            (new QLineEdit(this))->setObjectName(QLatin1String(name));
        for (const char* name : {"MediumCBox", "zustandcbox", "ventilbauformcbox", "antriebbauformcbox",
                                 "einsatzbercbox"})
            (new QComboBox(this))->setObjectName(QLatin1String(name));
        for (const char* name : {"posnrl", "mediuml", "messnrl", "zustandl", "ventilbauforml", "antriebbauforml",
                                 "einsatzberl"})
            (new QLabel(this))->setObjectName(QLatin1String(name));
        // It stays hidden until RechteSeiteZeigen(true).
        rechteSeite = new QTabWidget(this);
        rechteSeite->setObjectName(QStringLiteral("RechteSeite"));
        rechteSeite->setGeometry(400, 0, 480, 600);
        rechteSeite->hide();
    }
    // The destructor body runs before QWidget's destructor deletes the child widgets.
    ~Fenster() override { Ventil.reset(); } // the columns before their pages

    // findChild searches children recursively and returns nullptr when no child has that name and
    // type, so a wrong name makes the caller dereference null.
    template <class W = QWidget>
    W* Kind(const char* name) const
    {
        return findChild<W*>(QLatin1String(name));
    }
    QTableWidget* Gitter(const char* name) const { return Kind<QTableWidget>(name); }
    // The record's table that the grid `name` shows.
    positions::Gitter& Tabelle(const char* name)
    {
        // Linear search of kGitter; an unknown name throws std::invalid_argument carrying that
        // name, so a mistyped grid name fails loudly instead of yielding some other table.
        for (const auto& [t, n] : kGitter)
            if (QLatin1String(n) == QLatin1String(name))
                return Tab(t);
        throw std::invalid_argument(name);
    }

    // TVentilFenster
    positions::Position& Position() override { return *this; }
    // Returned by reference so the page code can overwrite it; it starts at 7.
    int& BauformIndexWert() override { return bauformIndex; }
    QString KatalogWert() const override { return zellen.Katalog; }
    platform::IniFile* IniObjektWert() const override { return nullptr; }
    void SetzeGrenzGeschwFluessig(double v) override { zellen.GrenzGeschwFluessig = v; }
    // Each part maps to its named child or children. Einsatzbereich and AntriebsergebnisGitter
    // toggle two widgets each; every other part toggles one.
    void TeilZeigen(Fensterteil teil, bool an) override
    {
        switch (teil) {
        case Fensterteil::Einsatzbereich:
            Kind("einsatzbercbox")->setVisible(an);
            Kind("einsatzberl")->setVisible(an);
            break;
        case Fensterteil::Ventil2Sperre: Kind("ventil2panel")->setVisible(an); break;
        case Fensterteil::AntriebSperre: Kind("antpanel")->setVisible(an); break;
        case Fensterteil::Ventil2Gitter: Kind("venda2grid")->setVisible(an); break;
        case Fensterteil::AntriebGitter: Kind("antdagrid")->setVisible(an); break;
        case Fensterteil::AntriebsergebnisGitter:
            Kind("ergebnis4grid")->setVisible(an);
            Kind("ergebnis5grid")->setVisible(an);
            break;
        case Fensterteil::AntriebsergebnisSperre: Kind("ergebnis4panel")->setVisible(an); break;
        case Fensterteil::Datenseiten: Kind("TabbedNotebook2")->setVisible(an); break;
        }
    }
    // Only records the offset. kopfVersatz stays empty until this is called, which lets tests tell
    // an untouched header from one moved by 0.
    void KopfVersetzen(int versatz) override { kopfVersatz = versatz; }
    void ErsteVentilseiteZeigen() override
    {
        // Switches to the first tab only when tab 1 is current; any other current tab is kept.
        if (auto* nb = Kind<QTabWidget>("TabbedNotebook2"); nb->currentIndex() == 1)
            nb->setCurrentIndex(0);
    }
    void AntriebsseitenFreigeben(bool an) override
    {
        // Tabs 1 and 3 of TabbedNotebook2 and tab 3 of TabbedNotebook3 follow the flag together.
        Kind<QTabWidget>("TabbedNotebook2")->setTabEnabled(1, an);
        Kind<QTabWidget>("TabbedNotebook2")->setTabEnabled(3, an);
        Kind<QTabWidget>("TabbedNotebook3")->setTabEnabled(3, an);
    }
    void GitterEinpassen(positions::Tabelle t, int zeilenhoehe) override
    {
        for (const auto& [tab, name] : kGitter)
            if (tab == t) {
                // Height is rows times row height plus 4; for example, 11 rows at 25 give 279.
                // show() undoes an earlier hide of the same grid.
                Gitter(name)->setFixedHeight(Tab(t).Zeilen() * zeilenhoehe + 4);
                Gitter(name)->show();
            }
    }
    // The box is emptied and left with the single given entry selected.
    void AntriebsartAnbieten(const QString& text) override
    {
        auto* box = Kind<QComboBox>("antriebbauformcbox");
        box->clear();
        box->addItem(text);
        box->setCurrentIndex(0);
    }
    void RechteSeiteZeigen(bool an) override { rechteSeite->setVisible(an); }
    Seitenbindung RechteSeiteWidget() override { return rechteSeite; }
    Rechenzellen* ZellenDerPosition() override { return &zellen; }
    QString KegelArtText() const override { return kegelArt; }
    void AntriebsbefehlFreigeben(bool an) override { antriebsbefehl = an; }
    // Entry e reads "D<e-1>", so entry 4 shows "D3".
    QString DatenblattText(int e) const override { return QStringLiteral("D%1").arg(e - 1); }
    QString ErgebnisText(int e) const override { return QStringLiteral("R%1").arg(e - 1); }

    // Set in the constructor; the window owns it as a child.
    QTabWidget* rechteSeite = nullptr;
    Rechenzellen zellen;
    std::optional<int> kopfVersatz; // the header's offset, when moved
    QString kegelArt;
    // The initial value the page code reads and may overwrite through BauformIndexWert.
    int bauformIndex = 7;
    // Starts true. AntriebsbefehlFreigeben overwrites it, so tests can set it beforehand to see
    // which way the page code switched it.
    bool antriebsbefehl = true;
};

} // namespace valves::testfenster
