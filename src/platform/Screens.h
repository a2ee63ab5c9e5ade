// Screens and the objects they hold.
//
// A screen is a named set of platform-driven objects, built by the builder
// registered under its name. The main loop drives the objects of the current
// screen (StartUp once, then InputStep per frame, ActivityStep per step and
// DrawStep per frame). LoadScreen takes effect between frames: the objects of
// the old screen are destroyed, except those kept across screens, and the
// new screen's objects are built and started.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ScreenObject {
public:
    virtual ~ScreenObject() = default;
    virtual void StartUp() {}
    virtual void InputStep() {}
    virtual void ActivityStep() {}
    virtual void DrawStep() {}
};

using ScreenObjects = std::vector<std::unique_ptr<ScreenObject>>;
using ScreenBuilder = std::function<void(ScreenObjects& objects)>;

void RegisterScreen(std::string_view name, ScreenBuilder builder);
// Requests the screen `name`; the change happens between frames.
void LoadScreen(std::string_view name);
// The object survives the next screen changes.
void KeepAcrossScreens(ScreenObject* object);
// The object is destroyed between frames (at once when it is not yet held).
void DestroyObject(ScreenObject* object);
