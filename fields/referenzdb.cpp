#include "fields/referenzdb.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/numtext.h"
#include "platform/settings.h"
#include "fields/zahltexte.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::DAOEmptyParam;
using platform::EDAOError;
using platform::Variant;

namespace fields {

std::unique_ptr<platform::DAOLocalEngine> DAOEngine;
std::unique_ptr<platform::DAODatabase> Referenzdatenbank;
QString TempDatenbankDatei;

namespace {

// Deletes a temporary copy that is still there when the program ends
// without ZugriffDAOEnde.
struct TempKopieAufraeumen {
    ~TempKopieAufraeumen()
    {
        if (!TempDatenbankDatei.isEmpty())
            QFile::remove(TempDatenbankDatei);
    }
} tempKopieAufraeumen;

TextQuelle& sprachQuelle()
{
    static TextQuelle q;
    return q;
}

TextQuelle& meldungsQuelle()
{
    static TextQuelle q;
    return q;
}

std::function<QString()>& sprachcodeQuelle()
{
    static std::function<QString()> q;
    return q;
}

AktivesRatingQuelle& ratingQuelle()
{
    static AktivesRatingQuelle q;
    return q;
}

QString englischerSprachText(int n)
{
    switch (n) {
    case 856: return QStringLiteral("Error");
    case 918: return QStringLiteral("Database access");
    default: return {};
    }
}

QString englischerMeldungsText(int n)
{
    switch (n) {
    case 129: return QStringLiteral("The code list ");
    case 130: return QStringLiteral("named below ");
    case 131: return QStringLiteral("is not in the reference database:");
    case 133: return QStringLiteral("Its texts cannot be shown.");
    case 134: return QStringLiteral("The stored code cannot be found.");
    case 536: return QStringLiteral("A list ");
    case 537: return QStringLiteral("could not be sorted ");
    case 538: return QStringLiteral("by number.");
    case 539: return QStringLiteral("A list ");
    case 540: return QStringLiteral("could not be sorted ");
    case 541: return QStringLiteral("alphabetically.");
    default: return {};
    }
}

// ---- the reference database's state, for what is kept of its reads ----

// What the file shows of a change: its identity, size and times, and its
// first 100 bytes (an SQLite file counts every committed write there).
struct Dateibild {
    dev_t geraet = 0;
    ino_t knoten = 0;
    off_t groesse = 0;
    timespec geaendert{}, status{};
    std::array<char, 100> kopf{};
    ssize_t kopfLaenge = 0;

