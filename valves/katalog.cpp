/*
 * Keeps one catalog per run in a function-local static: the type table, which OpenCatalog loads on
 * the user-interface thread, its path, and a VariantenLader whose thread loads the variant and
 * price tables beside it. Tifs::LadeTyp turns an article code or a variant number into a type and
 * finds that type's record. It splits the record's line fields into per-feature lists, and
 * ArtikelCodeZerlegen then maps the rest of the code onto selections. ArtikelCode writes the
 * selections back in code order. Preis maps price numbers to selected codes, and PreisSuchen sums
 * the PRICE_5 values of the type's price records whose condition PreisBedingung finds true.
 */
#include "valves/katalog.h"

#include "fields/codelisten.h"

#include "fields/datenmodul.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace valves {

using platform::Variant;

namespace {

// One per run: `leer` is the table handed out when no loader exists, `ordner` overrides the
// program folder when it is non-empty, and `status` receives the loader's texts.
struct KatalogLauf {
    platform::DatenTabelle katalog;
    QString pfad;
    std::unique_ptr<VariantenLader> lader;
    QString ordner;
    std::function<void(const QString&)> status;
    platform::DatenTabelle leer;
};

// Created on first use; KatalogSchliessen is registered on the first successful open and clears it
// while the application object still exists.
KatalogLauf& lauf()
{
    static KatalogLauf l;
    return l;
}

// The lines of a "lines" field: CR LF (or LF) separated, a final line break
// ends the last line rather than starting an empty one.
QStringList zeilen(const QString& text)
{
    // Example: "a\r\nb\r\n" splits to "a\r", "b\r", "" and gives "a", "b". Only one trailing entry
    // is dropped, so "a\n\n" gives "a" and one empty line. Empty text gives no lines rather than
    // one empty line.
    if (text.isEmpty())
        return {};
    QStringList z = text.split(u'\n');
    for (QString& s : z) {
        if (s.endsWith(u'\r'))
            s.chop(1);
    }
    if (text.endsWith(u'\n'))
        z.removeLast();
    return z;
}

QString feldText(const platform::DatenTabelle& t, const char* feld)
{
    // A field the table lacks reads as empty text, so a catalog without that memo yields no lines
    // instead of an error.
    const int i = t.FeldIndex(QLatin1String(feld));
    return i < 0 ? QString() : t.FieldValue(i).text();
}

QByteArray feldBytes(const platform::DatenTabelle& t, const char* feld)
{
    const int i = t.FeldIndex(QLatin1String(feld));
    if (i < 0)
        return {};
    const Variant v = t.FieldValue(i);
    // A value not stored as bytes is taken as its UTF-8 text.
    return v.kind() == Variant::Kind::Bytes ? v.bytes() : v.text().toUtf8();
}

void meldung(const QString& text, platform::MsgKind art)
{
    platform::messageDlg(text, art, platform::mbOK);
}

// Something for the user-interface thread, from the loader.
void aufUiFaden(std::function<void()> f)
{
    // Queued to the application object, so the call runs later in its event loop; with no
    // application instance the function is dropped.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

void statusZeigen(const QString& text)
{
    // The callback is read when the queued call runs, so a status target set after the loader
    // started still gets the text; the lambda holds only a copy of the text, no loader state.
    aufUiFaden([text] {
        if (lauf().status)
            lauf().status(text);
    });
}

QString programmordner()
{
    if (!lauf().ordner.isEmpty())
        return lauf().ordner;
    if (fields::DatenModul)
        return fields::DatenModul->Programmordner();
    return QCoreApplication::applicationDirPath();
}

QString mitEndung(const QString& pfad, const char* endung)
{
    const QFileInfo fi(pfad);
    const QString name = fi.fileName();
    // Only the last dot of the file name counts, and a dot at position 0 is no extension: "cat.db"
    // gives "cat.ars", "catalog" gives "catalog.ars", ".cat" gives ".cat.ars".
    const qsizetype punkt = name.lastIndexOf(u'.');
    const QString stamm = punkt > 0 ? name.left(punkt) : name;
    return fi.dir().filePath(stamm + QLatin1String(endung));
}

} // namespace

// ---------------------------------------------------------------------------
// The loader of the companion tables

struct VariantenLader::Zustand {
    QString pfad;
    std::function<void(int, const std::atomic<bool>&)> verzoegerung;
    std::atomic<bool> stop{false};
    platform::DatenTabelle varianten;
    platform::DatenTabelle preise;
    // Each promise is set exactly once by laufen, whatever happens to its table; the shared
    // futures let any number of waits and polls read the same completion.
    std::promise<void> variantenFertig;
    std::promise<void> preiseFertig;
    std::shared_future<void> varianten_f;
    std::shared_future<void> preise_f;
    std::thread faden;

