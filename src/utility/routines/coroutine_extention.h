#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "utility/routines/coroutine_container.h"

#include <deque>
#include <functional>
#include <memory>

namespace korvath {

class CoroutineSequence;
class Renderer;

enum class LoadSceneMode { Single, Additive };

/// Ready-made routines. Those that take a `parent` start on it at once; the others are for the
/// caller to start or await. Times are game time unless said otherwise, and any action may be
/// empty.
class CoroutineExtention {
public:
    using Action = std::function<void()>;
    using Step = std::function<void(float)>;

    /// While it is set, every lerp holds still.
    static bool IsPaused();
    static void SetPaused(bool paused);

    static Routine WaitAndStart(float time, Action act);
    static RoutineHandle WaitAndStart(Component& parent, float time, Action act);
    /// On the root runner. The result need not be kept; stopping it cancels the call.
    static std::shared_ptr<ICoroutineContainer> WaitAndStartInContainer(float time, Action act);
    static Routine WaitForEndOfFrameAndStart(Action act);
    static RoutineHandle WaitEndOfFrameAndStart(Component& parent, Action act);
    static Routine WaitForTimerFrameAndStart(int frames, Action act);

    /// Calls `func` every frame, with 0 first and exactly 1 last, and `endFunc` a frame after that.
    static Routine StartLerp(float time, Step func, Action endFunc = {}, bool useRealtime = false);
    static RoutineHandle StartLerp(Component& parent, float duration, Step act,
                                   Action finalFunction = {}, bool useRealtime = false);
    /// Gives `func` each value twice: at once, and again at the end of the frame.
    static Routine EndOfFrameLerp(float time, Step func, Action endFunc = {});

    /// Loads that entry of the content asset "scene_list". An additive entry is an object template.
    static Routine LoadScene(int sceneIndex, float delay = 0.0f,
                             LoadSceneMode loadMode = LoadSceneMode::Single);
    static RoutineHandle LoadScene(Component& parent, int sceneIndex, float delay = 0.0f,
                                   LoadSceneMode loadMode = LoadSceneMode::Single);

    /// Blinks the renderers faster and faster, leaves them enabled and calls `act`.
    static Routine FlickerCoroutine(std::vector<Handle<Renderer>> meshes, float delayBeforeStart,
                                    float duration, Action act = {});

    static CoroutineSequence SequenceCoroutine(Component& behaviour);
};

class CoroutineUtility {
public:
    static Routine WaitAndStartCoroutine(std::function<void()> act, float delay);
    static RoutineHandle WaitAndStart(Component& behaviour, std::function<void()> act, float delay);
    /// Holds the body `offset` times the curve above its starting height. The curve's very end is
    /// never applied.
    static Routine MoveYAxis(Handle<SceneObject> body, float duration, float offset, Curve curve);
};

/// Chains routines on a component. Copies share the chain, which can grow while it plays.
class CoroutineSequence {
public:
    explicit CoroutineSequence(Component& behaviour) : _behaviour(behaviour) {}

    CoroutineSequence Then(Routine routine) const;
    CoroutineSequence ThenWait(float time, CoroutineExtention::Action act = {}) const;
    CoroutineSequence ThenLerp(float time, CoroutineExtention::Step func,
                               CoroutineExtention::Action endFunc = {},
                               bool useRealtime = false) const;
    RoutineHandle Start() const;

private:
    static Routine Play(std::shared_ptr<std::deque<Routine>> coroutines);

    Handle<Component> _behaviour;
    std::shared_ptr<std::deque<Routine>> _coroutines = std::make_shared<std::deque<Routine>>();
};

} // namespace korvath
