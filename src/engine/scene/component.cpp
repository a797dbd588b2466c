/*
 * Takes a component through creation, enabling and disabling, and stops its routines when their
 * host goes. Refresh compares the state last reported to the component with its object's activity
 * and its own flag, and calls the hooks that close the gap. The current World keeps the list for
 * frame hooks and the queue of doomed components.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace korvath {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    // Before creation the flag is only stored; the Refresh that creates the component reads it.
    if (_object != nullptr && _created) {
        Refresh();
    }
}

void Component::DestroyComponent() {
    World::Current()._doomedComponents.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->IsActiveInHierarchy() || _tornDown) {
        throw std::logic_error(
            fmt::format("A routine cannot start on the inactive object '{}'", _object->Name()));
    }
    return _routines.Start(std::move(routine), _object->Name());
}

void Component::WatchTransform() {
    _watchesTransform = true;
    _object->_hasTransformWatchers = true;
}

void Component::OnPhysicsStep() {
    _ignoresHook[PhysicsStepHook] = true;
    World::Current().NoteLeaving(PhysicsStepHook);
}
void Component::OnUpdate() {
    _ignoresHook[UpdateHook] = true;
    World::Current().NoteLeaving(UpdateHook);
}
void Component::OnLateUpdate() {
    _ignoresHook[LateUpdateHook] = true;
    World::Current().NoteLeaving(LateUpdateHook);
}

void Component::Refresh() {
    if (!_created && !_tornDown && _object->IsActiveInHierarchy()) {
        // Set before the hook, so that SetEnabled inside OnCreate can refresh without creating
        // twice.
        _created = true;
        Call(&Component::OnCreate);
    }
    const bool hosted = !_tornDown && _object->IsActiveInHierarchy();
    if (!hosted) {
        // Disabling the component alone does not stop its routines.
        _routines.StopAll();
    }
    const bool live = hosted && _enabled;
    if (live == _live) {
        return;
    }
    // Stored first, so a hook that calls SetEnabled finds the new state.
    _live = live;
    if (live) {
        World::Current().Enlist(*this);
    } else {
        World::Current().NoteLeaving();
    }
    Call(live ? &Component::OnEnable : &Component::OnDisable);
}

void Component::ReportException(const std::exception& exception) const {
    Log::Exception(exception,
                   fmt::format("{} on '{}'", ReadableName(typeid(*this)), _object->Path()));
}

} // namespace korvath
