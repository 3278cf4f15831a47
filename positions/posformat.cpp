/*
 * Decides from a file's version keys which reader and which format rules it takes, converts
 * pressure unit positions between the older three-entry numbering and the current one, lists the
 * third result section's keys, and cuts the sibling program's sections out of a file's text. The
 * functions keep no state, and the rules tables are function-local constants, so the reference
 * RegelnFuer returns stays valid.
 */
#include "positions/posformat.h"

namespace positions {

Leser LeserFuerVersion(const QString& dateiversion, const QString& programmversion, bool projektzeile)
{
    if (dateiversion == u"2.0-2.4")
        return projektzeile ? Leser::Pos35 : Leser::Altformat;
    // Tested before "2.5", so a "2.5" file written by program version "3.06" takes the 3.5 reader.
    if (dateiversion == u"3.5" || programmversion == u"3.06")
        return Leser::Pos35;
    if (dateiversion == u"2.5")
        return Leser::Pos25;
    return Leser::Unbekannt;
}

const Formatregeln& RegelnFuer(Leser leser)
{
    static constexpr Formatregeln pos35{kDateiformat, true, false, false, false, false};
    static constexpr Formatregeln pos25{kDateiformat25, false, true, true, true, true};
    return leser == Leser::Pos25 ? pos25 : pos35;
}

int EinheitIndexAlt(int einheit)
{
    // Any other value, such as 1 or 3, also gives 0, so the result alone cannot tell it from unit
    // 0.
    return einheit == 2 ? 1 : einheit == 4 ? 2 : 0;
}

bool HatEinheitIndexAlt(int einheit, bool auslassdruck)
{
    return einheit == 0 || einheit == 2 || (auslassdruck && einheit == 4);
}

int VersionAnpassen(const QString& programmversion, int einheit)
{
    for (const char* v : {"3.01", "3.02", "3.05", "3.06"})
        if (programmversion == QLatin1String(v))
            return einheit;
    return einheit == 1 ? 2 : einheit == 2 ? 4 : einheit;
}

std::vector<Ergebnis3Schluessel> Ergebnis3Schluesselliste(int zustand, const QString& standard)
{
    using W = Ergebnis3Wert;
    // With these two standards, liquid keys fill rows 0 to 3, and vapour and gas keys fill rows 0
    // and 1.
    const bool mitTermen = standard == u"KORDAN" || standard == u"VDMA 89";
    if (zustand == 0) {
        if (mitTermen)
            return {{"zy", 0, W::Zy}, {"f1", 1, W::Term1}, {"f2", 2, W::Term2}, {"dlf", 3, W::Delta}};
        if (standard == u"VDMA 79")
            return {{"zy", 0, W::Zy}, {"dlf", 1, W::Delta}};
        return {{"zy", 0, W::Zy}};
    }
    if (zustand == 1 || zustand == 2) {
        if (mitTermen)
            return {{"g1", 0, W::Term1}, {"g2", 1, W::Term2}};
        return {{"dlg", 0, W::Delta}};
    }
    // Any other state, such as -1, gives no keys.
    return {};
}

QString SchwesterTextSuchen(const QString& text)
{
    // Only a section header can be one of them, and a header is a line
    // whose first character apart from white space is '[': the search goes
    // from '[' to '[' instead of from line to line.
    const QStringView alles(text);
    for (qsizetype klammer = alles.indexOf(u'['); klammer >= 0;) {
        qsizetype anfang = klammer;
        // Only white space of the same line is passed; reaching the text start or a '\n' proves
        // that the '[' opens its line.
        while (anfang > 0 && alles[anfang - 1] != u'\n' && alles[anfang - 1].isSpace())
            --anfang;
        qsizetype ende = alles.indexOf(u'\n', klammer);
        if (ende < 0)
            ende = alles.size();
        if (anfang == 0 || alles[anfang - 1] == u'\n') {
            QStringView zeile = alles.sliced(anfang, ende - anfang);
            if (zeile.endsWith(u'\r'))
                zeile.chop(1);
            zeile = zeile.trimmed();
            // Names equal without regard to case have the same length.
            constexpr QStringView pellomar = u"[Pellomar]";
            constexpr QStringView zusatz = u"[preferences_additional]";
            if ((zeile.size() == pellomar.size() && zeile.compare(pellomar, Qt::CaseInsensitive) == 0)
                || (zeile.size() == zusatz.size() && zeile.compare(zusatz, Qt::CaseInsensitive) == 0))
                return text.mid(anfang);
        }
        // The next line's first '['.
        klammer = ende < alles.size() ? alles.indexOf(u'[', ende + 1) : -1;
    }
    return {};
}

} // namespace positions
