#include "fuzz/ziele.h"

#include "platform/biff.h"

namespace tarvikfuzz {

namespace {

// A workbook that was read writes in its version, and what that writes
// reads back to a workbook that writes the same bytes again (texts cut and
// characters outside an Excel 5.0 code page replaced only the first time).
void schreibtStabil(const platform::BiffMappe& mappe)
{
    QByteArray erster;
    try {
        erster = platform::BiffStromSchreiben(mappe);
    } catch (const platform::BiffFehler&) {
        return; // a sheet name the writer refuses, or too many rows
    }
    const platform::BiffMappe wieder = platform::BiffStromLesen(erster);
    pruefe(wieder.version == mappe.version, "the version stays");
    pruefe(wieder.blaetter.size() == mappe.blaetter.size(), "every sheet comes back");
    pruefe(platform::BiffStromSchreiben(wieder) == erster, "a read-back workbook writes the same bytes");
}

} // namespace

int fuzzBiffStrom(const std::uint8_t* data, std::size_t size)
{
    platform::BiffMappe mappe;
    try {
        mappe = platform::BiffStromLesen(QByteArrayView(data, qsizetype(size)));
    } catch (const platform::BiffFehler&) {
        return 0;
    }
    schreibtStabil(mappe);
    return 0;
}

int fuzzBiffDatei(const std::uint8_t* data, std::size_t size)
{
    platform::BiffMappe mappe;
    try {
        mappe = platform::BiffBytesLesen(QByteArrayView(data, qsizetype(size)));
    } catch (const platform::BiffFehler&) {
        return 0;
    }
    schreibtStabil(mappe);
    return 0;
}

} // namespace tarvikfuzz