    void laufen()
    {
        // Per-thread nice on Linux: the thread's own id, not the process;
        // ten steps below the thread that started it (a program already run
        // with nice keeps the distance).
        const id_t faden = id_t(gettid());
        // errno is cleared because -1 is a valid priority, so only errno tells a failed
        // getpriority apart; on failure the priority stays as it is. Example: 0 becomes 10, and 15
        // is capped at 19.
        errno = 0;
        const int vorher = getpriority(PRIO_PROCESS, faden);
        if (errno == 0)
            (void)setpriority(PRIO_PROCESS, faden, std::min(vorher + 10, 19));
        (void)pthread_setname_np(pthread_self(), "VariantenLaden");
        const auto laden = [this](int nummer, const char* endung, platform::DatenTabelle& ziel,
                                  std::promise<void>& fertig) {
            // Once stop is set, the table stays empty, but the completion below is still reached,
            // so a waiting Varianten or Preise returns.
            if (!stop.load()) {
                const QString datei = mitEndung(pfad, endung);
                try {
                    if (verzoegerung)
                        verzoegerung(nummer, stop);
                    if (!stop.load()) {
                        // Loaded into a local table and moved in only after DatenDateiLaden
                        // returned, so a throw leaves the target untouched.
                        platform::DatenTabelle t;
                        platform::DatenDateiLaden(t, datei);
                        ziel = std::move(t);
                    }
                } catch (...) {
                    // Nothing may leave the thread: the table stays empty
                    // and its future is set below all the same.
                    aufUiFaden([] { platform::beep(); });
                    statusZeigen(QStringLiteral("Katalogtabelle nicht geladen: ") + datei);
                }
            }
            // Setting the value after the move makes the table's contents visible to the thread
            // that waits on the matching future.
            fertig.set_value();
        };
        // Variants are loaded first, so a variant look-up waits only for the first file; the price
        // table becomes ready after it.
        laden(0, ".ars", varianten, variantenFertig);
        laden(1, ".prix", preise, preiseFertig);
        if (!stop.load()) {
            aufUiFaden([] { platform::beep(); });
            statusZeigen(QStringLiteral("Katalogtabellen geladen"));
        }
    }
};

VariantenLader::VariantenLader(const QString& katalogPfad, Verzoegerung verzoegerung)
    : z_(std::make_unique<Zustand>())
{
    // All state is filled in before the thread starts, so laufen reads pfad and verzoegerung
    // without locking.
    z_->pfad = katalogPfad;
    z_->verzoegerung = std::move(verzoegerung);
    z_->varianten_f = z_->variantenFertig.get_future().share();
    z_->preise_f = z_->preiseFertig.get_future().share();
    // The thread holds a raw pointer to the state; the destructor joins the thread before z_
    // releases that state.
    z_->faden = std::thread([z = z_.get()] { z->laufen(); });
}

VariantenLader::~VariantenLader()
{
    // Stop is checked only between steps, so a DatenDateiLaden already running finishes before
    // join returns.
    z_->stop.store(true);
    if (z_->faden.joinable())
        z_->faden.join();
}

platform::DatenTabelle& VariantenLader::Varianten()
{
    // Blocks the calling thread until the variant table's promise is set, including when loading
    // failed or was stopped.
    z_->varianten_f.wait();
    return z_->varianten;
}

platform::DatenTabelle& VariantenLader::Preise()
{
    z_->preise_f.wait();
    return z_->preise;
}

bool VariantenLader::VariantenGeladen() const
{
    return z_->varianten_f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool VariantenLader::PreiseGeladen() const
{
    return z_->preise_f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// ---------------------------------------------------------------------------
// The run's catalog

platform::DatenTabelle& Katalogtabelle()
{
    return lauf().katalog;
}

QString KatalogPfad()
{
    return lauf().pfad;
}

platform::DatenTabelle& Variantentabelle()
{
    // Without a loader (no catalog opened yet, or one taken over by KatalogUebernehmen) the shared
    // empty table is returned.
    return lauf().lader ? lauf().lader->Varianten() : lauf().leer;
}

platform::DatenTabelle& Preistabelle()
{
    return lauf().lader ? lauf().lader->Preise() : lauf().leer;
}

void KatalogSchliessen()
{
    // The loader is destroyed first, which stops and joins its thread; only then are the catalog
    // closed and the path cleared, after which OpenCatalog loads anew.
    lauf().lader.reset();
    lauf().katalog.Close();
    lauf().pfad.clear();
}

void SetzeKatalogProgrammordner(const QString& ordner)
{
    lauf().ordner = ordner;
}

void SetzeKatalogStatus(std::function<void(const QString&)> status)
{
    lauf().status = std::move(status);
}

bool OpenCatalog()
{
    KatalogLauf& l = lauf();
    // An open catalog is kept, so a changed setting takes effect only after KatalogSchliessen.
    if (l.katalog.Active())
        return true;
    const QString standard = programmordner() + QStringLiteral("/db/ac/catalog");
    QString pfad = standard;
    const QString einstellung =
        platform::ReadSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("Katalog"), QString());
    const QFileInfo gewaehlt(einstellung);
    // The setting counts only when it names an existing file; when the standard file is missing or
    // not newer, the chosen file is used without asking.
    if (!einstellung.isEmpty() && gewaehlt.isFile()) {
        const QFileInfo std(standard);
        if (!std.exists() || std.lastModified() <= gewaehlt.lastModified()) {
            pfad = einstellung;
        } else {
            const auto antwort = platform::messageDlg(
                QStringLiteral("Der Standardkatalog im Programmverzeichnis hat ein aktuelleres Datum als der "
                               "ausgewählte Katalog (")
                    + einstellung + QStringLiteral("). Soll der Standardkatalog geladen werden?"),
                platform::MsgKind::Confirmation, platform::mbYesNo, 0);
            // Yes clears the setting, so later opens use the standard file without asking again;
            // pfad already holds the standard path.
            if (antwort == platform::ModalResult::Yes)
                platform::SchreibeEinstellungText(QStringLiteral("Eigenschaften"), QStringLiteral("Katalog"), QString());
            else
                pfad = einstellung;
        }
    }
    // A path that is not a file leaves the catalog closed without a message, and false is
    // returned.
    if (QFileInfo(pfad).isFile()) {
        QFile f(pfad);
        try {
            if (!f.open(QIODevice::ReadOnly))
                throw platform::DatenDateiFehler((pfad + QStringLiteral(": ") + f.errorString()).toStdString());
            const QByteArray daten = f.readAll();
            platform::DatenTabelle t = platform::TabelleAusPaket(daten.constData(), daten.size());
            // A packet without a Typ field is rejected, because LadeTyp locates records by that
            // field.
            if (t.FeldIndex(QStringLiteral("Typ")) < 0)
                throw platform::DatenDateiFehler((pfad + QStringLiteral(": kein Feld Typ")).toStdString());
            // Catalog, path and loader change only after the packet passed these checks. A new
            // loader replaces any old one, whose destructor joins it.
            l.katalog = std::move(t);
            l.pfad = pfad;
            l.lader = std::make_unique<VariantenLader>(pfad);
            // The static initialiser runs once per process, so the post routine is registered once
            // however often the catalog is reopened.
            static const bool beimEnde = [] {
                // The loader is joined while the application object still
                // exists, not by a static destructor after it.
                qAddPostRoutine(KatalogSchliessen);
                return true;
            }();
            (void)beimEnde;
        } catch (const std::exception& e) {
            // A std::exception from opening, parsing or the check ends here as an error message,
            // and the function then returns false.
            meldung(QString::fromUtf8(e.what()), platform::MsgKind::Error);
        }
    }
    return l.katalog.Active();
}

// ---------------------------------------------------------------------------
// Tifs

std::unique_ptr<Tifs> Tifs::CreateAusArtikelCode(const QString& code)
{
    // For an all-digit code above 99999 this may wait for the variant table, and it may open the
    // catalog.
    auto t = std::make_unique<Tifs>();
    t->LadeTyp(code);
    return t;
}

// Typ is not cleared here; LadeTyp sets it just before calling.
void Tifs::leeren()
{
    Merkmale.clear();
    Texte.clear();
    Codes.clear();
    RegelIds.clear();
    Regeln.clear();
    Auswahl.clear();
    Strich.clear();
    CodeReihenfolge.clear();
    PreisMerkmal.clear();
    Technisch.clear();
    Treffer.clear();
    Kompatibel.clear();
}

QString Tifs::AusgewaehlterCode(int merkmal) const
{
    // A feature number out of range, or a selection of -1 or -2, gives the empty code.
    if (merkmal < 0 || size_t(merkmal) >= Auswahl.size() || size_t(merkmal) >= Codes.size())
        return {};
    const int a = Auswahl[size_t(merkmal)];
    const QStringList& c = Codes[size_t(merkmal)];
    return a >= 0 && a < c.size() ? c[a] : QString();
}

void Tifs::LadeTyp(const QString& eingabe)
{
    QString code = eingabe.trimmed();
    bool zahl = false;
    const qlonglong nummer = code.toLongLong(&zahl);
    // A number above 99999 is taken as a variant id and replaced by its Article_code when the
    // variant table holds it; this waits until that table is loaded. "12345" stays a code, while
    // "123456" is looked up.
    if (zahl && nummer > 99999) {
        platform::DatenTabelle& v = Variantentabelle();
        try {
            if (v.Active() && v.Locate(QStringLiteral("variant_id"), Variant(std::int64_t(nummer))))
                code = v.FieldValue(QStringLiteral("Article_code")).text().trimmed();
        } catch (const platform::DatenTabelleFehler&) {
            // a variant table without the fields: the number stays the code
        }
    }
    const qsizetype strich = code.indexOf(u'-');
    // The type is the text before the first dash; with no dash, or one at position 0, the whole
    // code is the type. Example: "ABC-X-12*" gives "ABC".
    const QString typ = strich > 0 ? code.left(strich) : code;
    // This holds even when the rest of the code differs: the current selection is kept and the
    // code's options are not read.
    if (typ == Typ)
        return;
    // Typ is set before loading, so a failed load leaves an empty entry under this type, and a
    // repeated call with that type returns early.
    Typ = typ;
    leeren();
    if (typ.isEmpty() || !OpenCatalog())
        return;
    platform::DatenTabelle& k = Katalogtabelle();
    k.SetFiltered(false);
    // The current record is checked first, so asking again for the same type skips the Locate.
    const bool gefunden = (!k.Eof() && feldText(k, "Typ") == typ) || k.Locate(QStringLiteral("Typ"), Variant(typ));
    if (!gefunden)
        return;

    // BezDE gives the feature count n. The per-feature lists below take at most n lines: extra
    // lines are ignored, and missing ones leave empty lists.
    Merkmale = zeilen(feldText(k, "BezDE"));
    const int n = int(Merkmale.size());
    const auto proMerkmal = [&](const char* feld) {
        std::vector<QStringList> r;
        r.resize(size_t(n));
        const QStringList z = zeilen(feldText(k, feld));
        for (int f = 0; f < n && f < z.size(); ++f)
            r[size_t(f)] = fields::KommaListe(z[f]);
        return r;
    };
    Texte = proMerkmal("ValDE");
    RegelIds = proMerkmal("ValPID");
    Codes = proMerkmal("ValID");
    Regeln = zeilen(feldText(k, "regeln"));

    Strich.assign(size_t(n), 0);
    CodeReihenfolge.assign(size_t(n), -1);
    const QStringList encod = zeilen(feldText(k, "Encod"));
    // Line f of Encod gives the 1-based code position of feature f, and a trailing space puts a
    // dash before its code. Example with n = 3: "2", "1 ", "3" give CodeReihenfolge 1, 0, 2 and
    // Strich 0, 1, 0. A bad position is reported and leaves its slot at -1; a repeated position
    // goes to the later feature.
    for (int f = 0; f < n && f < encod.size(); ++f) {
        const QString& z = encod[f];
        Strich[size_t(f)] = z.endsWith(u' ') ? 1 : 0;
        bool ok = false;
        const int pos = z.trimmed().toInt(&ok);
        if (!ok || pos < 1 || pos > n)
            meldung(QStringLiteral("Fehler: ArtikelCodeReihenFolgeSpalte (Wendrel?)") + typ, platform::MsgKind::Error);
        else
            CodeReihenfolge[size_t(pos - 1)] = f;
    }
    // Entry 0 is never set: it names feature 0, as an unset number does.
    PreisMerkmal.assign(size_t(n) + 1, 0);
    const QStringList bezM0 = zeilen(feldText(k, "BezM0"));
    for (int h = 0; h < bezM0.size(); ++h) {
        const QString& z = bezM0[h];
        const qsizetype m = z.indexOf(QLatin1String("_M"));
        int num = -1;
        if (m >= 0) {
            qsizetype e = m + 2;
            while (e < z.size() && z[e].isDigit() && e - m < 12)
                ++e;
            bool ok = false;
            num = z.mid(m + 2, e - m - 2).toInt(&ok);
            if (!ok)
                num = -1;
        }
        if (num < 1 || num > n)
            meldung(QStringLiteral("Fehler: MerkmalM1..Mn Zuordnung") + typ + u' ' + z, platform::MsgKind::Error);
        else
            PreisMerkmal[size_t(num)] = h;
    }

    Auswahl.assign(size_t(n), -1);
    // Options are read only when the code holds more than the type.
    if (code.size() > typ.size())
        ArtikelCodeZerlegen(code);

    Technisch = feldBytes(k, "technisch");
    // Only whole 16-byte records are kept: 40 bytes give 2 records and 32 bytes.
    const size_t saetze = size_t(Technisch.size()) / 16;
    Technisch.truncate(qsizetype(saetze * 16));
    Treffer.assign(saetze, {});
    const QByteArray d2 = feldBytes(k, "daten2");
    const size_t laenge = size_t(d2.size());
    // daten2 holds one 4-byte count per record, in host byte order, followed by each record's
    // 8-byte entries in record order. Example: 2 records with counts 1 and 2 take 8 + 8 + 16 = 32
    // bytes. A blob shorter than its counts leaves every Treffer list empty.
    if (laenge >= saetze * 4) {
        // Each count is checked against what the blob still holds: a
        // damaged count must not ask for gigabytes.
        size_t pos = saetze * 4;
        for (size_t s = 0; s < saetze; ++s) {
            std::uint32_t anzahl = 0;
            std::memcpy(&anzahl, d2.constData() + s * 4, 4);
            // Widened to 64 bits so that count * 8 cannot wrap. A count beyond the remaining bytes
            // stops reading and leaves this record and all later ones empty.
            if (std::uint64_t(anzahl) * 8 > laenge - pos)
                break;
            if (anzahl == 0)
                continue;
            auto& t = Treffer[s];
            t.resize(anzahl);
            std::memcpy(t.data(), d2.constData() + pos, size_t(anzahl) * 8);
            pos += size_t(anzahl) * 8;
        }
    }
}

QString Tifs::ArtikelCode() const
{
    // Example: Typ "ABC", CodeReihenfolge 1, 0, 2 and Strich 0, 1, 0, with feature 1 "X" and
    // feature 0 "12" selected and feature 2 (one-character codes) unselected, gives "ABC-X-12*". A
    // feature without codes adds only its dash.
    QString r = Typ + u'-';
    for (int f : CodeReihenfolge) {
        if (f < 0 || size_t(f) >= Codes.size())
            continue; // a position the catalog left unset
        if (size_t(f) < Strich.size() && Strich[size_t(f)] == 1)
            r += u'-';
        const QStringList& codes = Codes[size_t(f)];
        const int a = size_t(f) < Auswahl.size() ? Auswahl[size_t(f)] : -1;
        if (a >= 0 && a < codes.size())
            r += codes[a];
        else
            r += QString(codes.isEmpty() ? 0 : codes.first().size(), u'*');
    }
    return r;
}

void Tifs::ArtikelCodeZerlegen(const QString& code)
{
    const qsizetype strich = code.indexOf(u'-');
    if (strich <= 0)
        return;
    // Dashes after the type are dropped, so features are split by width alone: each takes as many
    // characters as its first code. Example: "ABC-X-12*" leaves "X12*" and reads "X", "12", "*" in
    // code order.
    QString rest = code.mid(strich + 1);
    rest.remove(u'-');
    qsizetype pos = 0;
    for (int f : CodeReihenfolge) {
        if (f < 0 || size_t(f) >= Codes.size() || size_t(f) >= Auswahl.size())
            continue;
        const QStringList& codes = Codes[size_t(f)];
        // A feature without codes takes no characters, matching ArtikelCode.
        if (codes.isEmpty())
            continue;
        const qsizetype w = codes.first().size();
        const QString teil = rest.mid(pos, w);
        const int option = int(codes.indexOf(teil));
        Auswahl[size_t(f)] = option;
        // An unmatched part leaves the feature unselected. Only an empty part (a code too short)
        // or a non-negative number is reported, so the "*" that ArtikelCode writes for no
        // selection reads back silently.
        if (option < 0) {
            bool zahl = false;
            const int wert = teil.toInt(&zahl);
            if (teil.isEmpty())
                meldung(QStringLiteral("ArtikelCode inkompatibel zu aktuellem Katalog (") + Typ
                            + QStringLiteral(") -zu kurz"),
                        platform::MsgKind::Warning);
            else if (zahl && wert >= 0)
                meldung(QStringLiteral("Unbekannte Option -in aktuellem Katalog nicht enthalten: ") + Typ
                            + QStringLiteral("  ") + Merkmale.value(f) + u'=' + teil
                            + QStringLiteral("  (diese Auswahl geht verloren)"),
                        platform::MsgKind::Warning);
        }
        pos += w;
    }
}

void Tifs::Preis(double& preis, double& offenerPreis) const
{
    QStringList l;
    // There are n + 1 price numbers: entry 0 and any unassigned number name feature 0, and an
    // unselected feature gives "*".
    for (int m = 0; m <= MerkmalAnzahl(); ++m) {
        const int f = size_t(m) < PreisMerkmal.size() ? PreisMerkmal[size_t(m)] : -1;
        const QString c = AusgewaehlterCode(f);
        l << (c.isEmpty() ? QStringLiteral("*") : c);
    }
    PreisSuchen(l, preis, offenerPreis);
}

// Example with codes "*", "12", "X": in "1_1112A2_YX", price number 1 selects "12", and its run
// "11", "12" matches. The "A" moves on to price number 2, where "X" matches in "YX"; no further
// "A" follows, so the condition holds. "1_11V2_X" fails its first alternative at the "V" and holds
// by the second.
BedingungErgebnis PreisBedingung(const QString& c, const QStringList& codes)
{
    BedingungErgebnis r;
    const qsizetype n = c.size();
    qsizetype pos = 0;
    // After a satisfied clause: the next one, or the condition holds.
    const auto naechsteKlausel = [&](qsizetype ab) {
        const qsizetype a = c.indexOf(u'A', ab);
        if (a < 0) {
            r.gilt = true;
            return false;
        }
        pos = a + 1;
        return true;
    };
    for (;;) {
        const qsizetype unter = c.indexOf(u'_', pos);
        bool ok = false;
        // The price number must run from the clause start up to the "_"; an empty or non-numeric
        // number makes the condition fehlerhaft.
        const int m = unter > pos ? c.mid(pos, unter - pos).toInt(&ok) : -1;
        if (!ok || m < 0 || m >= codes.size()) {
            r.fehlerhaft = true;
            return r;
        }
        const QString& gewaehlt = codes[m];
        // An unselected feature satisfies its clause but marks the result open.
        if (gewaehlt == u"*" || gewaehlt.isEmpty()) {
            r.offen = true;
            if (!naechsteKlausel(unter + 1))
                return r;
            continue;
        }
        // The run's codes are as wide as the selected one; it ends where an
        // "A" or a "V" stands at a code's place.
        const qsizetype w = gewaehlt.size();
        qsizetype p = unter + 1;
        bool treffer = false;
        bool oder = false;
        while (p < n) {
            if (c[p] == u'A')
                break;
            if (c[p] == u'V') {
                oder = true;
                break;
            }
            if (QStringView(c).mid(p, w) == gewaehlt) {
                treffer = true;
                break;
            }
            p += w;
        }
        if (treffer) {
            if (!naechsteKlausel(p + w))
                return r;
            continue;
        }
        // A run that reaches an "A" or the end of the text without a match makes the whole
        // condition false.
        if (!oder)
            return r;
        pos = p + 1;
    }
}

void Tifs::PreisSuchen(const QStringList& codes, double& preis, double& offenerPreis) const
{
    preis = kKeinPreis;
    offenerPreis = kKeinOffenerPreis;
    platform::DatenTabelle& t = Preistabelle();
    if (!t.Active())
        return;
    try {
        t.SetFiltered(false);
        // The scan starts at the type's record whose doppelte is 1; without such a record the
        // defaults stay.
        if (!t.Locate(QStringLiteral("PART_NO;doppelte"), std::vector<Variant>{Variant(Typ), Variant(1)}))
            return;
        double summe = 0, offen = 0;
        bool fehlerhaft = false;
        const int teil = t.FeldIndex(QStringLiteral("PART_NO"));
        const int bed = t.FeldIndex(QStringLiteral("bedingung"));
        const int wert = t.FeldIndex(QStringLiteral("PRICE_5"));
        if (bed < 0 || wert < 0)
            return;
        // Up to and with the table's last record.
        for (; !t.Eof() && t.FieldValue(teil).text() == Typ; t.Next()) {
            const BedingungErgebnis e = PreisBedingung(t.FieldValue(bed).text(), codes);
            fehlerhaft = fehlerhaft || e.fehlerhaft;
            if (!e.gilt)
                continue;
            (e.offen ? offen : summe) += t.FieldValue(wert).toDouble();
        }
        preis = summe;
        // A broken condition anywhere makes the open price negative: an open sum of 0 gives -1,
        // and 50 gives -51.
        offenerPreis = fehlerhaft ? -(offen + 1) : offen;
    } catch (const platform::DatenTabelleFehler&) {
        preis = kKeinPreis;
        offenerPreis = kKeinOffenerPreis;
    }
}

void KatalogUebernehmen(platform::DatenTabelle katalog, const QString& pfad)
{
    // Closing first stops and joins any loader, so the taken-over catalog has no variant or price
    // table.
    KatalogSchliessen();
    lauf().katalog = std::move(katalog);
    lauf().pfad = pfad;
}

} // namespace valves