    bool operator==(const Dateibild& b) const
    {
        return geraet == b.geraet && knoten == b.knoten && groesse == b.groesse &&
               geaendert.tv_sec == b.geaendert.tv_sec && geaendert.tv_nsec == b.geaendert.tv_nsec &&
               status.tv_sec == b.status.tv_sec && status.tv_nsec == b.status.tv_nsec &&
               kopfLaenge == b.kopfLaenge && kopf == b.kopf;
    }
};

// One descriptor per file looked at, never closed: closing a descriptor of
// a file would drop the locks the database engine holds on it in this
// process. Past a few files nothing more is kept.
constexpr std::size_t kHoechstensDateien = 16;

struct Referenzzustand {
    // The database DatenbankOeffnen opened, and its file.
    std::weak_ptr<void> geoeffnet;
    QString pfad;
    // What the last look saw.
    std::weak_ptr<void> gesehen;
    Dateibild bild;
    bool gesehenGueltig = false;
    std::uint64_t nummer = 1;
    // Open ReferenzLesung objects, and the stand the first look found.
    int lesungen = 0;
    bool geprueft = false;
    std::uint64_t stand = 0;
    std::map<std::pair<dev_t, ino_t>, int> deskriptoren;
};

Referenzzustand& zustand()
{
    static Referenzzustand z;
    return z;
}

bool gleicheDatenbank(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b)
{
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

// The file's picture; false when it cannot be read.
bool dateiLesen(Referenzzustand& z, const QString& pfad, Dateibild& b)
{
    const QByteArray name = QFile::encodeName(pfad);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return false;
    const auto schluessel = std::make_pair(st.st_dev, st.st_ino);
    auto it = z.deskriptoren.find(schluessel);
    if (it == z.deskriptoren.end()) {
        if (z.deskriptoren.size() >= kHoechstensDateien)
            return false;
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat offen {};
        if (::fstat(fd, &offen) != 0 || offen.st_dev != st.st_dev || offen.st_ino != st.st_ino) {
            // replaced meanwhile: this descriptor belongs to no lock yet
            ::close(fd);
            return false;
        }
        it = z.deskriptoren.emplace(schluessel, fd).first;
    }
    b.geraet = st.st_dev;
    b.knoten = st.st_ino;
    b.groesse = st.st_size;
    b.geaendert = st.st_mtim;
    b.status = st.st_ctim;
    b.kopf.fill(0);
    b.kopfLaenge = ::pread(it->second, b.kopf.data(), b.kopf.size(), 0);
    if (b.kopfLaenge < 0)
        return false;
    // An SQLite file in write-ahead mode (read version 2) counts its writes
    // in the log, not in the header.
    static constexpr char kSqlite[] = "SQLite format 3";
    if (b.kopfLaenge >= 20 && std::memcmp(b.kopf.data(), kSqlite, sizeof kSqlite) == 0 && b.kopf[18] == 2)
        return false;
    return true;
}

std::uint64_t standPruefen(Referenzzustand& z)
{
    if (!Referenzdatenbank)
        return 0;
    const std::shared_ptr<void> db = Referenzdatenbank->Interface();
    if (!gleicheDatenbank(z.geoeffnet, db))
        return 0;
    Dateibild b;
    if (!dateiLesen(z, z.pfad, b))
        return 0;
    if (!z.gesehenGueltig || !gleicheDatenbank(z.gesehen, db) || !(b == z.bild)) {
        ++z.nummer;
        z.gesehen = db;
        z.bild = b;
        z.gesehenGueltig = true;
    }
    return z.nummer;
}

// The tables read whole by spaltenLaden, per stand and decimal sign.
struct Spaltenlesung {
    QString tabelle;
    std::vector<QString> spalten;
    QChar dezimal;
    std::vector<QStringList> listen;
};

// The column of a query read whole by SpalteLaden, likewise.
struct Abfragelesung {
    QString sql;
    int feldindex;
    QChar dezimal;
    QStringList liste;
};
// Queries carry the user's texts: past this many, what is kept is dropped.
constexpr std::size_t kHoechstensAbfragen = 256;

struct Spaltenspeicher {
    std::uint64_t stand = 0;
    std::vector<Spaltenlesung> lesungen;
    std::vector<Abfragelesung> abfragen;
};

// The store for the stand now, emptied when the stand moved on.
Spaltenspeicher& spaltenspeicher(std::uint64_t stand)
{
    static Spaltenspeicher s;
    if (stand != s.stand) {
        s.lesungen.clear();
        s.abfragen.clear();
        s.stand = stand;
    }
    return s;
}

// A read of the reference database that says whether it went through
// without a database error (which DatensaetzeLesen shows).
bool datensaetzeLesen(const QString& sql, const std::function<bool(platform::DAORecordset&)>& proDatensatz,
                      const std::function<void()>& geoeffnet);

void schliessen(std::unique_ptr<platform::DAORecordset>& rs)
{
    if (!rs)
        return;
    try {
        rs->Close();
    } catch (...) {
        // already failing; the first error is the one reported
    }
    rs.reset();
}

// The reader of one column of the current record: the value as text, the
// empty text for a Null.
QString spaltenText(platform::DAORecordset& rs, const QString& spalte)
{
    const Variant v = rs.GetCollect(Variant(spalte));
    return v.isNull() ? QString() : VariantText(v);
}

// Reads the named columns of every record; a record is appended to the
// lists only when all its columns could be read.
void spaltenLaden(const QString& tabelle, const std::vector<QString>& spalten, const std::vector<QStringList*>& listen)
{
    const std::uint64_t stand = Referenzstand();
    const QChar dezimal = DecimalSeparator();
    Spaltenspeicher& speicher = spaltenspeicher(stand);
    if (stand != 0)
        for (const Spaltenlesung& l : speicher.lesungen)
            if (l.dezimal == dezimal && l.spalten == spalten && l.tabelle == tabelle) {
                for (std::size_t i = 0; i < listen.size(); ++i)
                    *listen[i] = l.listen[i];
                return;
            }
    bool geoeffnet = false;
    const bool gelesen = datensaetzeLesen(
        QStringLiteral("SELECT * FROM ") + tabelle,
        [&](platform::DAORecordset& rs) {
            std::vector<QString> werte;
            werte.reserve(spalten.size());
            for (const QString& s : spalten)
                werte.push_back(spaltenText(rs, s));
            for (size_t i = 0; i < listen.size(); ++i)
                listen[i]->append(werte[i]);
            return true;
        },
        [&] {
            geoeffnet = true;
            for (QStringList* l : listen)
                l->clear();
        });
    if (stand == 0 || !gelesen || !geoeffnet || speicher.stand != stand)
        return;
    Spaltenlesung l{tabelle, spalten, dezimal, {}};
    for (const QStringList* liste : listen)
        l.listen.push_back(*liste);
    speicher.lesungen.push_back(std::move(l));
}

// A DN text as the filter takes it: a plain number, or empty when the text
// is none (a user's text must not become part of the filter).
QString dnFilterZahl(const QString& dn)
{
    bool ok = false;
    const double d = dn.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return {};
    return QString::number(d, 'g', 15);
}

QString ohneErstesZollzeichen(const QString& s)
{
    QString a = s;
    const qsizetype i = a.indexOf(u'"');
    if (i >= 0)
        a.remove(i, 1);
    return a;
}

} // namespace

// --- unit state ---------------------------------------------------------------

void ZugriffDAOStart()
{
    if (!DAOEngine)
        DAOEngine = platform::CreateDefaultEngine();
}

void ZugriffDAOEnde()
{
    if (Referenzdatenbank) {
        try {
            Referenzdatenbank->Close();
        } catch (...) {
            // closing at the end: nothing to report any more
        }
        Referenzdatenbank.reset();
    }
    DAOEngine.reset();
    if (!TempDatenbankDatei.isEmpty()) {
        QFile::remove(TempDatenbankDatei);
        TempDatenbankDatei.clear();
    }
}

// --- texts ----------------------------------------------------------------------

void SetzeDbTextQuellen(TextQuelle sprachTexte, TextQuelle meldungsTexte, std::function<QString()> sprachcode)
{
    sprachQuelle() = std::move(sprachTexte);
    meldungsQuelle() = std::move(meldungsTexte);
    sprachcodeQuelle() = std::move(sprachcode);
}

QString DbSprachText(int nummer)
{
    return sprachQuelle() ? sprachQuelle()(nummer) : englischerSprachText(nummer);
}

QString DbMeldungsText(int nummer)
{
    return meldungsQuelle() ? meldungsQuelle()(nummer) : englischerMeldungsText(nummer);
}

QString DbSprachcode()
{
    return sprachcodeQuelle() ? sprachcodeQuelle()() : QStringLiteral("en");
}

QString Eintraege(const TextQuelle& quelle, int von, int bis)
{
    QString s;
    if (quelle)
        for (int n = von; n <= bis; ++n)
            s += quelle(n);
    return s;
}

QString Meldungen(int von, int bis)
{
    return Eintraege(DbMeldungsText, von, bis);
}

// --- opening and errors ------------------------------------------------------------

QString DatenbankPasswort()
{
    // The default stands in the settings table beside every other one.
    const platform::SettingEntry* e = platform::FindSetting(QString::fromUtf8(kPasswortAbschnitt), QString::fromUtf8(kPasswortSchluessel));
    return platform::ReadSettingString(*e);
}

namespace {

// What is kept of the reads belongs to the database just opened and its file.
void geoeffnetMerken(const QString& pfad)
{
    Referenzzustand& z = zustand();
    z.geoeffnet = Referenzdatenbank->Interface();
    z.pfad = pfad;
}

} // namespace

void DatenbankOeffnen(const QString& pfad)
{
    ZugriffDAOStart();
    Referenzdatenbank.reset();
    const Variant connect(QStringLiteral(";pwd=") + DatenbankPasswort());
    try {
        Referenzdatenbank = DAOEngine->OpenDatabase(pfad, Variant(false), Variant(false), connect);
        geoeffnetMerken(pfad);
        return;
    } catch (const EDAOError&) {
    }
    try {
        Referenzdatenbank = DAOEngine->OpenDatabase(pfad, Variant(false), Variant(true), connect);
        geoeffnetMerken(pfad);
        return;
    } catch (const EDAOError&) {
    }
    // A copy of its own: a new file in the temporary folder, writable,
    // deleted at program end.
    QFile quelle(pfad);
    QTemporaryFile kopie(QDir::tempPath() + QStringLiteral("/tarvik-XXXXXX-") + QFileInfo(pfad).fileName());
    kopie.setAutoRemove(false);
    bool kopiert = quelle.open(QIODevice::ReadOnly) && kopie.open();
    if (kopiert) {
        while (kopiert && !quelle.atEnd()) {
            const QByteArray block = quelle.read(1 << 20);
            kopiert = !block.isEmpty() && kopie.write(block) == block.size();
        }
        kopiert = kopiert && kopie.flush();
        kopie.close();
    }
    if (!kopiert) {
        if (!kopie.fileName().isEmpty())
            QFile::remove(kopie.fileName());
        platform::messageDlg(QStringLiteral("Database missing - ") + QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath()),
                             platform::MsgKind::Error, platform::mbOK);
        return;
    }
    TempDatenbankDatei = QFileInfo(kopie.fileName()).absoluteFilePath();
    QFile::setPermissions(TempDatenbankDatei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        Referenzdatenbank = DAOEngine->OpenDatabase(TempDatenbankDatei, Variant(false), Variant(false), connect);
        geoeffnetMerken(TempDatenbankDatei);
    } catch (const EDAOError&) {
        DAOFehlerMelden();
    }
}

bool DAOFehlerMelden()
{
    if (!DAOEngine)
        return false;
    bool aufhoeren = false;
    QString text = DbSprachText(918) + QStringLiteral(": ") + DbSprachText(856);
    platform::DAOErrors& fehler = DAOEngine->GetErrors();
    const int n = fehler.GetCount();
    for (int i = 0; i < n; ++i) {
        {
            auto e = fehler.GetItem(Variant(i));
            text += QStringLiteral("\n> ") + e->GetDescription();
        }
        const platform::ModalResult r = platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK, 0);
        if (r == platform::ModalResult::Close || r == platform::ModalResult::Cancel)
            aufhoeren = true;
    }
    return aufhoeren;
}

