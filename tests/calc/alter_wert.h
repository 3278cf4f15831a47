#pragma once
// What an output cell holds before a call: a value no result takes, so a
// cell that the call should have written and left alone shows in the test.

namespace sizingtest {

inline constexpr double kStale = -777.0;

} // namespace sizingtest
