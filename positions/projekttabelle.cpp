#include "positions/projekttabelle.h"

#include "fields/referenzdb.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringTokenizer>

#include <algorithm>
#include <stdexcept>

namespace positions {

namespace {

// Blanks and control characters other than TAB, which the read rule skips
// around a cell.
bool ueberspringen(char16_t c)
{
    return (c >= 1 && c <= 8) || (c >= 10 && c <= 32);
}

bool braeuchteAnfuehrung(QStringView zelle)
{
    for (const QChar c : zelle)
        if (c.unicode() < 32 || c == u'"')
            return true;
    return false;
}

// A line break inside a line (a quoted cell holding one) would split the
// row when the file is read: it is stored as a blank, CR LF as one, as the
// position files store it.
QString einzeilig(const QString& zeile)
{
    if (!zeile.contains(u'\r') && !zeile.contains(u'\n'))
        return zeile;
    QString aus;
    aus.reserve(zeile.size());
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (c == u'\r' || c == u'\n') {
            aus += u' ';
            if (c == u'\r' && i + 1 < zeile.size() && zeile[i + 1] == u'\n')
                ++i;
        } else {
            aus += c;
        }
    }
    return aus;
}

QString gefaltet(QStringView text)
{
    return text.toString().toCaseFolded();
}

// The names of a row's keys are ASCII but for rare ones; folding changes
// only A to Z there. Room for the longest name of a position file.
constexpr qsizetype kFaltPlatz = 96;

// The parts joined and case-folded into `puffer` when all are ASCII and
// fit; false otherwise.
bool asciiGefaltet(std::initializer_list<QStringView> teile, char16_t (&puffer)[kFaltPlatz], qsizetype& n)
{
    n = 0;
    for (const QStringView teil : teile) {
        if (teil.size() > kFaltPlatz - n)
            return false;
        for (const QChar c : teil) {
            const char16_t u = c.unicode();
            if (u >= 0x80)
                return false;
            puffer[n++] = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
        }
    }
    return true;
}

QString verbunden(std::initializer_list<QStringView> teile)
{
    qsizetype laenge = 0;
    for (const QStringView teil : teile)
        laenge += teil.size();
    QString text;
    text.reserve(laenge);
    for (const QStringView teil : teile)
        text += teil;
    return text;
}

// Whether the line the write rule makes of `zellen` reads back as the same
// cells: the read rule drops an empty last cell, the leading blanks of an
// unquoted cell and everything from a NUL on; all else comes back.
bool wiederGelesenGleich(const QStringList& zellen)
{
    if (zellen.isEmpty())
        return true;
    if (zellen.back().isEmpty())
        return false;
    for (const QString& zelle : zellen)
        if ((zelle.startsWith(u' ') && !braeuchteAnfuehrung(zelle)) || zelle.contains(QChar(0)))
            return false;
    return true;
}

} // namespace

