// The template sheets: where the forms are looked for, what a missing or
// damaged one does, and the built forms filled with a sized position in the
// position's language.
#include "support/druck_fixture.h"

#include "editors/widgets.h"
#include "printing/druck.h"

#include "fields/einheiten.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/emf.h"
#include "platform/settings.h"
#include "sheets/form1.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::TAufnahmeFlaeche;

// Each test gets its own settings folder, a fresh position window and media folders pointed at two
// empty folders under the temporary directory. The media folders are restored in TearDown, so
// later tests see the originals.
class DruckVorlageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::BuildUnitTables();
        platform::SetSettingsStoreFolder(tmp.path() + QStringLiteral("/settings"));
        form = std::make_unique<sheets::TForm1>();
        // The media folders are process-wide, so the current ones are kept here and put back in
        // TearDown.
        vorher = medien::AktuelleMedienOrdner();
        ASSERT_TRUE(QDir().mkpath(vorlagen()));
        ASSERT_TRUE(QDir().mkpath(programm() + QStringLiteral("/vor")));
        // The triple is program folder, template folder and language folder. The program folder's
        // "vor" subfolder holds the shipped forms; the template folder is looked in before it.
        medien::SetzeMedienOrdner({programm(), vorlagen(), programm() + QStringLiteral("/spr")});
        // Language line n reads "Ln": the forms' titles tell them apart.
        fields::Textgruppen g;
        g.Sprache = [](int n) { return QStringLiteral("L%1").arg(n); };
        fields::SetzeTextgruppen(g);
    }
    void TearDown() override
    {
        fields::SetzeTextgruppen({});
        // The record is marked saved before the window is destroyed, so its teardown finds nothing
        // unsaved.
        form->Satz().Gespeichert = true;
        form.reset();
        medien::SetzeMedienOrdner(vorher);
        platform::SetSettingsStoreFolder(QString());
    }
    QString vorlagen() const { return tmp.path() + QStringLiteral("/vorlagen"); }
    QString programm() const { return tmp.path() + QStringLiteral("/programm"); }
    // QFile::copy does not overwrite an existing file, hence the remove first. The ASSERT only
    // returns from this helper, so a failed copy fails the test but lets it run on.
    static void kopiere(const QString& name, const QString& nach)
    {
        QFile::remove(nach);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/") + name, nach));
    }

    QTemporaryDir tmp;
    std::unique_ptr<sheets::TForm1> form;
    medien::MedienOrdner vorher;
};

// The lookup is case-insensitive and prefers the template folder. There, "isablatt.EMF" holds the
// IEC form, so ISABLATT resolving to it proves the template folder won over
// programm()/vor/ISABLATT.emf.
TEST_F(DruckVorlageTest, TemplateFolderFirstThenTheProgramsVorFolderWhateverTheCase)
{
    // IECBLATT only in the program folder; ISABLATT in both, the template
    // folder's one spelt in other case and holding the other form.
    kopiere(QStringLiteral("IECBLATT.emf"), programm() + QStringLiteral("/vor/IECBLATT.emf"));
    kopiere(QStringLiteral("ISABLATT.emf"), programm() + QStringLiteral("/vor/ISABLATT.emf"));
    kopiere(QStringLiteral("IECBLATT.emf"), vorlagen() + QStringLiteral("/isablatt.EMF"));

    EXPECT_TRUE(printing::EmfVorlageVorhanden(QStringLiteral("ISABLATT")));
    EXPECT_TRUE(printing::EmfVorlageVorhanden(QStringLiteral("IECBLATT")));
    EXPECT_FALSE(printing::EmfVorlageVorhanden(QStringLiteral("ANDERES")));
    // A name with path parts is refused even though "vor/../vor/ISABLATT" under the program folder
    // would reach an existing file.
    EXPECT_FALSE(printing::EmfVorlageVorhanden(QStringLiteral("../vor/ISABLATT")));

    TAufnahmeFlaeche isa, iec;
    EXPECT_TRUE(printing::DruckeEmfVorlage(form->Satz(), isa, QStringLiteral("ISABLATT")));
    EXPECT_TRUE(printing::DruckeEmfVorlage(form->Satz(), iec, QStringLiteral("IECBLATT")));
    // Both tests read "L597", the IEC form's first caption; an ISA form from the program folder
    // would have shown another title.
    ASSERT_FALSE(isa.Texte().isEmpty());
    EXPECT_EQ(isa.Texte().first(), QStringLiteral("L597")); // the template folder's file: the IEC form
    EXPECT_EQ(iec.Texte().first(), QStringLiteral("L597"));
    // Played onto the 210 x 282 mm page.
    for (const auto& e : isa.eintraege)
        for (const QPoint& p : e.punkte)
            EXPECT_TRUE(p.x() >= 0 && p.x() <= 2100 && p.y() <= 0 && p.y() >= -2820) << p.x() << "," << p.y();
}

