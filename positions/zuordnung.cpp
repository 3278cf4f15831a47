#include "positions/zuordnung.h"

#include "platform/cp1252.h"

namespace positions {

namespace {

// Field n (from 1) of a text split at "=".
QString Feld(const QString& text, int n)
{
    return text.section(QLatin1Char('='), n - 1, n - 1);
}

int GruppeFindenOderAnlegen(Zuordnung& z, const QString& name)
{
    if (name.isEmpty())
        return -1;
    const int i = z.Gruppe(name);
    if (i >= 0)
        return i;
    z.gruppen.push_back(Wertgruppe{name, {}, {}});
    return int(z.gruppen.size()) - 1;
}

// The protab table's mapping leaves these keys out; whole lines only.
void ProtabErsetzen(QStringList& zeilen)
{
    static const struct {
        const char* kurz;
        const char* lang;
    } kErsatz[] = {
        {"==STANDARDS", "_PRO==STANDARDS"},
        {"==FLANGE", "valve_2\\flange_form==FLANGE"},
        {"==MANUAL", "actuator\\manual==MANUAL"},
        {"==PLUG_SEAT", "_PRO==PLUG_SEAT"},
        {"==PROTECTION", "_PRO==PROTECTION"},
    };
    for (QString& zeile : zeilen)
        for (const auto& e : kErsatz)
            if (zeile == QLatin1String(e.kurz)) {
                zeile = QLatin1String(e.lang);
                break;
            }
}

} // namespace

int Zuordnung::Gruppe(const QString& name) const
{
    if (name.isEmpty())
        return -1;
    for (std::size_t i = 0; i < gruppen.size(); ++i)
        if (gruppen[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

ZuordnungGelesen ZuordnungLesen(QByteArrayView bytes, bool protabErsetzen)
{
    ZuordnungGelesen ergebnis;
    if (bytes.size() > kZuordnungBytesMax) {
        ergebnis.fehler = {0, ZuordnungsFehlerArt::ZuGross};
        return ergebnis;
    }

    // Lines end at CR LF, LF or a lone CR; a last line end adds no line.
    Zuordnung z;
    qsizetype anfang = 0;
    const qsizetype n = bytes.size();
    while (anfang < n) {
        qsizetype ende = anfang;
        while (ende < n && bytes[ende] != '\r' && bytes[ende] != '\n')
            ++ende;
        const int nummer = int(z.zeilen.size()) + 1;
        if (ende - anfang > kZuordnungZeileMax) {
            ergebnis.fehler = {nummer, ZuordnungsFehlerArt::ZeileZuLang};
            return ergebnis;
        }
        const QByteArrayView zeile = bytes.sliced(anfang, ende - anfang);
        for (const char c : zeile)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) {
                ergebnis.fehler = {nummer, ZuordnungsFehlerArt::Steuerzeichen};
                return ergebnis;
            }
        z.zeilen.append(platform::fromCp1252(zeile));
        if (ende < n && bytes[ende] == '\r' && ende + 1 < n && bytes[ende + 1] == '\n')
            ++ende;
        anfang = ende + 1;
    }
    if (z.zeilen.isEmpty()) {
        ergebnis.fehler = {0, ZuordnungsFehlerArt::Leer};
        return ergebnis;
    }
    if (protabErsetzen)
        ProtabErsetzen(z.zeilen);

    z.tabelle = Feld(z.zeilen[0], 1);
    z.fragemodus = Feld(z.zeilen[0], 2) == QLatin1String("?");

    int gruppe = -1; // the group last started; none while column lines run
    for (int i = 1; i < z.zeilen.size(); ++i) {
        const QString& zeile = z.zeilen[i];
        if (!zeile.contains(QLatin1Char('='))) {
            gruppe = GruppeFindenOderAnlegen(z, zeile.mid(1, zeile.size() - 2));
            if (gruppe < 0) {
                // A group with an empty name ("[]", a blank line) still ends
                // the column lines; no column can name it.
                for (std::size_t g = 0; g < z.gruppen.size() && gruppe < 0; ++g)
                    if (z.gruppen[g].name.isEmpty())
                        gruppe = int(g);
                if (gruppe < 0) {
                    z.gruppen.push_back(Wertgruppe{});
                    gruppe = int(z.gruppen.size()) - 1;
                }
            }
            continue;
        }
        if (gruppe >= 0) {
            const QString fremd = Feld(zeile, 1);
            if (!fremd.isEmpty()) {
                z.gruppen[gruppe].fremdwerte.append(fremd);
                z.gruppen[gruppe].programmwerte.append(Feld(zeile, 2));
            }
            continue;
        }
        ZuordnungsSpalte s;
        s.zeile = i + 1;
        s.schluessel = Feld(zeile, 1);
        if (s.schluessel.startsWith(QLatin1Char('_'))) {
            s.protokoll = true;
            s.schluessel = s.schluessel.mid(4);
        }
        s.vorgabe = Feld(zeile, 2);
        s.zielspalte = Feld(zeile, 3);
        s.gruppe = Feld(zeile, 4);
        GruppeFindenOderAnlegen(z, s.gruppe);
        z.spalten.push_back(std::move(s));
    }

    z.exportierbar = z.zeilen.size() > 5;
    if (z.exportierbar) {
        z.sortierspalte = Feld(z.zeilen[3], 3);
        z.zeilenschluessel = Feld(z.zeilen[4], 1);
        z.zielschluessel = Feld(z.zeilen[4], 3);
    }
    ergebnis.zuordnung = std::move(z);
    return ergebnis;
}

QString NurBuchstaben(const QString& text)
{
    QString normal;
    normal.reserve(text.size());
    for (const QChar c : text)
        if (c.isLetter() || c.isDigit())
            normal.append(c.toLower());
    return normal;
}

} // namespace positions
