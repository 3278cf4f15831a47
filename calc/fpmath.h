#pragma once
// Elementary functions for code that runs under floating-point traps.
//
// The C library declares its math functions noexcept. A trap inside one of
// them is thrown as a C++ exception from inside the library function, and a
// caller that has a cleanup or a try block has no unwind entry for a call it
// was told cannot throw: the program would terminate. These wrappers are
// ordinary (potentially throwing) functions defined out of line, so every
// call site of them can be unwound. Computing code calls these, never
// std::log and friends directly.

namespace fpm {

// The square root of a number not below zero (or a NaN) is one instruction,
// correctly rounded like the library's function: inline, it cannot fault,
// and the compiler's check for errno is decided by the test before it. A
// negative number goes to the library's function out of line, as every
// elementary function does (the comparison is a quiet one: a NaN does not
// trap there).
double sqrtOfNegative(double x);
inline double sqrt(double x)
{
    return __builtin_isless(x, 0.0) ? sqrtOfNegative(x) : __builtin_sqrt(x);
}
double cbrt(double x);
double exp(double x);
double log(double x);
double log10(double x);
double pow(double x, double y);
double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double hypot(double x, double y);

} // namespace fpm
