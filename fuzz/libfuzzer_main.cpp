// The libFuzzer entry of one target; TARVIK_FUZZ_KOERPER names its body.
#include "fuzz/ziele.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return tarvikfuzz::TARVIK_FUZZ_KOERPER(data, size);
}