std::unique_ptr<platform::DAORecordset> RecordsetOeffnen(const QString& sql)
{
    if (!Referenzdatenbank)
        throw EDAOError(QStringLiteral("DAODatabase.OpenRecordset"), std::int32_t(0x800A0D5Cu));
    return Referenzdatenbank->OpenRecordset(sql, platform::dbOpenDynaset, DAOEmptyParam);
}

namespace {

bool datensaetzeLesen(const QString& sql, const std::function<bool(platform::DAORecordset&)>& proDatensatz,
                      const std::function<void()>& geoeffnet)
{
    if (!Referenzdatenbank)
        return false;
    std::unique_ptr<platform::DAORecordset> rs;
    try {
        rs = Referenzdatenbank->OpenRecordset(sql, platform::dbOpenDynaset, DAOEmptyParam);
        if (geoeffnet)
            geoeffnet();
        while (!rs->GetEOF() && proDatensatz(*rs))
            rs->MoveNext();
        rs->Close();
        rs.reset();
        return true;
    } catch (const EDAOError&) {
        schliessen(rs);
        DAOFehlerMelden();
        return false;
    } catch (...) {
        schliessen(rs);
        throw;
    }
}

} // namespace

void DatensaetzeLesen(const QString& sql, const std::function<bool(platform::DAORecordset&)>& proDatensatz,
                      const std::function<void()>& geoeffnet)
{
    datensaetzeLesen(sql, proDatensatz, geoeffnet);
}

