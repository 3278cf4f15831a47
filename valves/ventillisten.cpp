#include "valves/ventillisten.h"

#include "fields/codelisten.h"
#include "fields/referenzdb.h"


namespace valves {

namespace {

bool rf(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"R7450";
}

bool rm(const QString& bauart)
{
    return bauart == u"ROHM" || bauart == u"HLKM";
}

// "<stamm>F..." / "<stamm>M..." by design and standard; false for any other
// design.
bool reglerListe(const QString& bauart, int einheit, const char* rfDin, const char* rfAnsi, const char* rmDin,
                 const char* rmAnsi, QString& name)
{
    if (rf(bauart))
        name = QLatin1String(einheit != 0 ? rfAnsi : rfDin);
    else if (rm(bauart))
        name = QLatin1String(einheit != 0 ? rmAnsi : rmDin);
    else
        return false;
    return true;
}

} // namespace

void DnListName(const QString& bauart, int dnEinheit, QString& name)
{
    if (bauart == u"ROHF")
        name = QLatin1String(dnEinheit != 0 ? "DNRFANSI" : "DNRFDIN");
    else if (bauart == u"R7450")
        name = QLatin1String(dnEinheit != 0 ? "DNR7ANSI" : "DNR7DIN");
    else if (rm(bauart) && dnEinheit >= 0 && dnEinheit <= 3) {
        static const char* const kArten[] = {"DNRMADIN", "DNRMAANS", "DNRMIDIN", "DNRMIANS"};
        name = QLatin1String(kArten[dnEinheit]);
    }
}

void PnListName(const QString& bauart, int pnEinheit, QString& name)
{
    reglerListe(bauart, pnEinheit, "PNRFDIN", "PNRFANSI", "PNRMDIN", "PNRMANSI", name);
}

void MaterialListName(const QString& bauart, int pnEinheit, QString& name)
{
    reglerListe(bauart, pnEinheit, "WSRFDIN", "WSRFANSI", "WSRMDIN", "WSRMANSI", name);
}

void WerkstoffListe(const QString& tabelle, QStringList& texte)
{
    texte.clear();
    if (tabelle.isEmpty())
        return;
    QStringList codes;
    fields::SpalteLaden(QStringLiteral("SELECT WERKS FROM ") + tabelle + QStringLiteral(" ORDER BY FOLGE"), codes, 0);
    const int liste = fields::Codelisten.Nummer(QLatin1String(fields::Codeliste::WERKS));
    if (liste < 0)
        return;
    QStringList alleTexte;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::WERKS), alleTexte);
    const QStringList& kennungen = fields::Codelisten.Kennungen[std::size_t(liste)];
    for (const QString& code : codes)
        for (int i = 0; i < kennungen.size() && i < alleTexte.size(); ++i)
            if (kennungen[i] == code.trimmed())
                texte.append(alleTexte[i]);
}

ReglerZeilen ReglerZeilenVon(const QString& bauart, const QString& wirkweise, const QString& ventiltyp)
{
    ReglerZeilen z;
    int r = 5;
    if (!rm(bauart))
        z.stroemungsteiler = r++;
    z.kvs = r++;
    if (bauart == u"ROHF") {
        z.wirkweise = r++;
        z.antrieb = r++;
        // The grid, the position file and the sizing's checks know one
        // auxiliary-energy mode; any other text is no such mode.
        if (wirkweise == u"hilfsg")
            z.mindp = r++;
    }
    if (ventiltyp == u"roh_volumen")
        z.wirkdruck = r++;
    z.anzahl = r;
    return z;
}

} // namespace valves
