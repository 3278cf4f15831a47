#pragma once
// The take-over of a chosen grid valve on a record without a window: a copy
// of the built reference database for each test, whose tables it may
// rewrite, the built
// ratings of the body materials, texts that name their number ("T1117",
// "M241 ", "A30"), code-list texts "t:" + identifier, and a standard valve
// of the free catalog whose tables are laid out as in a window.

#include "support/nummerierte_textgruppen.h"
#include "support/wasserventil.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/position.h"
#include "valves/drucktemp.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace testsupport {

class AuswahlTest : public ::testing::Test {
protected:
    static void TearDownTestSuite()
    {
        // The next part of the test program opens the built database again.
        fields::ZugriffDAOEnde();
        platform::SetSettingsStoreFolder(QString());
    }

    void SetUp() override
    {
        // A fresh copy of the built database for every test.
        ASSERT_TRUE(ordner_.isValid());
        const QString kopie = ordner_.filePath("db1.mdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"), kopie)) << "reference database not built";
        QFile::setPermissions(kopie, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        platform::SetSettingsStoreFolder(ordner_.filePath("config"));
        fields::ZugriffDAOEnde();
        fields::ZugriffDAOStart();
        {
            platform::ScriptedAnswerer keineBoxen;
            fields::DatenbankOeffnen(kopie);
        }
        ASSERT_TRUE(fields::Referenzdatenbank);
        // A scratch copy: no need to wait for the disk on every change.
        ausfuehren(QStringLiteral("PRAGMA synchronous = OFF"));
        fields::NIdentsLaden();
        valves::LadeDruckTempTabellen(QStringLiteral(TARVIK_BIN_DIR));
        codelisten_ = fields::Codelisten;
        kategorien_ = fields::Optionen().Kategoriemodus;
        fields::Optionen().Kategoriemodus.fill(0);
        NummerierteUmgebung(ordner_.filePath("config"));
        Codelistentexte();
        NeuePosition();
    }
    void TearDown() override
    {
        pos.reset();
        fields::Codelisten = codelisten_;
        fields::Optionen().Kategoriemodus = kategorien_;
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        fields::ZugriffDAOEnde();
    }

public:
    // Every code list shows "t:" + identifier.
    static void Codelistentexte()
    {
        for (std::size_t i = 0; i < fields::Codelisten.Kennungen.size(); ++i) {
            QStringList texte;
            for (const QString& k : fields::Codelisten.Kennungen[i])
                texte << QStringLiteral("t:") + k;
            fields::Codelisten.Texte[i] = texte;
        }
    }

    // A standard valve of the free catalog, its tables laid out, no case,
    // every take-over mode "never".
    void NeuePosition(const char* bauart = "STD")
    {
        pos = std::make_unique<valves::TVentilPosition>();
        pos->Katalog = QStringLiteral("Frei");
        pos->Ventilbauart = QLatin1String(bauart);
        pos->Sicherheitsfaktor = 1.0;
        pos->VentilGridsBeschriften();
        pos->CaptionPipeGrid();
        pos->Uebernahmemodi.fill(0);
    }

    // Operating case c: inlet temperature in degC and pressure in bar(a).
    void Betriebsfall(int c, double t1, double p1)
    {
        positions::SetzeZelle(pos->Tab(positions::Tabelle::Prozess), c, 2, fields::FloatToDisplayText(p1));
        positions::SetzeZelle(pos->Tab(positions::Tabelle::Prozess), c, 4, fields::FloatToDisplayText(t1));
        pos->t1[c] = t1;
        pos->p1[c] = p1;
        pos->t1_ui = 0;
        pos->p1_ui = 0;
    }

    // The water globe valve of the actuator tests (tests/support/wasserventil.h).
    void WasserDurchgangsventil() { testsupport::WasserDurchgangsventil(*pos); }

    // Replaces the rows of a table of the database copy.
    static void Tabellenzeilen(const char* name, const std::vector<QString>& zeilen)
    {
        ausfuehren(QStringLiteral("DELETE FROM ") + QLatin1String(name));
        for (const QString& z : zeilen)
            ausfuehren(QStringLiteral("INSERT INTO ") + QLatin1String(name) + QStringLiteral(" VALUES (") + z + u')');
    }
    static void ausfuehren(const QString& sql) { fields::Referenzdatenbank->Execute(sql, platform::DAOEmptyParam); }

    QString Zelle(positions::Tabelle t, int zeile) const { return positions::Zelle(pos->Tab(t), 1, zeile); }
    void SetzeZelle(positions::Tabelle t, int zeile, const QString& text)
    {
        positions::SetzeZelle(pos->Tab(t), 1, zeile, text);
    }

    std::unique_ptr<valves::TVentilPosition> pos;
    // Every box is answered OK unless a test scripts its own.
    platform::ScriptedAnswerer boxen{{}, platform::ModalResult::OK};

private:
    QTemporaryDir ordner_;
    fields::TCodelisten codelisten_;
    std::array<int, 5> kategorien_{};
};

} // namespace testsupport