// --- what was read, kept --------------------------------------------------------

std::uint64_t Referenzstand()
{
    Referenzzustand& z = zustand();
    if (z.lesungen > 0 && z.geprueft)
        return z.stand;
    const std::uint64_t stand = standPruefen(z);
    if (z.lesungen > 0) {
        z.geprueft = true;
        z.stand = stand;
    }
    return stand;
}

bool OhneMeldungGelesen(std::uint64_t stand, const std::function<void()>& lesen)
{
    platform::MessageRecorder meldungen;
    lesen();
    return meldungen.requests().empty() && Referenzstand() == stand;
}

ReferenzLesung::ReferenzLesung()
{
    if (zustand().lesungen++ == 0)
        zustand().geprueft = false;
}

ReferenzLesung::~ReferenzLesung()
{
    --zustand().lesungen;
}

// --- readers ----------------------------------------------------------------------

QString VariantText(const Variant& wert)
{
    switch (wert.kind()) {
    case Variant::Kind::Empty: return {};
    case Variant::Kind::Text: return wert.text();
    case Variant::Kind::Integer: return QString::number(wert.toInt());
    case Variant::Kind::Double: return FloatToGeneralText(wert.toDouble(), 15, DecimalSeparator());
    case Variant::Kind::Boolean: return wert.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Variant::Kind::Null: throw VariantFehler("Could not convert variant of type (Null) into type (String)");
    default: throw VariantFehler("Could not convert variant into type (String)");
    }
}

