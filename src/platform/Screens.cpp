// The screen registry and the live objects of the current screen. Like the
// draw matrix and the scheduler, this is platform state shared by every
// backend and kept in one place.

#include <algorithm>
#include <map>
#include <optional>

#include "platform/Platform.h"
#include "platform/ScreenDriver.h"

namespace {

struct LiveObject {
    std::unique_ptr<ScreenObject> object;
    bool kept = false;  // survives screen changes
};

struct ScreenState {
    std::map<std::string, ScreenBuilder, std::less<>> builders;
    std::vector<LiveObject> live;
    std::string currentName;
    std::optional<std::string> requestedName;
    // Requests about objects the builder has made but not yet handed over.
    std::vector<const ScreenObject*> keepRequests;
    std::vector<const ScreenObject*> destroyRequests;
    bool building = false;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

bool Contains(const std::vector<const ScreenObject*>& list, const ScreenObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

LiveObject* FindLive(const ScreenObject* object) {
    for (LiveObject& entry : State().live) {
        if (entry.object.get() == object) {
            return &entry;
        }
    }
    return nullptr;
}

// Destroys one object; its pending scheduled calls go with it, since they
// would otherwise run on a destroyed object.
void Destroy(std::unique_ptr<ScreenObject>& object) {
    CancelScheduledCalls(object.get());
    object.reset();
}

// Destroys the objects of the old screen, newest first, keeping the kept ones.
void DestroyUnkept() {
    std::vector<LiveObject>& live = State().live;
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (!it->kept) {
            Destroy(it->object);
        }
    }
    std::erase_if(live, [](const LiveObject& entry) { return entry.object == nullptr; });
}

void DestroyRequested() {
    ScreenState& state = State();
    if (state.destroyRequests.empty()) {
        return;
    }
    for (auto it = state.live.rbegin(); it != state.live.rend(); ++it) {
        if (Contains(state.destroyRequests, it->object.get())) {
            Destroy(it->object);
        }
    }
    std::erase_if(state.live, [](const LiveObject& entry) { return entry.object == nullptr; });
    state.destroyRequests.clear();
}

// Builds the screen `name` and starts its objects. An object that asked to
// be destroyed while it was being built is destroyed at once, unstarted.
void Build(const std::string& name, const ScreenBuilder& builder) {
    ScreenState& state = State();
    ScreenObjects made;
    state.keepRequests.clear();
    state.building = true;
    builder(made);
    state.building = false;
    const std::size_t firstNew = state.live.size();
    for (std::unique_ptr<ScreenObject>& object : made) {
        if (object == nullptr) {
            continue;
        }
        if (Contains(state.destroyRequests, object.get())) {
            std::erase(state.destroyRequests, object.get());
            Destroy(object);
            continue;
        }
        const bool kept = Contains(state.keepRequests, object.get());
        state.live.push_back({std::move(object), kept});
    }
    state.keepRequests.clear();
    state.currentName = name;
    // Started in building order. StartUp may request screens or
    // destructions; they wait for the next call between frames.
    for (std::size_t i = firstNew; i < state.live.size(); ++i) {
        state.live[i].object->StartUp();
    }
}

}  // namespace

void RegisterScreen(std::string_view name, ScreenBuilder builder) {
    State().builders.insert_or_assign(std::string(name), std::move(builder));
}

void LoadScreen(std::string_view name) {
    State().requestedName = std::string(name);
}

void KeepAcrossScreens(ScreenObject* object) {
    if (object == nullptr) {
        return;
    }
    if (LiveObject* entry = FindLive(object)) {
        entry->kept = true;
    } else if (State().building) {
        State().keepRequests.push_back(object);
    }
}

void DestroyObject(ScreenObject* object) {
    if (object == nullptr) {
        return;
    }
    ScreenState& state = State();
    if ((FindLive(object) != nullptr || state.building) && !Contains(state.destroyRequests, object)) {
        state.destroyRequests.push_back(object);
    }
}

bool ApplyScreenChanges() {
    ScreenState& state = State();
    DestroyRequested();
    if (!state.requestedName) {
        return false;
    }
    const std::string name = std::move(*state.requestedName);
    state.requestedName.reset();
    const auto builder = state.builders.find(name);
    if (builder == state.builders.end()) {
        LogError("No screen is registered under the name \"" + name + "\".");
        return false;
    }
    DestroyUnkept();
    // Copied: a builder may register screens while it runs.
    const ScreenBuilder build = builder->second;
    Build(name, build);
    return true;
}

void ScreensInputStep() {
    for (std::size_t i = 0; i < State().live.size(); ++i) {
        State().live[i].object->InputStep();
    }
}

void ScreensActivityStep() {
    for (std::size_t i = 0; i < State().live.size(); ++i) {
        State().live[i].object->ActivityStep();
    }
}

void ScreensDrawStep() {
    for (std::size_t i = 0; i < State().live.size(); ++i) {
        State().live[i].object->DrawStep();
    }
}

const std::string& CurrentScreenName() {
    return State().currentName;
}

void ForEachScreenObject(const std::function<void(ScreenObject&)>& visit) {
    for (LiveObject& entry : State().live) {
        visit(*entry.object);
    }
}

void ResetScreens() {
    ScreenState& state = State();
    for (LiveObject& entry : state.live) {
        entry.kept = false;
    }
    DestroyUnkept();
    state.builders.clear();
    state.currentName.clear();
    state.requestedName.reset();
    state.keepRequests.clear();
    state.destroyRequests.clear();
}
