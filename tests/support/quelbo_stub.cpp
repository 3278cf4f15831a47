// A stand-in for the calculation library that exports only some of the
// functions the program binds; the start-up test puts it beside a copy of
// the program. Nothing here is ever called.

#define STUB_EXPORT extern "C" __attribute__((visibility("default")))

STUB_EXPORT int VentilBerechnung()
{
    return 0;
}

STUB_EXPORT int DampfgehaltWasserAusgang()
{
    return 0;
}
