// The computing code runs under floating-point traps and must call the
// elementary functions through fpm:: (see calc/fpmath.h): a trap inside a
// noexcept C library function cannot be unwound through a caller with
// cleanups and would end the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
// GCC 12 with the sanitizers, compiling this file in a unit with others,
// takes a std::function of libstdc++'s regex automaton for uninitialised
// (-Wmaybe-uninitialized) where it is not; the report is false, and only
// the regex's own code is spared it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>

TEST(TrapSafeMath, ComputingCodeCallsNoNoexceptMathFunction)
{
    const std::regex direct(R"((std::|[^:\w.])(log|log10|log2|log1p|exp|exp2|expm1|pow|sqrt|sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|cbrt|hypot)\s*\()");
    for (const char* folder : {"calc", "fluids"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TARVIK_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            if (entry.path().filename().string().rfind("fpmath", 0) == 0)
                continue;
            std::ifstream in(entry.path());
            std::string line;
            int n = 0;
            while (std::getline(in, line)) {
                ++n;
                const auto comment = line.find("//");
                const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
                std::smatch m;
                if (std::regex_search(code, m, direct))
                    ADD_FAILURE() << entry.path().string() << ":" << n << ": " << line;
            }
        }
    }
}

// The guard arms the SSE unit only (platform/fpguard.cpp): long double
// arithmetic runs on the x87 unit and would not trap inside a guard.
TEST(TrapSafeMath, ComputingCodeUsesNoLongDouble)
{
    const std::regex langesDouble(R"(\blong\s+double\b|(\b\d+\.\d*|\.\d+)([eE][-+]?\d+)?[lL]\b|\b\d+[eE][-+]?\d+[lL]\b)");
    for (const char* folder : {"calc", "fluids"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TARVIK_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(entry.path());
            std::string line;
            int n = 0;
            while (std::getline(in, line)) {
                ++n;
                const auto comment = line.find("//");
                const std::string code = comment == std::string::npos ? line : line.substr(0, comment);
                if (std::regex_search(code, langesDouble))
                    ADD_FAILURE() << entry.path().string() << ":" << n << ": " << line;
            }
        }
    }
}
