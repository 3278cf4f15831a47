#pragma once
// What reading a position tells the main window, whoever reads it: the
// steps of its progress bar and a file's call by the plant-engineering
// tool. The shell installs both at start; a program without them (a tool,
// a test) steps nothing and stays as it is.

#include <functional>

namespace positions {

// The main window's progress bar, stepped by a number of steps (an empty
// function removes it). The readers, the valve objects and the position
// windows step it.
void SetzeFortschrittsschritt(std::function<void(int schritte)> schritt);
void Fortschrittsschritt(int schritte);

// Called when a file or project row read asks for the plant-engineering
// call mode (`program\aucoplan` on, or `program\called_by` "aucoplan"),
// whatever reads it: the open command, a project row, the sibling
// program's return.
// The mode lasts for the run, so the call only switches it on.
void SetzeAnlagenplanungsruf(std::function<void()> ruf);
void AnlagenplanungGerufen();

} // namespace positions
