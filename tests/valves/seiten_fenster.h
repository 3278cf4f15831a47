#pragma once
// A small position window for the valve pages and data sheets: the named
// child widgets the valve family addresses, the right-hand page control,
// the calculation cells, and caption groups whose entry e reads "D<e-1>" /
// "R<e-1>" (so a caption shows the number the pages cite). Plus the
// reference data the field objects read.

#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/feldprop.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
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

namespace valves::testfenster {

// Opens the reference database, loads field properties and code lists (the
// identifiers stand for the display texts), and shows text n as "T<n>".
inline void ReferenzdatenLaden()
{
    testsupport::ReferenzdatenbankOeffnen();
    for (std::size_t i = 0; i < fields::Codelisten.Texte.size() && i < fields::Codelisten.Kennungen.size(); ++i)
        fields::Codelisten.Texte[i] = fields::Codelisten.Kennungen[i];
    fields::FeldPropLaden();
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, {}, {});
}

inline void ReferenzdatenFreigeben()
{
    fields::SetzeDbTextQuellen({}, {}, {});
    fields::SetSettingsStoreFolder(QString());
}

class Fenster : public QWidget, public fields::TPositionsModell, public TVentilFenster {
public:
    Fenster()
    {
        resize(900, 700);
        for (const char* name : {"venda1grid", "venda2grid", "rohrdagrid", "antdagrid", "ergebnis1grid",
                                 "ergebnis2grid", "ergebnis3grid", "ergebnis4grid", "ergebnis5grid"}) {
            auto* g = new QTableWidget(4, 4, this);
            g->setObjectName(QLatin1String(name));
            for (int z = 0; z < 4; ++z)
                for (int s = 0; s < 4; ++s)
                    g->setItem(z, s, new QTableWidgetItem(QStringLiteral("x")));
        }
        for (const char* name : {"antpanel", "ergebnis4panel", "ventil2panel"})
            (new QFrame(this))->setObjectName(QLatin1String(name));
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
        rechteSeite = new QTabWidget(this);
        rechteSeite->setObjectName(QStringLiteral("RechteSeite"));
        rechteSeite->setGeometry(400, 0, 480, 600);
        rechteSeite->hide();
    }
    ~Fenster() override { Ventil.reset(); } // the columns before their pages

    template <class W = QWidget>
    W* Kind(const char* name) const
    {
        return findChild<W*>(QLatin1String(name));
    }
    QTableWidget* Gitter(const char* name) const { return Kind<QTableWidget>(name); }

    // TVentilFenster
    fields::TPositionsModell& Position() override { return *this; }
    QString BauformComboText() const override { return {}; }
    int BauformComboEintrag() const override { return -1; }
    int& BauformIndexWert() override { return bauformIndex; }
    QString KatalogWert() const override { return zellen.Katalog; }
    platform::IniFile* IniObjektWert() const override { return nullptr; }
    void SetzeGrenzGeschwFluessig(double v) override { zellen.GrenzGeschwFluessig = v; }
    QWidget* FensterWidget() override { return this; }
    QTabWidget* RechteSeiteWidget() override { return rechteSeite; }
    Rechenzellen* ZellenDerPosition() override { return &zellen; }
    QString KegelArtText() const override { return kegelArt; }
    void AntriebsbefehlFreigeben(bool an) override { antriebsbefehl = an; }
    QString DatenblattText(int e) const override { return QStringLiteral("D%1").arg(e - 1); }
    QString ErgebnisText(int e) const override { return QStringLiteral("R%1").arg(e - 1); }

    QTabWidget* rechteSeite = nullptr;
    Rechenzellen zellen;
    QString kegelArt;
    int bauformIndex = 7;
    bool antriebsbefehl = true;
};

} // namespace valves::testfenster