bool FeldTextLesen(platform::DAORecordset& rs, int feldindex, QString& text)
{
    try {
        text = VariantText(rs.GetCollect(Variant(feldindex)));
        return true;
    } catch (const EDAOError&) {
    } catch (const VariantFehler&) {
    }
    return false;
}

// Jet SQL and the filters of the in-memory tables write a text literal alike.
QString SqlText(const QString& text)
{
    return platform::FilterText(text);
}

QString DezimalPunkt(const QString& text)
{
    return KommaZuPunkt(text);
}

QString NurZiffern(const QString& text)
{
    QString d;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            d += c;
    }
    return d;
}

void ErstenDatensatzLesen(const QString& sql, QStringList& liste, int ersterFeldindex)
{
    DatensaetzeLesen(sql, [&](platform::DAORecordset& rs) {
        const int n = rs.GetFields().GetCount();
        for (int i = std::max(ersterFeldindex, 0); i < n; ++i) {
            QString t;
            FeldTextLesen(rs, i, t);
            liste.append(t);
        }
        return false;
    });
}

void ZweiSpaltenLaden(const QString& tabelle, const QString& spalteA, const QString& spalteB, QStringList& listeA,
                      QStringList& listeB)
{
    spaltenLaden(tabelle, {spalteA, spalteB}, {&listeA, &listeB});
}

