// Tarvik: sizing of control valves and their actuators.

#include "platform/anwendung.h"
#include "shell/mainform.h"
#include "shell/programmlauf.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::TAnwendung app(argc, argv);
    int exitCode = 0;
    const std::unique_ptr<TMainForm> mainForm = shell::ProgrammStarten(exitCode);
    // A null window means start-up ended early, with the exit code it set in exitCode.
    if (!mainForm)
        return exitCode;
    const int ergebnis = app.exec();
    // Runs before mainForm is destroyed at the end of the scope.
    shell::ProgrammBeenden();
    return ergebnis;
}
