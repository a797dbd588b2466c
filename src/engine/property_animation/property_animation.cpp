/*
 * Moves a clip through time on a scene object, posing it and raising the clip's events. Play
 * rewinds and hooks Step to the frame's animation phase; Step, driven by that hook or by Advance,
 * adds to _time, samples the clip, then raises the events passed since the last step. Handlers may
 * call back into Play or Stop, so a changed _run tells the step under way to give up. The
 * flag-driven animator chooses clips and hands them to Play.
 */
#include "engine/property_animation/property_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

void CallOnComponents(SceneObject& object, const PropertyClipEvent& event) {
    const std::string& method = event.method;
    std::vector<Value> arguments;
    if (event.argument) {
        arguments.emplace_back(*event.argument);
    }
    bool wasHeard = false;
    for (const Handle<Component>& component : object.GetAll<Component>()) {
        const ObjectRef owner = ObjectRef::Of(*component);
        if (const MemberInfo* member = owner.Type().FindMethod(method)) {
            // Set before the call, so that a handler that fails is not also reported as missing.
            wasHeard = true;
            Guarded(object.Name(), [&] { member->Invoke(owner, arguments); });
        }
    }
    if (!wasHeard) {
        Log::Error("No component of {} has the animation event \"{}\"", object.Path(), method);
    }
}

} // namespace

void PropertyAnimation::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void PropertyAnimation::Play(const AssetRef<PropertyClip>& chosen) {
    if (!chosen) {
        return;
    }
    // This comes before Rewind, which poses the object by _current. An inactive object gets that
    // first pose too, but no frame hook.
    _current = chosen;
    Rewind();
    if (IsActiveAndEnabled()) {
        _isPlaying = true;
        _frameHook = Engine::Current().OnPhase(
            FramePhase::Animation, [this] { Step(realTime ? Time::RealDelta() : Time::Delta()); });
    }
}

void PropertyAnimation::PlayNamed(std::string_view name) {
    const auto isNamed = [name](const auto& candidate) {
        return candidate && candidate->Name() == name;
    };
    if (const auto found = std::ranges::find_if(clips, isNamed); found != clips.end()) {
        Play(*found);
    } else if (isNamed(clip)) {
        Play();
    }
}

void PropertyAnimation::Stop() {
    // _isPlaying alone would not show a handler's restart, as it is true again by the time the
    // handler returns.
    ++_run;
    _isPlaying = false;
    _frameHook.Reset();
}

void PropertyAnimation::Rewind() {
    Stop();
    _time = 0.0f;
    // Below zero, because RaiseEventsUpTo leaves out its lower bound: an event at time 0 must
    // still fire.
    _eventsRaisedUpTo = -1.0f;
    Sample(0.0f);
}

void PropertyAnimation::Sample(float time) {
    if (const AssetRef<PropertyClip> posed = _current ? _current : clip) {
        posed->Sample(Object(), time);
    }
}

void PropertyAnimation::Advance(float seconds) {
    // _isPlaying stays as it is, so Step still moves a playing clip and ignores a stopped one.
    _frameHook.Reset();
    Step(seconds);
}

void PropertyAnimation::Step(float seconds) {
    if (!_isPlaying) {
        return;
    }
    const float length = _current->Length();
    // A looping clip of no length would never leave the loop below, so it is played once instead.
    const bool loops = _current->loop && length > 0.0f;
    _time += seconds;
    // With a length of 2, a step of 3 from 1.5 gives 4.5: two passes are finished, each with its
    // events, and 0.5 is left to sample.
    while (loops && _time >= length) {
        if (!RaiseEventsUpTo(length)) {
            return;
        }
        _time -= length;
        _eventsRaisedUpTo = -1.0f;
    }
    const int run = _run;
    Sample(_time);
    if (run == _run && RaiseEventsUpTo(_time) && !loops && _time >= length) {
        Stop();
    }
}

bool PropertyAnimation::RaiseEventsUpTo(float time) {
    const int run = _run;
    // The mark moves before any handler runs. Stored afterwards, it would overwrite the -1 set by
    // a handler that restarts the clip.
    const float from = std::exchange(_eventsRaisedUpTo, time);
    const AssetRef<PropertyClip> playing = _current;
    for (const PropertyClipEvent& event : playing->events) {
        if (event.time > from && event.time <= time && run == _run) {
            CallOnComponents(Object(), event);
        }
    }
    return run == _run;
}

void PropertyAnimator::SetBool(std::string_view name, bool value) {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    // The exchange comes before the activity check, so an inactive object still stores the new
    // value.
    if (found != parameters.end() && std::exchange(found->value, value) != value &&
        IsActiveAndEnabled()) {
        Play(value ? found->whenTrue : found->whenFalse);
    }
}

bool PropertyAnimator::GetBool(std::string_view name) const {
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found != parameters.end() && found->value;
}

void PropertyAnimator::OnEnable() {
    PropertyAnimation::OnEnable();
    // Each Play replaces the one before, so of several true flags the last with a clip goes on
    // playing.
    for (const Parameter& parameter : parameters) {
        if (parameter.value) {
            Play(parameter.whenTrue);
        }
    }
}

KORVATH_DESCRIBE(PropertyAnimation) {
    type.Field("clip", &Self::clip)
        .Field("clips", &Self::clips)
        .Field("playOnEnable", &Self::playOnEnable)
        .Field("realTime", &Self::realTime)
        .Method("Play", [](Self& self) { self.Play(); })
        .Method("PlayNamed", &Self::PlayNamed)
        .Method("Stop", &Self::Stop)
        .Method("Rewind", &Self::Rewind);
}

KORVATH_DESCRIBE(PropertyAnimator::Parameter) {
    type.Field("name", &Self::name)
        .Field("whenTrue", &Self::whenTrue)
        .Field("whenFalse", &Self::whenFalse)
        .Field("value", &Self::value);
}

KORVATH_DESCRIBE(PropertyAnimator) {
    type.Field("parameters", &Self::parameters);
}

} // namespace korvath
