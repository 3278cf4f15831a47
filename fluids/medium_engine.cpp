#include "fluids/medium_engine.h"

#include "fluids/medconstdata.h"

namespace fluids {

namespace {
MediumBeobachter* beobachter = nullptr;
}

void CalcNothing(MedConstData&) {}

MediumQuelle QuelleVonNummer(int nummer)
{
    switch (nummer) {
    case 0:
    case 1:
    case 439:
    case 419:
    case 904:
        return MediumQuelle::Wasser;
    case 2:
        return MediumQuelle::Luft;
    default:
        break;
    }
    if (nummer < 10000)
        return MediumQuelle::Datenbank;
    if (nummer > 89000 && nummer < 90001)
        return MediumQuelle::Bibliothek;
    if (nummer >= 90001 && nummer <= 90008)
        return MediumQuelle::Benutzer;
    return MediumQuelle::Keine;
}

void SetzeMediumBeobachter(MediumBeobachter* b)
{
    beobachter = b;
}

MediumBeobachter* AktuellerMediumBeobachter()
{
    return beobachter;
}

} // namespace fluids