int IndexOhneFall(const QStringList& liste, const QString& text)
{
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int KennungAnlegen(QStringList& kennungen, const QString& schluessel)
{
    if (schluessel.isEmpty())
        return -1;
    const int i = IndexOhneFall(kennungen, schluessel);
    if (i >= 0)
        return i;
    kennungen.append(schluessel);
    return int(kennungen.size()) - 1;
}

QStringList SptZellenLesen(QStringView zeile)
{
    // A NUL ends the text, as it ends a line of the Windows string lists.
    if (const qsizetype nul = zeile.indexOf(QChar(0)); nul >= 0)
        zeile = zeile.first(nul);
    QStringList zellen;
    zellen.reserve(zeile.count(u'\t') + 1);
    const char16_t* const z = zeile.utf16();
    const qsizetype n = zeile.size();
    qsizetype i = 0;
    while (i < n && ueberspringen(z[i]))
        ++i;
    while (i < n) {
        if (z[i] == u'"') {
            // Up to the closing quote, a doubled one giving one; without a
            // closing quote the rest of the line.
            QString zelle;
            ++i;
            while (i < n) {
                if (z[i] == u'"') {
                    if (i + 1 < n && z[i + 1] == u'"') {
                        zelle += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                zelle += QChar(z[i++]);
            }
            zellen.append(zelle);
        } else {
            const qsizetype anfang = i;
            while (i < n && z[i] >= 32)
                ++i;
            zellen.append(zeile.sliced(anfang, i - anfang).toString());
        }
        while (i < n && ueberspringen(z[i]))
            ++i;
        if (i < n && z[i] == u'\t') {
            ++i;
            while (i < n && ueberspringen(z[i]))
                ++i;
        }
    }
    return zellen;
}

QString SptZeilenText(const QStringList& zellen)
{
    if (zellen.size() == 1 && zellen.front().isEmpty())
        return {};
    QString text;
    qsizetype laenge = zellen.size();
    for (const QString& zelle : zellen)
        laenge += zelle.size();
    text.reserve(laenge);
    for (qsizetype k = 0; k < zellen.size(); ++k) {
        if (k > 0)
            text += u'\t';
        const QString& zelle = zellen[k];
        if (braeuchteAnfuehrung(zelle)) {
            text += u'"';
            for (const QChar c : zelle) {
                if (c == u'"')
                    text += u'"';
                text += c;
            }
            text += u'"';
        } else {
            text += zelle;
        }
    }
    return text;
}

// ---- TTabStrings --------------------------------------------------------

void TTabStrings::setze(QStringList zellen)
{
    zellen_ = std::move(zellen);
    indexGueltig_ = false;
    ++stand_;
    Aenderung();
}

void TTabStrings::SetzeZeilenText(QStringView text)
{
    setze(SptZellenLesen(text));
}

void TTabStrings::SetzeZelle(int i, const QString& wert)
{
    if (i < 0)
        return;
    if (i >= zellen_.size()) {
        if (wert.isEmpty())
            return;
        while (zellen_.size() < i)
            Anhaengen(QString());
        Anhaengen(wert);
        return;
    }
    zellen_[i] = wert;
    indexGueltig_ = false;
    ++stand_;
    Aenderung();
}

void TTabStrings::SetzeZelle(int i, QStringView wert)
{
    if (i >= 0 && i < zellen_.size() && !wert.isEmpty() && QStringView(zellen_[i]) == wert) {
        ++stand_;
        Aenderung();
        return;
    }
    SetzeZelle(i, wert.toString());
}

void TTabStrings::Anhaengen(const QString& wert)
{
    zellen_.append(wert);
    // An earlier equal cell stays the one found.
    if (indexGueltig_) {
        QString schluessel = gefaltet(wert);
        if (!index_.contains(schluessel))
            index_.insert(std::move(schluessel), int(zellen_.size() - 1));
    }
    ++stand_;
    Aenderung();
}

void TTabStrings::indexBauen() const
{
    if (indexGueltig_)
        return;
    index_.clear();
    index_.reserve(zellen_.size());
    for (qsizetype k = 0; k < zellen_.size(); ++k) {
        QString schluessel = gefaltet(zellen_[k]);
        if (!index_.contains(schluessel))
            index_.insert(std::move(schluessel), int(k));
    }
    indexGueltig_ = true;
}

int TTabStrings::IndexOf(QStringView text) const
{
    return IndexOf({text});
}

int TTabStrings::IndexOf(std::initializer_list<QStringView> teile) const
{
    indexBauen();
    char16_t puffer[kFaltPlatz];
    qsizetype n = 0;
    if (asciiGefaltet(teile, puffer, n))
        return index_.value(QString::fromRawData(reinterpret_cast<const QChar*>(puffer), n), -1);
    return index_.value(gefaltet(verbunden(teile)), -1);
}

// ---- TZweiteZeile ---------------------------------------------------------

QString TZweiteZeile::LeseWert(QStringView key) const
{
    return Zelle(spt.Kennungen().IndexOf(key));
}

void TZweiteZeile::SchreibeWert(const QString& key, const QString& wert)
{
    SchreibeWert({QStringView(key)}, wert);
}

int TZweiteZeile::spalteAnlegen(std::initializer_list<QStringView> key)
{
    TTabStrings& kennungen = spt.Kennungen();
    int spalte = kennungen.IndexOf(key);
    if (spalte < 0) {
        kennungen.Anhaengen(verbunden(key));
        spalte = kennungen.Count() - 1;
        spt.Geaendert = true;
    }
    while (Count() < spalte)
        Anhaengen(QString());
    return spalte;
}

void TZweiteZeile::SchreibeWert(std::initializer_list<QStringView> key, const QString& wert)
{
    const int spalte = spalteAnlegen(key);
    if (spalte < Count())
        SetzeZelle(spalte, wert);
    else
        Anhaengen(wert);
}

void TZweiteZeile::SchreibeWert(std::initializer_list<QStringView> key, QStringView wert)
{
    const int spalte = spalteAnlegen(key);
    if (spalte < Count())
        SetzeZelle(spalte, wert);
    else
        Anhaengen(wert.toString());
}

void TZweiteZeile::Aenderung()
{
    spt.Geaendert = true;
}

// ---- TTabTabelle ------------------------------------------------------------

TTabTabelle::TTabTabelle()
    : zeilen_{QString(), QString()}, zeile_(std::make_unique<TZweiteZeile>(*this)),
      kennungen_(std::make_unique<TTabStrings>())
{
    zeile_->SetzeZeilenText(u"!HeaderInfo\tspt354");
    kennungen_->SetzeZeilenText(u"!Titel\tvalve_2\\flange_form\tactuator\\manual");
    Geaendert = true;
}

TTabTabelle::~TTabTabelle() = default;

std::unique_ptr<SPTZeileTIniFile> TTabTabelle::NeueIniSicht()
{
    return std::make_unique<SPTZeileTIniFile>(*this);
}

void TTabTabelle::GeheZuZeile(int index)
{
    if (index < 0 || index >= zeilen_.size())
        throw std::out_of_range("project table: no line " + std::to_string(index));
    const bool geschrieben = Geaendert;
    if (Geaendert) {
        zeilen_[index_] = zeile_->ZeilenText();
        // Line 1 is made again only when the identifiers changed or the
        // line is no longer the one made from them.
        if (kennungenStand_ != kennungen_->Stand() || !zeilen_[1].isSharedWith(kennungenZeile_)) {
            zeilen_[1] = kennungen_->ZeilenText();
            kennungenZeile_ = zeilen_[1];
            kennungenStand_ = kennungen_->Stand();
        }
    }
    // The row just written back stays as it is when its line reads back as
    // the same cells (a save, a record written into its row).
    const bool gleich = geschrieben && index == index_ && index != 1
                        && wiederGelesenGleich(zeile_->Zellen());
    index_ = index;
    if (!gleich)
        zeile_->SetzeZeilenText(zeilen_[index]);
    Geaendert = false;
}

namespace {

bool imCodepage(QChar c)
{
    return c.unicode() < 0x80 || platform::unicodeToCp1252(c.unicode()) >= 0;
}

// The cells of line `z` that the code page cannot hold, appended to
// `verluste`; a line without such a character is not parsed.
void verlusteDerZeile(int z, const QString& zeile, const TTabStrings& kennungen,
                      std::vector<TTabTabelle::Zeichenverlust>& verluste)
{
    if (std::all_of(zeile.cbegin(), zeile.cend(), imCodepage))
        return;
    const QStringList zellen = SptZellenLesen(zeile);
    for (qsizetype k = 0; k < zellen.size(); ++k)
        if (!std::all_of(zellen[k].cbegin(), zellen[k].cend(), imCodepage))
            verluste.push_back({z, z < 2 ? zellen[k] : kennungen.Zelle(int(k))});
}

} // namespace

std::vector<TTabTabelle::Zeichenverlust> TTabTabelle::Zeichenverluste() const
{
    std::vector<Zeichenverlust> verluste;
    for (qsizetype z = 0; z < zeilen_.size(); ++z)
        verlusteDerZeile(int(z), zeilen_[z], *kennungen_, verluste);
    return verluste;
}

QString TTabTabelle::SpeichernInDatei(const QString& datei, std::vector<Zeichenverlust>* verluste)
{
    if (verluste)
        verluste->clear();
    GeheZuZeile(index_);
    QByteArray bytes;
    for (qsizetype z = 0; z < zeilen_.size(); ++z) {
        const QString& zeile = zeilen_[z];
        bytes += platform::toCp1252(einzeilig(zeile));
        bytes += "\r\n";
        if (verluste)
            verlusteDerZeile(int(z), zeile, *kennungen_, *verluste);
    }
    QSaveFile datei_(datei);
    if (!datei_.open(QIODevice::WriteOnly) || datei_.write(bytes) != bytes.size() || !datei_.commit())
        return datei + QStringLiteral("\n") + datei_.errorString();
    return {};
}

QString TTabTabelle::LadenAusDatei(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return fields::Meldungen(86, 87) + datei + QStringLiteral("\n") + f.errorString();
    // What is no table is refused before anything of this one changes: the
    // file is read into lines of its own, which are taken over at the end.
    const QString beschaedigt = fields::Meldungen(139, 141).trimmed() + QStringLiteral("\n") + datei;
    if (f.size() > kMaxDateigroesse)
        return beschaedigt + QStringLiteral("\n> 64 MiB");
    // As much as the file holds, then in small pieces (a file that grows,
    // a pipe): a read of the cap at once would take the whole cap of memory
    // for every file, however small.
    QByteArray bytes = f.read(std::min(f.size(), kMaxDateigroesse) + 1);
    while (bytes.size() <= kMaxDateigroesse) {
        const QByteArray stueck = f.read(std::min<qint64>(qint64(1) << 16, kMaxDateigroesse + 1 - bytes.size()));
        if (stueck.isEmpty())
            break;
        bytes += stueck;
    }
    if (f.error() != QFileDevice::NoError)
        return fields::Meldungen(86, 87) + datei + QStringLiteral("\n") + f.errorString();
    if (bytes.size() > kMaxDateigroesse)
        return beschaedigt + QStringLiteral("\n> 64 MiB");
    // A NUL would end the text where it stands: a text table has none.
    if (bytes.contains('\0'))
        return beschaedigt;
    const QString text = platform::fromCp1252(bytes);
    QStringList zeilen;
    const QChar* const z = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        qsizetype e = i;
        while (e < n && z[e] != u'\r' && z[e] != u'\n')
            ++e;
        zeilen.append(text.sliced(i, e - i));
        i = e;
        if (i < n && z[i] == u'\r')
            ++i;
        if (i < n && z[i] == u'\n')
            ++i;
    }
    // Without the identifier line there are no columns.
    if (zeilen.size() < 2)
        return beschaedigt;
    zeilen_ = std::move(zeilen);
    index_ = 0;
    zeile_->SetzeZeilenText(zeilen_[0]);
    kennungen_->SetzeZeilenText(zeilen_[1]);
    Geaendert = false;
    return {};
}

// ---- SPTZeileTIniFile -------------------------------------------------------

QString SPTZeileTIniFile::zelle(QStringView section, QStringView ident) const
{
    const bool trimmen = TrimBlanks();
    if (trimmen) {
        section = platform::ohneRandLeerSicht(section);
        ident = platform::ohneRandLeerSicht(ident);
    }
    const QString* gefunden =
        Tabelle.AktuelleZeile().ZelleBei(Tabelle.Kennungen().IndexOf({section, u"\\", ident}));
    if (!gefunden)
        return {};
    if (trimmen) {
        const QStringView ohne = platform::ohneRandLeerSicht(*gefunden);
        if (ohne.size() != gefunden->size())
            return ohne.toString();
    }
    return *gefunden;
}

QString SPTZeileTIniFile::Wert(QStringView section, QStringView ident) const
{
    QString wert = zelle(section, ident);
    return wert.isEmpty() ? QString() : wert;
}

void SPTZeileTIniFile::SchreibeWert(QStringView section, QStringView ident, const QString& value)
{
    Tabelle.AktuelleZeile().SchreibeWert({section, u"\\", ident}, value);
}

void SPTZeileTIniFile::SchreibeWert(QStringView section, QStringView ident, QStringView value)
{
    Tabelle.AktuelleZeile().SchreibeWert({section, u"\\", ident}, value);
}

QString SPTZeileTIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    QString wert = zelle(section, ident);
    return wert.isEmpty() ? defaultValue : wert;
}

void SPTZeileTIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    SchreibeWert(section, ident, value);
}

int SPTZeileTIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    int wert = 0;
    return platform::IniFile::ParseInteger(zelle(section, ident), wert) ? wert : defaultValue;
}

void SPTZeileTIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool SPTZeileTIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    const QString wert = zelle(section, ident);
    return wert.isEmpty() ? defaultValue : wert.contains(u'1');
}

void SPTZeileTIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList SPTZeileTIniFile::ReadSection(const QString& section) const
{
    QStringList idents;
    const QString anfang = section + u'\\';
    for (const QString& kennung : Tabelle.Kennungen().Zellen())
        if (kennung.startsWith(anfang, Qt::CaseInsensitive))
            idents.append(kennung.mid(kennung.indexOf(u'\\') + 1));
    return idents;
}

QStringList SPTZeileTIniFile::ReadSections() const
{
    QStringList abschnitte;
    QSet<QString> gesehen;
    for (const QString& kennung : Tabelle.Kennungen().Zellen()) {
        const qsizetype trenner = kennung.indexOf(u'\\');
        if (trenner < 0)
            continue;
        const QString abschnitt = kennung.left(trenner);
        if (!gesehen.contains(gefaltet(abschnitt))) {
            gesehen.insert(gefaltet(abschnitt));
            abschnitte.append(abschnitt);
        }
    }
    return abschnitte;
}

