#pragma once
// The program's run around its event loop: everything from the start to the
// shown main window, and what is freed after the loop has ended. The program
// and the start-up benchmark run the same steps.

#include <memory>

class TMainForm;

namespace shell {

// The start up to the shown main window: the calculation library beside the
// program, the settings store the command line chooses, the main window's
// half, the splash window over the second half, the data module. Needs the
// application object. Null when the calculation library is missing;
// `exitCode` is then the program's exit code.
std::unique_ptr<TMainForm> ProgrammStarten(int& exitCode);

// Frees the data module and the database engine once the event loop ended.
void ProgrammBeenden();

} // namespace shell
