#pragma once
// The recording stand-in of the calculation library: it keeps the arguments
// of its last VentilBerechnung call and, as the test asks, writes values
// into the caller's cells and then faults as the real library does under a
// floating-point guard. Shared between the library and the tests.

#include <cstdint>

namespace aufzeichnung {

struct Aufruf {
    std::int32_t ganz[118];      // integer value parameters
    double wert[118];            // double value parameters
    void* zeiger[118];           // pointer parameters
    double eingang[118];         // what a double cell held on entry
    std::int32_t eingangGanz[118]; // what an integer cell held on entry
};

struct Verhalten {
    // Writes done in order before the call returns or faults: parameter
    // number and value (an integer cell gets the value as int32).
    int schreibAnzahl;
    int schreibNr[16];
    double schreibWert[16];
    bool fehler; // divide by zero after the writes
};

struct Aufzeichnung {
    int anzahl; // calls since the last reset
    Aufruf letzter;
    Verhalten verhalten;
};

} // namespace aufzeichnung

// Exported by the stand-in.
extern "C" aufzeichnung::Aufzeichnung* QuelboAufzeichnung();
