#pragma once
// Floating-point guard.
//
// Inside a guard, invalid operation, division by zero and overflow of double
// arithmetic (the SSE unit; long double is not trapped and not used) trap at
// the faulting instruction and reach the caller as a FloatingPointFault
// thrown from there, so cells written before the fault keep their values.
// Outside a guard nothing traps. Code that may fault inside a guard must be
// compiled with -fnon-call-exceptions (the computing folders are), and must
// call the elementary functions through calc/fpmath.h (fpm::log, fpm::pow, ...), not
// std::log: the C library's functions are noexcept, and a trap inside one of
// them cannot be unwound through a caller that has cleanups.
//
// Never run Qt or SQLite code inside a guard.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

enum class FpFaultKind { InvalidOperation, DivisionByZero, Overflow, Other };

class FloatingPointFault : public std::runtime_error {
public:
    explicit FloatingPointFault(FpFaultKind kind);
    FpFaultKind kind() const { return kind_; }

private:
    FpFaultKind kind_;
};

class FpGuard {
public:
    FpGuard();
    ~FpGuard();
    FpGuard(const FpGuard&) = delete;
    FpGuard& operator=(const FpGuard&) = delete;

private:
    // The caller's SSE control word, its masks restored on leaving.
    std::uint32_t savedMxcsr_ = 0;
};

// True while the calling thread is inside a guard.
bool fpTrapsEnabled();

// Runs f inside a guard; a floating-point fault gives `fallback` instead.
// For the property values that the program turns into -1 or -9999.
template <class F, class T>
auto guardedValue(F&& f, T fallback) -> decltype(f())
{
    try {
        FpGuard guard;
        return f();
    } catch (const FloatingPointFault&) {
        return fallback;
    }
}

} // namespace platform