void DreiSpaltenLaden(const QString& tabelle, const QString& spalteA, const QString& spalteB, const QString& spalteC,
                      QStringList& listeA, QStringList& listeB, QStringList& listeC)
{
    spaltenLaden(tabelle, {spalteA, spalteB, spalteC}, {&listeA, &listeB, &listeC});
}

void VierSpaltenLaden(const QString& tabelle, const QString& spalteA, const QString& spalteB, const QString& spalteC,
                      const QString& spalteD, QStringList& listeA, QStringList& listeB, QStringList& listeC,
                      QStringList& listeD)
{
    spaltenLaden(tabelle, {spalteA, spalteB, spalteC, spalteD}, {&listeA, &listeB, &listeC, &listeD});
}

void SpalteMitTextLaden(const QString& tabelle, const QString& codeSpalte, QStringList& codes, QStringList& texte)
{
    ZweiSpaltenLaden(tabelle, codeSpalte, QStringLiteral("TEXT"), codes, texte);
}

void ListeSortiertLaden(const QString& tabelle, const QString& codeSpalte, QStringList& liste)
{
    QStringList codes;
    SpalteMitTextLaden(tabelle, codeSpalte, codes, liste);
    QStringList leer;
    for (int i = 0; i < codes.size(); ++i)
        leer.append(QString());
    SortParallelListsNumeric(codes, liste, leer);
}

void SpalteLaden(const QString& sql, QStringList& liste, int feldindex)
{
    const std::uint64_t stand = Referenzstand();
    const QChar dezimal = DecimalSeparator();
    Spaltenspeicher& speicher = spaltenspeicher(stand);
    if (stand != 0)
        for (const Abfragelesung& a : speicher.abfragen)
            if (a.feldindex == feldindex && a.dezimal == dezimal && a.sql == sql) {
                liste.append(a.liste);
                return;
            }
    QStringList gelesen;
    const bool ganz = datensaetzeLesen(sql, [&](platform::DAORecordset& rs) {
        QString t = QStringLiteral("??");
        FeldTextLesen(rs, feldindex, t);
        liste.append(t);
        gelesen.append(t);
        return true;
    }, {});
    if (stand == 0 || !ganz || speicher.stand != stand)
        return;
    if (speicher.abfragen.size() >= kHoechstensAbfragen)
        speicher.abfragen.clear();
    speicher.abfragen.push_back({sql, feldindex, dezimal, std::move(gelesen)});
}

void HoleEinzelwert(const QString& sql, int feldindex, Variant& wert)
{
    // A failing query leaves the value as passed: it is emptied only once
    // the query is open.
    DatensaetzeLesen(
        sql,
        [&](platform::DAORecordset& rs) {
            try {
                wert = rs.GetCollect(Variant(feldindex));
            } catch (const EDAOError&) {
            }
            if (wert.isNull())
                wert = Variant();
            return false;
        },
        [&] { wert = Variant(); });
}

void HoleWerte(const QString& sql, const std::vector<Variant*>& werte)
{
    for (Variant* w : werte)
        *w = Variant();
    DatensaetzeLesen(sql, [&](platform::DAORecordset& rs) {
        for (size_t i = 0; i < werte.size(); ++i) {
            try {
                *werte[i] = rs.GetCollect(Variant(int(i)));
            } catch (const EDAOError&) {
                *werte[i] = Variant();
            }
        }
        return false;
    });
}

// --- pipe table --------------------------------------------------------------------

