#pragma once
// The columns of the catalog's type table, in their stored order: the
// builder of the shipped catalog, the tests' and the fuzzer's small
// catalogs all lay their tables out by this one list. Header only, so the
// data builder needs no valves library.
#include "platform/datentabelle.h"

#include <vector>

namespace valves {

inline std::vector<platform::FeldDefinition> KatalogFelder()
{
    using platform::FeldTyp;
    return {{"Typ", FeldTyp::String, 20},  {"BezDE", FeldTyp::Memo, 0},    {"ValDE", FeldTyp::Memo, 0},
            {"ValID", FeldTyp::Memo, 0},   {"ValPID", FeldTyp::Memo, 0},   {"regeln", FeldTyp::Memo, 0},
            {"Encod", FeldTyp::Memo, 0},   {"BezM0", FeldTyp::Memo, 0},    {"technisch", FeldTyp::Blob, 0},
            {"daten2", FeldTyp::Blob, 0}};
}

} // namespace valves