QStringList SPTZeileTIniFile::ReadSectionValues(const QString& section) const
{
    QStringList werte;
    const QString anfang = section + u'\\';
    const TTabStrings& kennungen = Tabelle.Kennungen();
    for (int k = 0; k < kennungen.Count(); ++k)
        if (kennungen.Zellen()[k].startsWith(anfang, Qt::CaseInsensitive))
            werte.append(Tabelle.AktuelleZeile().Zelle(k));
    return werte;
}

// ---- position-file text into a row -----------------------------------------

void PositionsTextInZeile(TZweiteZeile& zeile, QStringView text)
{
    // The text ends at a NUL, as a list of lines reads it. A NUL taken into
    // a cell would be saved into the table's file, which then no longer
    // loads.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0)
        text.truncate(nul);
    QString abschnitt;
    for (QStringView z : QStringTokenizer(text, u'\n')) {
        if (z.endsWith(u'\r'))
            z.chop(1);
        const qsizetype gleich = z.indexOf(u'=');
        if (gleich < 0) {
            if (z.startsWith(u'[')) {
                const qsizetype ende = z.indexOf(u']');
                abschnitt = z.mid(1, ende < 0 ? -1 : ende - 1).toString();
            }
            continue;
        }
        const QStringView wert = z.mid(gleich + 1);
        if (!wert.isEmpty())
            zeile.SchreibeWert(abschnitt + u'\\' + z.left(gleich).toString(), wert.toString());
    }
}

} // namespace positions