TEST_F(DruckVorlageTest, MissingTemplateDrawsNothing)
{
    // An answerer with no scripted answers records every message; a count of zero shows that a
    // missing form is silent.
    platform::ScriptedAnswerer antworten;
    TAufnahmeFlaeche a;
    EXPECT_FALSE(printing::DruckeEmfVorlage(form->Satz(), a, QStringLiteral("ISABLATT")));
    EXPECT_TRUE(a.eintraege.empty());
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(DruckVorlageTest, DamagedTemplateDrawsNothingAndSaysWhy)
{
    QFile f(vorlagen() + QStringLiteral("/ISABLATT.emf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QFile gut(QStringLiteral(TARVIK_BIN_DIR "/vor/ISABLATT.emf"));
    ASSERT_TRUE(gut.open(QIODevice::ReadOnly));
    // The shipped form less its last 100 bytes makes a damaged file of the right name, found first
    // because it lies in the template folder.
    f.write(gut.readAll().chopped(100));
    f.close();

    platform::ScriptedAnswerer antworten;
    TAufnahmeFlaeche a;
    EXPECT_FALSE(printing::DruckeEmfVorlage(form->Satz(), a, QStringLiteral("ISABLATT")));
    EXPECT_TRUE(a.eintraege.empty());
    // Exactly one error is raised, and it names the file and the reason.
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(antworten.requests()[0].text.contains(QStringLiteral("ISABLATT.emf")));
    EXPECT_TRUE(antworten.requests()[0].text.contains(QStringLiteral("cut short")));
}

// The built forms played onto the page of a sized position.
class GefuellteVorlageTest : public GroessenDruckFixture {
protected:
    // The forms come from the build's binary folder with no template folder. A fixed print date
    // makes the date field "03.04.2025" checkable.
    void SetUp() override
    {
        GroessenDruckFixture::SetUp();
        vorher = medien::AktuelleMedienOrdner();
        const QString bin = QStringLiteral(TARVIK_BIN_DIR);
        medien::SetzeMedienOrdner({bin, QString(), bin + QStringLiteral("/spr")});
        printing::SetzeDruckDatum([] { return QStringLiteral("03.04.2025"); });
    }
    void TearDown() override
    {
        medien::SetzeMedienOrdner(vorher);
        GroessenDruckFixture::TearDown();
    }
    // Collects the text entries whose text equals `text` exactly, in recording order; the returned
    // pointers stay valid only while `a` is unchanged.
    static std::vector<const TAufnahmeFlaeche::Eintrag*> Texte(const TAufnahmeFlaeche& a, const QString& text)
    {
        std::vector<const TAufnahmeFlaeche::Eintrag*> e;
        for (const auto& x : a.eintraege)
            if (x.art == TAufnahmeFlaeche::Art::Text && x.text == text)
                e.push_back(&x);
        return e;
    }
    // The texts on the line of the caption `label`, right of it, left to
    // right (the first line with that caption).
    static QStringList RechtsVon(const TAufnahmeFlaeche& a, const QString& label)
    {
        // A missing caption yields a marker string instead of an empty list, so the failure
        // message names it rather than matching an empty expectation.
        const auto l = Texte(a, label);
        if (l.empty())
            return {QStringLiteral("<no caption \"%1\">").arg(label)};
        const QPoint p = l.front()->punkte[0];
        std::vector<const TAufnahmeFlaeche::Eintrag*> rechts;
        // Same line means an identical y of the first point. For example, caption "Dichte" at
        // (300,-900) collects "[kg/m³]" at (900,-900) and two values further right, but nothing at
        // y -901 and no blank filler texts.
        for (const auto& x : a.eintraege)
            if (x.art == TAufnahmeFlaeche::Art::Text && x.punkte[0].y() == p.y() && x.punkte[0].x() > p.x()
                && !x.text.trimmed().isEmpty())
                rechts.push_back(&x);
        std::sort(rechts.begin(), rechts.end(), [](auto* l, auto* r) { return l->punkte[0].x() < r->punkte[0].x(); });
        QStringList t;
        for (auto* x : rechts)
            t << x->text;
        return t;
    }
    medien::MedienOrdner vorher;
};

TEST_F(GefuellteVorlageTest, FormsCarryTheSizedPositionsValuesUnderTheLanguagesCaptions)
{
    Dimensioniere(0, "Wasser", 0, "KORDAN", {10, 10, 5}, {14, 12, 3});
    const editors::TGitter* p = form->prodagrid;
    const editors::TGitter* e1 = form->ergebnis1grid;
    // A row's expectation is the unit followed by the grid's columns 1 and 2 of row r, the two
    // cases as the program shows them.
    auto faelle = [](const editors::TGitter* g, int r, const QString& einheit) {
        return QStringList{einheit, editors::Zelle(g, 1, r), editors::Zelle(g, 2, r)};
    };
    struct Zeile {
        QString label;
        QStringList rechts; // unit and values, left to right
    };
    const std::vector<Zeile> zeilen = {
        {"Projekt:", {"PR-88"}},
        {"Kunde", {"Stadtwerke Nord"}},
        {"Angebots-Nr.", {"A-2024-17"}},
        {"Pos.-Nr.", {"10.2"}},
        {"Messstellen-Nr.", {"FV-4711"}},
        {"Durchfluss", faelle(p, 1, "[m³/h]")},
        {"Eingangsdruck p1", faelle(p, 2, "[bar(a)]")},
        {"Ausgangsdruck p2", faelle(p, 3, "[bar(a)]")},
        {"Eintrittstemperatur t1", faelle(p, 4, "[°C]")},
        {"Dichte", faelle(form->meddagrid, 1, "[kg/m³]")},
        {"Kv erforderlich", faelle(e1, 0, "Kv")},
        {"Austrittsgeschwindigkeit", faelle(e1, 2, "[m/s]")},
        {"Fall 1", {"Fall 2", "Fall 3"}},
        {"Datum:", {"Bearbeitet von"}},
        {"03.04.2025", {"J. Weber"}},
    };
    for (const char* name : {"ISABLATT", "IECBLATT"}) {
        SCOPED_TRACE(name);
        TAufnahmeFlaeche a;
        ASSERT_TRUE(printing::DruckeEmfVorlage(form->Satz(), a, QLatin1String(name)));
        // The title is the name the print dialog gives the form.
        EXPECT_EQ(a.Texte().first().toStdString(),
                  QLatin1String(name) == QLatin1String("ISABLATT") ? "ISA-Datenblatt" : "DIN-IEC-Datenblatt");
        // Each caption must be followed, on its line, by exactly the expected texts in order.
        // Joining with " | " makes a mismatch readable in one string.
        for (const Zeile& z : zeilen)
            EXPECT_EQ(RechtsVon(a, z.label).join(" | ").toStdString(), z.rechts.join(" | ").toStdString())
                << z.label.toStdString();
        // Gas rows stay empty for a liquid; no key and no English caption is left.
        EXPECT_EQ(RechtsVon(a, "Realgasfaktor Z").join(" | ").toStdString(), "");
        // The filled page as a picture for the reviewer.
        QImage bild(1050, 1410, QImage::Format_RGB32);
        // 1050 x 1410 pixels is the 2100 x 2820 page at the 0.5 scale given to the painter surface
        // below.
        bild.fill(Qt::white);
        {
            QPainter maler(&bild);
            maler.setRenderHint(QPainter::Antialiasing);
            platform::TMalerFlaeche f(maler, 0.5, 0.5);
            a.AbspielenAuf(f);
        }
        const QString artefakte = QStringLiteral(TARVIK_BINARY_DIR "/test-artifacts/vorlagen");
        ASSERT_TRUE(QDir().mkpath(artefakte));
        EXPECT_TRUE(bild.save(artefakte + QStringLiteral("/%1.png").arg(QLatin1String(name))));

        const QStringList englisch{"Case 1", "Unit", "Flow rate", "Inlet pressure", "Date", "Item / tag number",
                                   "Fluid", "Actuator", "CONTROL VALVE SPECIFICATION", "CONTROL VALVE DATA SHEET"};
        // No text may still be an unfilled "{…}" key or one of the forms' English captions in this
        // German run.
        for (const QString& t : a.Texte()) {
            EXPECT_FALSE(t.contains(u'{')) << t.toStdString();
            EXPECT_FALSE(englisch.contains(t)) << t.toStdString();
        }
    }

    // The same forms in an English run.
    Sprache(QStringLiteral("Tarv2e1.spr"));
    TAufnahmeFlaeche a;
    ASSERT_TRUE(printing::DruckeEmfVorlage(form->Satz(), a, QStringLiteral("IECBLATT")));
    EXPECT_EQ(RechtsVon(a, "Flow").join(" | ").toStdString(), faelle(p, 1, "[m³/h]").join(" | ").toStdString());
    EXPECT_EQ(RechtsVon(a, "Tag no.").join(" | ").toStdString(), "FV-4711");
}

// Every key of the built forms is one the sheet fills, and every caption
// key names a line that both language files give.
TEST_F(GefuellteVorlageTest, EveryKeyOfTheBuiltFormsIsFilled)
{
    Dimensioniere(2, "Luft", 2, "VDMA 89", {500, 6, 4}, {700, 8, 3});
    for (const char* datei : {"Tarv2de.spr", "Tarv2e1.spr"}) {
        Sprache(QLatin1String(datei));
        for (const char* name : {"ISABLATT.emf", "IECBLATT.emf"}) {
            SCOPED_TRACE(std::string(datei) + " " + name);
            const std::optional<platform::TEmf> emf =
                platform::EmfLadeDatei(QStringLiteral(TARVIK_BIN_DIR "/vor/") + QLatin1String(name));
            ASSERT_TRUE(emf);
            QStringList texte;
            // The raw form is played onto the page rectangle to list its texts before any filling;
            // `ersatz` then gives one replacement per text, in the same order.
            platform::PlayEmfText(nullptr, &*emf, QRect(QPoint(0, 0), QPoint(2100, -2820)), &texte, nullptr, nullptr);
            const QStringList ersatz = printing::EmfVorlagenErsatz(form->Satz(), texte);
            ASSERT_EQ(ersatz.size(), texte.size());
            int schluessel = 0;
            for (qsizetype i = 0; i < texte.size(); ++i) {
                const QString& t = texte[i];
                bool zahl = false;
                // Purely numeric texts are the forms' line numbers and are not keys.
                t.toInt(&zahl);
                if (zahl)
                    continue; // the line numbers
                // A form has no words of its own: everything else is a key.
                ASSERT_TRUE(t.startsWith(u'{') && t.endsWith(u'}')) << t.toStdString();
                ++schluessel;
                EXPECT_FALSE(ersatz[i].isEmpty()) << t.toStdString() << " is not filled";
                // Keys starting "{L" are captions taken from a language line, so their text must
                // not be blank in either language file.
                if (t.startsWith(QLatin1String("{L"))) {
                    EXPECT_FALSE(ersatz[i].trimmed().isEmpty()) << t.toStdString() << " has no text";
                }
            }
            // More than 60 keys per form guards against a form that plays few or no texts and
            // would pass the loop trivially.
            EXPECT_GT(schluessel, 60);
        }
    }
}

} // namespace
