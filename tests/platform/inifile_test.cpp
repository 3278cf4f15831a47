#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::IniFile;
using platform::IniFileError;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray readBytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST(IniFileMemory, LookupRules)
{
    IniFile ini;
    ini.SetText(QStringLiteral("[Eigenschaften]\n"
                               "Datenübernahme=1\n"
                               "Einheit=SI\n"
                               "einheit=US\n"
                               "Leer=\n"
                               "Menue1 =DE\n"
                               "Menue10=FR\n"
                               "[EIGENSCHAFTEN]\n"
                               "Zweite=x\n"));
    // Case-insensitive beyond ASCII; the first of two equal keys wins; of
    // two equal sections the first is searched.
    EXPECT_EQ(ini.ReadString("eigenschaften", "DATENÜBERNAHME", "-"), "1");
    EXPECT_EQ(ini.ReadString("Eigenschaften", "EINHEIT", "-"), "SI");
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Zweite", "-"), "-");
    // Missing gives the default, empty stays empty.
    EXPECT_EQ(ini.ReadString("Eigenschaften", "fehlt", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("fehlt", "Einheit", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Leer", "dflt"), "");
    // Names are kept as written: the blank belongs to the key.
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Menue1 ", "-"), "DE");
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Menue10", "-"), "FR");
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Menue1", "-"), "-");

    // A write updates the first of the two equal keys only.
    ini.WriteString("EIGENSCHAFTEN", "EINHEIT", "US2");
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Einheit", "-"), "US2");
    EXPECT_TRUE(ini.Text().contains("Einheit=US2\r\neinheit=US\r\n"));
}

TEST(IniFileMemory, TrimOptionDropsBlanksAroundNamesAndValues)
{
    IniFile ini;
    ini.SetText(QStringLiteral("[ Process ]\n"
                               "q_1 = 5 \n"
                               "\tp1_1\t=\t2,5\t\n"
                               "Menue1 =DE\n"
                               "Leer = \n"
                               "Text=a  b\n"
                               "Cr=\r A\rB \r\r\n"
                               "Lang=abcdefgh\rijkl  \r\n"));
    struct Fall {
        const char* section;
        const char* key;
        const char* ohne; // option off
        const char* mit;  // option on
    };
    const Fall faelle[] = {
        {"process", "q_1", "-", "5"},         {" Process ", "q_1 ", " 5 ", "5"},
        {"process", "p1_1", "-", "2,5"},      {"Process", "Menue1", "-", "DE"},
        {"Process", "Menue1 ", "-", "DE"},    {"Process", "Leer", "-", ""},
        {"Process", "Text", "-", "a  b"}, // blanks inside stay
        // A lone CR reads as the blank a writer makes of it.
        {"Process", "Cr", "-", "A B"},
        {"Process", "Lang", "-", "abcdefgh ijkl"},
    };
    for (const Fall& f : faelle) {
        ini.SetTrimBlanks(false);
        EXPECT_EQ(ini.ReadString(f.section, f.key, "-"), QString::fromUtf8(f.ohne)) << f.section << "|" << f.key;
        ini.SetTrimBlanks(true);
        EXPECT_EQ(ini.ReadString(f.section, f.key, "-"), QString::fromUtf8(f.mit)) << f.section << "|" << f.key;
    }
    // The integer reader goes through the trimmed value; the text is kept.
    EXPECT_EQ(ini.ReadInteger("process", "q_1", -1), 5);
    EXPECT_TRUE(ini.Text().contains("q_1 = 5 \r\n"));
}

TEST(IniFileMemory, LayoutIsKeptOnWrite)
{
    IniFile ini;
    ini.SetText(QStringLiteral("; comment before\r\n"
                               "[a]\r\n"
                               "x=1\r\n"
                               "; note\r\n"
                               "\r\n"
                               "[b]\r\n"
                               "y=2\r\n"));
    ini.WriteString("a", "x", "10");
    ini.WriteString("a", "z", "3");
    ini.WriteString("c", "w", "4");
    ini.WriteString("c", "Menue1 ", "DE");
    EXPECT_EQ(ini.Text(), QStringLiteral("; comment before\r\n"
                                         "[a]\r\n"
                                         "x=10\r\n"
                                         "; note\r\n"
                                         "z=3\r\n"
                                         "\r\n"
                                         "[b]\r\n"
                                         "y=2\r\n"
                                         "\r\n"
                                         "[c]\r\n"
                                         "w=4\r\n"
                                         "Menue1 =DE\r\n"));
}

TEST(IniFileMemory, LineBreaksCannotAddEntries)
{
    IniFile ini;
    ini.WriteString("a", "k", "x\r\n[b]\r\ny=1");
    ini.WriteString("a", "j\nk", "v");
    IniFile again;
    again.SetText(ini.Text());
    EXPECT_EQ(again.ReadSections(), QStringList{"a"});
    EXPECT_EQ(again.ReadString("a", "k", "-"), "x  [b]  y=1");
    EXPECT_EQ(again.ReadString("a", "j k", "-"), "v");
}

TEST(IniFileMemory, LoneCarriageReturnsInNamesAreBlanks)
{
    // Found by fuzzing: a key holding a CR could be listed but not looked
    // up, and listing its value read through a null entry.
    IniFile ini;
    ini.SetText(QString::fromLatin1(QByteArray("[a]\nk\r=1\n")));
    EXPECT_EQ(ini.ReadSectionValues("a"), QStringList{"k =1"});
    EXPECT_EQ(ini.ReadString("a", "k\r", "-"), "1");
    EXPECT_EQ(ini.ReadString("a", "k ", "-"), "1");
    // wherever the CR stands in a key
    ini.SetText(QString::fromLatin1(QByteArray("[a]\nlonger_na\rme=1\n\rlead=2\n")));
    EXPECT_EQ(ini.ReadSectionValues("a"), (QStringList{"longer_na me=1", " lead=2"}));

    ini.SetText(QStringLiteral("[s\rt]\nx=a\rb\n"));
    EXPECT_EQ(ini.ReadSections(), QStringList{"s t"});
    EXPECT_EQ(ini.ReadSectionValues("s\rt"), QStringList{"x=a\rb"});
    EXPECT_TRUE(ini.SectionExists("s t"));
}

TEST(IniFileMemory, IntegersAndBooleans)
{
    struct Case {
        const char* text;
        int expected; // default is -99
    };
    const Case cases[] = {
        {"12", 12},          {"  12", 12},        {"+7", 7},           {"-7", -7},
        {"0x1F", 31},        {"0X1f", 31},        {"$ff", 255},        {"-$10", -16},
        {"$FFFFFFFF", -1},   {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"2147483648", -99}, {"$100000000", -99}, {"12 ", -99},        {"1.5", -99},
        {"", -99},           {"abc", -99},        {"0x", -99},         {"-", -99},
        // A bare x is a hexadecimal prefix as well, also after a sign.
        {"x1F", 31},         {" X10", 16},        {"-x10", -16},       {"x", -99},
        {"xg", -99},
    };
    IniFile ini;
    for (const Case& c : cases) {
        ini.WriteString("n", "v", QString::fromLatin1(c.text));
        EXPECT_EQ(ini.ReadInteger("n", "v", -99), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(ini.ReadInteger("n", "missing", 5), 5);

    ini.WriteString("b", "two", "2");
    ini.WriteString("b", "zero", "0");
    ini.WriteString("b", "text", "true");
    EXPECT_TRUE(ini.ReadBool("b", "two", false));
    EXPECT_FALSE(ini.ReadBool("b", "zero", true));
    EXPECT_TRUE(ini.ReadBool("b", "text", true));
    EXPECT_FALSE(ini.ReadBool("b", "text", false));
    EXPECT_TRUE(ini.ReadBool("b", "missing", true));

    ini.WriteBool("w", "t", true);
    ini.WriteBool("w", "f", false);
    ini.WriteInteger("w", "i", -42);
    EXPECT_EQ(ini.ReadSectionValues("w"), (QStringList{"t=1", "f=0", "i=-42"}));
}

TEST(IniFileMemory, SectionOperations)
{
    IniFile ini;
    ini.SetText(QStringLiteral("[A]\nk1=1\nK1=dup\nk2=2\n[empty]\n[B]\nx=\n[a]\nk3=3\n"));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"A", "empty", "B"}));
    EXPECT_EQ(ini.ReadSection("a"), (QStringList{"k1", "k2"}));
    EXPECT_EQ(ini.ReadSectionValues("a"), (QStringList{"k1=1", "k2=2"}));
    EXPECT_TRUE(ini.SectionExists("b"));
    EXPECT_FALSE(ini.SectionExists("empty")); // no keys
    EXPECT_FALSE(ini.SectionExists("none"));
    EXPECT_TRUE(ini.ValueExists("B", "X"));
    EXPECT_FALSE(ini.ValueExists("B", "y"));

    ini.DeleteKey("a", "K1"); // the first; the second comes to light
    EXPECT_EQ(ini.ReadString("a", "k1", "-"), "dup");
    ini.EraseSection("A"); // both sections of that name
    EXPECT_EQ(ini.ReadSections(), (QStringList{"empty", "B"}));
    EXPECT_EQ(ini.ReadString("a", "k3", "-"), "-");
}

TEST(IniFileMemory, IntegerAndBooleanReadsGoThroughReadString)
{
    // Views of other stores override ReadString only.
    struct View : IniFile {
        QString ReadString(const QString&, const QString& key, const QString& d) const override
        {
            return key == "n" ? QStringLiteral("0x10") : d;
        }
    } view;
    EXPECT_EQ(view.ReadInteger("s", "n", 0), 16);
    EXPECT_TRUE(view.ReadBool("s", "n", false));
    EXPECT_EQ(view.ReadInteger("s", "other", 3), 3);
}

TEST(IniFileMemory, NamesEqualWithoutRegardToCaseFindEachOther)
{
    // Sections and keys are found through a hash of their folded names: a
    // name is found exactly when Qt's comparison without regard to case
    // calls it equal, also where folding goes beyond ASCII (a Kelvin sign is
    // a k, a long s an s, a surrogate pair folds as one character), at any
    // place of a name short or long.
    struct Fall {
        const char16_t* gespeichert;
        const char16_t* gefragt;
    };
    const Fall faelle[] = {
        {u"k", u"\u212A"},
        {u"Kvs_1", u"\u212Avs_1"},
        {u"SCHALL_lwi_1", u"\u017Fchall_LWI_1"},
        {u"Stra\u00DFe", u"STRA\u1E9EE"},
        {u"\U00010400x", u"\U00010428X"},
        {u"abc\U00010400defg", u"ABC\U00010428DEFG"},
        {u"Datenübernahme", u"DATENÜBERNAHME"},
        {u"a\tb", u"A\tB"},
        {u"lwi63_1", u"lwi63_2"},
        {u"\u00C5ngstr\u00F6m", u"\u212Bngstr\u00D6m"},
        {u"pv_1", u"pv_1 "},
    };
    for (const Fall& f : faelle) {
        const QString gespeichert = QString::fromUtf16(f.gespeichert);
        const QString gefragt = QString::fromUtf16(f.gefragt);
        SCOPED_TRACE(gespeichert.toStdString() + " | " + gefragt.toStdString());
        const bool gleich = gespeichert.compare(gefragt, Qt::CaseInsensitive) == 0;
        const bool gleichOhneRand = gespeichert.trimmed().compare(gefragt.trimmed(), Qt::CaseInsensitive) == 0;
        IniFile ini;
        ini.SetText(u'[' + gespeichert + QStringLiteral("]\nv=S\n[#]\nw=0\n") + gespeichert + QStringLiteral("=K\n"));
        for (const bool ohneRand : {false, true}) {
            ini.SetTrimBlanks(ohneRand);
            const bool erwartet = ohneRand ? gleichOhneRand : gleich;
            EXPECT_EQ(ini.ReadString(gefragt, "v", "-"), erwartet ? "S" : "-") << "trim " << ohneRand;
            EXPECT_EQ(ini.ReadString("#", gefragt, "-"), erwartet ? "K" : "-") << "trim " << ohneRand;
        }
    }
    // The table holds pairs that fold to the same beyond ASCII.
    EXPECT_EQ(QStringLiteral("\u212Avs_1").compare(QStringLiteral("kvs_1"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(QString::fromUtf16(u"\U00010400x").compare(QString::fromUtf16(u"\U00010428X"), Qt::CaseInsensitive), 0);
}

TEST(IniFileMemory, FirstOfEqualNamesWinsWhateverWasAskedBefore)
{
    // A lookup first tries the entry after the one found last; a name equal
    // to the letter must not win there when an equal one stands before it.
    IniFile ini;
    ini.SetText(QStringLiteral("[s]\nK1=first\nx=1\nk1=second\na=plain\na =blank\nb=only\n"
                               "[S]\nk1=other section\n"));
    struct Schritt {
        const char* key;
        const char* ohne; // trim option off
        const char* mit;  // on
    };
    const Schritt schritte[] = {
        {"x", "1", "1"},     {"k1", "first", "first"}, {"a", "plain", "plain"}, {"a ", "blank", "plain"},
        {"b", "only", "only"}, {"K1", "first", "first"}, {"x", "1", "1"},       {"k1", "first", "first"},
    };
    for (const bool ohneRand : {false, true}) {
        ini.SetTrimBlanks(ohneRand);
        for (const Schritt& s : schritte) {
            EXPECT_EQ(ini.ReadString("s", s.key, "-"), ohneRand ? s.mit : s.ohne)
                << "key [" << s.key << "] trim " << ohneRand;
            EXPECT_EQ(ini.ReadString("S", s.key, "-"), ohneRand ? s.mit : s.ohne) << "the first section of the name";
        }
    }
    // The same for sections, the option switched between two lookups.
    ini.SetText(QStringLiteral("[a ]\nv=blank\n[a]\nv=plain\n"));
    ini.SetTrimBlanks(false);
    EXPECT_EQ(ini.ReadString("a", "v", "-"), "plain");
    ini.SetTrimBlanks(true);
    EXPECT_EQ(ini.ReadString("a", "v", "-"), "blank");
}

TEST(IniFileMemory, LookupsFollowEveryChange)
{
    IniFile ini;
    // Many keys, each written, then read back; equal names in other case
    // update the first.
    for (int i = 0; i < 600; ++i)
        ini.WriteString("viele", QStringLiteral("key%1").arg(i), QString::number(i));
    for (int i = 0; i < 600; i += 7)
        ini.WriteString("VIELE", QStringLiteral("KEY%1").arg(i), QStringLiteral("neu"));
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(ini.ReadString("viele", QStringLiteral("Key%1").arg(i), "-"), i % 7 ? QString::number(i) : "neu");
    EXPECT_EQ(ini.ReadSection("viele").size(), 600);

    ini.SetText(QStringLiteral("[a]\nx=1\ny=2\n[b]\nx=3\n[c]\nx=4\n[B]\nx=5\n"));
    EXPECT_EQ(ini.ReadString("viele", "key1", "-"), "-"); // the old text is gone
    EXPECT_EQ(ini.ReadString("b", "x", "-"), "3");
    ini.EraseSection("a");
    EXPECT_EQ(ini.ReadString("b", "x", "-"), "3");
    EXPECT_EQ(ini.ReadString("c", "x", "-"), "4");
    ini.EraseSection("b");
    EXPECT_EQ(ini.ReadString("c", "x", "-"), "4");
    EXPECT_EQ(ini.ReadString("b", "x", "-"), "-");
    ini.WriteString("c", "neu", "6");
    ini.WriteString("d", "x", "7");
    EXPECT_EQ(ini.ReadString("C", "NEU", "-"), "6");
    EXPECT_EQ(ini.ReadString("D", "X", "-"), "7");
    ini.DeleteKey("c", "x");
    EXPECT_EQ(ini.ReadString("c", "x", "-"), "-");
    EXPECT_EQ(ini.ReadString("c", "neu", "-"), "6");
    EXPECT_EQ(ini.Text(), QStringLiteral("[c]\r\nneu=6\r\n\r\n[d]\r\nx=7\r\n"));
}

TEST(IniFileMemory, NamesAndValuesHandedOutOutliveTheObject)
{
    // What was read points into the text the object holds; nothing it
    // hands out may, or it would dangle once the object is gone.
    const QString text = QString::fromLatin1(QByteArray("; note\n[a]\nerster=1\nzweiter=22\ndritter= 3 \n"));
    auto imText = [&text](const QString& s) {
        return s.constData() >= text.constData() && s.constData() < text.constData() + text.size();
    };
    QStringList schluessel, werte, abschnitte, gelesen;
    {
        IniFile ini;
        ini.SetText(text);
        schluessel = ini.ReadSection("a");
        werte = ini.ReadSectionValues("a");
        abschnitte = ini.ReadSections();
        gelesen << ini.ReadString("a", "zweiter", "-");
        ini.SetTrimBlanks(true);
        gelesen << ini.ReadString("a", "zweiter", "-") << ini.ReadString("a", "dritter", "-");
    }
    EXPECT_EQ(schluessel, (QStringList{"erster", "zweiter", "dritter"}));
    EXPECT_EQ(werte, (QStringList{"erster=1", "zweiter=22", "dritter= 3 "}));
    EXPECT_EQ(abschnitte, QStringList{"a"});
    EXPECT_EQ(gelesen, (QStringList{"22", "22", "3"}));
    for (const QStringList* liste : {&schluessel, &werte, &abschnitte, &gelesen})
        for (const QString& s : *liste)
            EXPECT_FALSE(imText(s)) << s.toStdString();
}

TEST_F(IniFileTest, Cp1252WithCrLfOnDiskAndLfAccepted)
{
    writeBytes("in.ini", "[Eigenschaften]\nDaten\xFC" "bernahme=1\nW\xE4hrung=\x80\n");
    IniFile ini(path("in.ini"));
    EXPECT_TRUE(ini.LoadError().isEmpty());
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Datenübernahme", "-"), "1");
    EXPECT_EQ(ini.ReadString("Eigenschaften", "Währung", "-"), "€");

    ini.WriteString("Eigenschaften", "Stadt", "Zürich \u0416");
    EXPECT_EQ(readBytes("in.ini"), QByteArray("[Eigenschaften]\r\nDaten\xFC" "bernahme=1\r\nW\xE4hrung=\x80\r\n"
                                              "Stadt=Z\xFCrich ?\r\n"));
}

TEST_F(IniFileTest, WriteThroughSavesEveryWriteBufferedOnlyOnUpdate)
{
    const QString file = path("modes.ini");
    IniFile through(file, IniFile::Mode::WriteThrough);
    through.WriteString("s", "Menue1 ", "DE");
    through.WriteString("s", "Menue10", "EN");
    {
        IniFile reader(file);
        EXPECT_EQ(reader.ReadString("s", "Menue1 ", "-"), "DE");
        EXPECT_EQ(reader.ReadString("s", "Menue10", "-"), "EN");
    }

    IniFile buffered(file, IniFile::Mode::Buffered);
    buffered.WriteString("s", "neu", "1");
    buffered.DeleteKey("s", "Menue10");
    EXPECT_EQ(IniFile(file).ReadString("s", "neu", "-"), "-");
    EXPECT_EQ(IniFile(file).ReadString("s", "Menue10", "-"), "EN");
    buffered.UpdateFile();
    EXPECT_EQ(IniFile(file).ReadString("s", "neu", "-"), "1");
    EXPECT_EQ(IniFile(file).ReadString("s", "Menue10", "-"), "-");
    EXPECT_EQ(IniFile(file).ReadString("s", "Menue1 ", "-"), "DE");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndFailedSavesAreReported)
{
    IniFile missing(path("none.ini"));
    EXPECT_TRUE(missing.LoadError().isEmpty());
    EXPECT_TRUE(missing.ReadSections().isEmpty());

    const QString noFolder = path("no/such/folder/x.ini");
    IniFile through(noFolder, IniFile::Mode::WriteThrough);
    EXPECT_THROW(through.WriteString("s", "k", "v"), IniFileError);
    EXPECT_THROW(through.WriteBool("s", "k", true), IniFileError);
    IniFile buffered(noFolder, IniFile::Mode::Buffered);
    buffered.WriteString("s", "k", "v");
    EXPECT_THROW(buffered.UpdateFile(), IniFileError);
    EXPECT_FALSE(QFile::exists(noFolder));

    // An in-memory object has nowhere to save to and does not pretend to.
    IniFile memory;
    memory.WriteString("s", "k", "v");
    EXPECT_NO_THROW(memory.UpdateFile());
}

TEST_F(IniFileTest, ReadOnlyFileIsReported)
{
    // Permissions do not bind the superuser, whom CI runs as; a folder in
    // the file's place cannot be written over by anyone.
    writeBytes("ro.ini", "[s]\r\nk=old\r\n");
    IniFile ini(path("ro.ini"));
    ASSERT_EQ(ini.ReadString("s", "k", "-"), "old");
    ASSERT_TRUE(QFile::remove(path("ro.ini")));
    ASSERT_TRUE(QDir(dir.path()).mkpath("ro.ini"));
    writeBytes("ro.ini/inside", "kept");
    EXPECT_THROW(ini.WriteString("s", "k", "new"), IniFileError);
    EXPECT_TRUE(QFileInfo(path("ro.ini")).isDir());
    EXPECT_EQ(readBytes("ro.ini/inside"), "kept");

    // A file that could not be read is not replaced by what little was
    // written since.
    IniFile unreadable(path("ro.ini"), IniFile::Mode::Buffered);
    EXPECT_FALSE(unreadable.LoadError().isEmpty());
    unreadable.WriteString("s", "other", "x");
    EXPECT_THROW(unreadable.UpdateFile(), IniFileError);
    EXPECT_TRUE(QFileInfo(path("ro.ini")).isDir());
    EXPECT_EQ(readBytes("ro.ini/inside"), "kept");
}

} // namespace