void SchedulesLaden(QStringList& liste, const QString& dn, const QString& ansiGroesse, int ratingEinheit)
{
    // The filter reader always takes "." as the decimal sign, so the
    // user's decimal sign needs no switching here.
    if (!DatenModul)
        return;
    platform::DatenTabelle& t = DatenModul->RohrDat;
    try {
        const QString zahl = dnFilterZahl(dn.isEmpty() || dn == QStringLiteral("0") ? QStringLiteral("50") : dn);
        if (zahl.isEmpty())
            return;
        t.SetFilter(QStringLiteral("(DN=") + zahl + QStringLiteral(") and (schedule<>'')"));
        t.SetFiltered(true);
        if (t.RecordCount() == 0 && ansiGroesse.contains(u'"'))
            t.SetFilter(QStringLiteral("(ANSI=") + platform::FilterText(ohneErstesZollzeichen(ansiGroesse)) +
                        QStringLiteral(") and (schedule<>'')"));
        for (t.First(); !t.Eof(); t.Next()) {
            QString s = t.FieldValue(QStringLiteral("schedule")).text();
            if (!s.isEmpty() && s[0].isDigit())
                s = QStringLiteral("Schedule ") + s;
            liste.append(s);
        }
        std::stable_sort(liste.begin(), liste.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        static const char* const kStufen[] = {"PN 10", "PN 16", "PN 25", "PN 40", "PN 63",
                                              "PN 100", "PN 160", "PN 250", "PN 320", "PN 400"};
        for (int i = 0; i < 10; ++i) {
            if (ratingEinheit == 0)
                liste.insert(i, QString::fromLatin1(kStufen[i]));
            else
                liste.append(QString::fromLatin1(kStufen[i]));
        }
    } catch (const std::exception&) {
        // ends quietly; the list keeps what was added
    }
}

bool RohrMasseHolen(double& di, double& s, const QString& rating, const QString& dn, const QString& ansiGroesse)
{
    if (!DatenModul)
        return false;
    QString r = rating;
    if (r.isEmpty()) {
        const std::optional<QString> aktiv = ratingQuelle() ? ratingQuelle()() : std::nullopt;
        if (!aktiv)
            return false;
        r = *aktiv;
    }
    QString bedingung;
    QString suffix = QStringLiteral("ANSI");
    if (r.contains(QStringLiteral("class"), Qt::CaseInsensitive)) {
        r = NurZiffern(r);
        if (!r.isEmpty())
            bedingung = QStringLiteral("Class>=") + r;
    } else if (r.contains(QStringLiteral("pn"), Qt::CaseInsensitive)) {
        r = NurZiffern(r);
        suffix = QStringLiteral("SI");
        if (!r.isEmpty())
            bedingung = QStringLiteral("PN>=") + r;
    } else {
        const qsizetype i = r.indexOf(QStringLiteral("schedule"), 0, Qt::CaseInsensitive);
        if (i >= 0)
            r.remove(i, 8);
        r = r.trimmed().toUpper();
        if (!r.isEmpty())
            bedingung = QStringLiteral("schedule=") + platform::FilterText(r);
    }
    const QString zahl = dnFilterZahl(dn);
    if (dn.isEmpty() || bedingung.isEmpty() || zahl.isEmpty())
        return false;
    platform::DatenTabelle& t = DatenModul->RohrDat;
    try {
        t.SetFilter(QStringLiteral("(DN=") + zahl + QStringLiteral(") AND (") + bedingung + u')');
        t.SetFiltered(true);
        if (t.RecordCount() == 0 && ansiGroesse.contains(u'"')) {
            const QString a = ohneErstesZollzeichen(ansiGroesse);
            if (a.isEmpty())
                return false;
            t.SetFilter(QStringLiteral("(ANSI=") + platform::FilterText(a) + QStringLiteral(") AND (") + bedingung + u')');
        }
        t.First();
        if (t.Eof())
            return false;
        const Variant d = t.FieldValue(QStringLiteral("Di_") + suffix);
        const Variant w = t.FieldValue(QStringLiteral("s_") + suffix);
        if (!d.isNumber() || !w.isNumber())
            return false;
        di = d.toDouble();
        s = w.toDouble();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SetzeAktivesRatingQuelle(AktivesRatingQuelle quelle)
{
    ratingQuelle() = std::move(quelle);
}

} // namespace fields
