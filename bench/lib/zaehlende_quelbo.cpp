// The calculation library once more, for benchmarks that count its calls:
// the same exports and the same computation, with each call of the
// actuator calculation counted on its way in (the link wraps the exports'
// reference to it). Built as libquelbo.so in a folder of its own, so the
// program's binding loads it as it loads the real one.
#include "calc/actuator.h"

#include <cstdint>

namespace {

std::uint64_t aufrufe = 0;

} // namespace

// The real actuator calculation under its link name (the linker points it
// at calc::Antriebssteuerung), and the wrapper the exports call instead.
extern "C" int32_t __real__ZN4calc17AntriebssteuerungERKNS_27TAntriebssteuerungParameterE(
    const calc::TAntriebssteuerungParameter& par);

extern "C" int32_t __wrap__ZN4calc17AntriebssteuerungERKNS_27TAntriebssteuerungParameterE(
    const calc::TAntriebssteuerungParameter& par)
{
    ++aufrufe;
    return __real__ZN4calc17AntriebssteuerungERKNS_27TAntriebssteuerungParameterE(par);
}

// How often the actuator export has been called since the library was
// loaded.
extern "C" __attribute__((visibility("default"))) std::uint64_t QuelboAntriebsaufrufe()
{
    return aufrufe;
}
