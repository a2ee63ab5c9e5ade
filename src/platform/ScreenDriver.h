// What the main loop needs of the screen registry of Screens.h: drive the
// live objects through their per-frame calls and carry out, between frames,
// the screen changes and destructions they asked for.
//
// The live objects are kept in one list, in the order they were built: the
// objects kept across screens stay where they are, and a new screen's objects
// are appended behind them.
#pragma once

#include <functional>
#include <string>

#include "platform/Screens.h"

// Carries out a pending LoadScreen (old screen's objects destroyed, except the
// kept ones; the new screen built and each new object started) and destroys
// the objects handed to DestroyObject. Answers whether a screen was loaded.
// A LoadScreen of a name no builder is registered under logs one error line
// and changes nothing.
bool ApplyScreenChanges();

void ScreensInputStep();
void ScreensActivityStep();
void ScreensDrawStep();

// The name of the screen last loaded, or empty before the first.
const std::string& CurrentScreenName();

// Calls `visit` with every live object, in driving order.
void ForEachScreenObject(const std::function<void(ScreenObject&)>& visit);

// Destroys every live object and forgets the registered screens and any
// pending request (at the end of the run, and between tests).
void ResetScreens();
