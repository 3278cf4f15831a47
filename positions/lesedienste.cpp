// What reading a position tells the main window.
#include "positions/lesedienste.h"

namespace positions {

namespace {

// Function-local statics hold the hooks for the run. Until the shell sets one, it is empty and the
// call below does nothing.
std::function<void(int)>& fortschrittsschritt()
{
    static std::function<void(int)> schritt;
    return schritt;
}

std::function<void()>& anlagenplanungsruf()
{
    static std::function<void()> ruf;
    return ruf;
}

} // namespace

void SetzeFortschrittsschritt(std::function<void(int schritte)> schritt)
{
    fortschrittsschritt() = std::move(schritt);
}

void Fortschrittsschritt(int schritte)
{
    if (fortschrittsschritt())
        fortschrittsschritt()(schritte);
}

void SetzeAnlagenplanungsruf(std::function<void()> ruf)
{
    anlagenplanungsruf() = std::move(ruf);
}

// The installed function decides what the call does; calling it more than once is up to that
// function.
void AnlagenplanungGerufen()
{
    if (anlagenplanungsruf())
        anlagenplanungsruf()();
}

} // namespace positions
