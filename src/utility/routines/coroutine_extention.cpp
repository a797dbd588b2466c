#include "utility/routines/coroutine_extention.h"

#include "engine/content/object_template.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "utility/scenes/scene_loader.h"

namespace korvath {
namespace {

struct LerpPause {
    bool isPaused = false;
};

struct DelayedCalls {
    std::vector<std::shared_ptr<ICoroutineContainer>> containers;
};

void CallIfGiven(const CoroutineExtention::Action& act) {
    if (act) {
        act();
    }
}

float FractionOf(float timer, float time) {
    return time > 0.0f ? std::min(timer / time, 1.0f) : 1.0f;
}

void SetVisible(const std::vector<Handle<Renderer>>& meshes, bool visible) {
    for (const Handle<Renderer>& mesh : meshes) {
        if (mesh) {
            mesh->SetEnabled(visible);
        }
    }
}

} // namespace

bool CoroutineExtention::IsPaused() {
    return Engine::Get<LerpPause>().isPaused;
}

void CoroutineExtention::SetPaused(bool paused) {
    Engine::Get<LerpPause>().isPaused = paused;
}

Routine CoroutineExtention::WaitAndStart(float time, Action act) {
    co_await Seconds(time);
    CallIfGiven(act);
}

RoutineHandle CoroutineExtention::WaitAndStart(Component& parent, float time, Action act) {
    return parent.StartRoutine(WaitAndStart(time, std::move(act)));
}

std::shared_ptr<ICoroutineContainer> CoroutineExtention::WaitAndStartInContainer(float time,
                                                                                 Action act) {
    auto& containers = Engine::Get<DelayedCalls>().containers;
    std::erase_if(containers, [](const auto& container) { return !container->IsPlaying(); });
    containers.push_back(std::make_shared<CoroutineContainer>());
    containers.back()->Start(WaitAndStart(time, std::move(act)));
    return containers.back();
}

Routine CoroutineExtention::WaitForEndOfFrameAndStart(Action act) {
    co_await EndOfFrame();
    CallIfGiven(act);
}

RoutineHandle CoroutineExtention::WaitEndOfFrameAndStart(Component& parent, Action act) {
    return parent.StartRoutine(WaitForEndOfFrameAndStart(std::move(act)));
}

Routine CoroutineExtention::WaitForTimerFrameAndStart(int frames, Action act) {
    for (int frame = 0; frame < frames; ++frame) {
        co_await NextFrame();
    }
    CallIfGiven(act);
}

Routine CoroutineExtention::StartLerp(float time, Step func, Action endFunc, bool useRealtime) {
    float timer = 0.0f;
    for (float fraction = 0.0f; fraction < 1.0f;) {
        co_await While(IsPaused);
        fraction = FractionOf(timer, time);
        if (func) {
            func(fraction);
        }
        co_await NextFrame();
        timer += useRealtime ? Time::RealDelta() : Time::Delta();
    }
    CallIfGiven(endFunc);
}

RoutineHandle CoroutineExtention::StartLerp(Component& parent, float duration, Step act,
                                            Action finalFunction, bool useRealtime) {
    return parent.StartRoutine(
        StartLerp(duration, std::move(act), std::move(finalFunction), useRealtime));
}

Routine CoroutineExtention::EndOfFrameLerp(float time, Step func, Action endFunc) {
    float timer = 0.0f;
    for (float fraction = 0.0f; fraction < 1.0f;) {
        co_await While(IsPaused);
        fraction = FractionOf(timer, time);
        func(fraction);
        co_await EndOfFrame();
        func(fraction);
        timer += Time::Delta();
    }
    CallIfGiven(endFunc);
}

Routine CoroutineExtention::LoadScene(int sceneIndex, float delay, LoadSceneMode loadMode) {
    if (delay > 0.0f) {
        co_await Seconds(delay);
    }
    const std::string name =
        ContentLibrary::Current().Load<SceneList>("scene_list").scenes.at(sceneIndex);
    if (loadMode == LoadSceneMode::Additive) {
        Instantiate(name);
    } else {
        co_await Until([load = SceneManager::Current().LoadAsync(name)] { return load->isDone; });
    }
}

RoutineHandle CoroutineExtention::LoadScene(Component& parent, int sceneIndex, float delay,
                                            LoadSceneMode loadMode) {
    return parent.StartRoutine(LoadScene(sceneIndex, delay, loadMode));
}

Routine CoroutineExtention::FlickerCoroutine(std::vector<Handle<Renderer>> meshes,
                                             float delayBeforeStart, float duration, Action act) {
    co_await Seconds(delayBeforeStart);
    // The wave's phase is summed from the start, so that the figure shows first and the blink
    // quickens steadily. A rising rate times the game's clock raced ever faster the longer the game
    // had run, and hid the figure on half the frames at random.
    float phase = 0.0f;
    for (float time = 0.0f; !meshes.empty() && time < duration; time += Time::Delta()) {
        const float frequency = Lerp(15.0f, 35.0f, 1.0f - std::cos(time * Pi / 2.0f));
        phase += frequency * Time::Delta();
        SetVisible(meshes, std::sin(phase) > 0.0f);
        co_await NextFrame();
    }
    SetVisible(meshes, true);
    CallIfGiven(act);
}

CoroutineSequence CoroutineExtention::SequenceCoroutine(Component& behaviour) {
    return CoroutineSequence(behaviour);
}

Routine CoroutineUtility::WaitAndStartCoroutine(std::function<void()> act, float delay) {
    return CoroutineExtention::WaitAndStart(delay, std::move(act));
}

RoutineHandle CoroutineUtility::WaitAndStart(Component& behaviour, std::function<void()> act,
                                             float delay) {
    return CoroutineExtention::WaitAndStart(behaviour, delay, std::move(act));
}

Routine CoroutineUtility::MoveYAxis(Handle<SceneObject> body, float duration, float offset,
                                    Curve curve) {
    const float startY = body->Position().y;
    for (float elapsed = 0.0f; body && elapsed < duration; elapsed += Time::Delta()) {
        const Vec3 position = body->Position();
        body->SetPosition(
            {position.x, startY + offset * curve.Evaluate(elapsed / duration), position.z});
        co_await NextFrame();
    }
}

CoroutineSequence CoroutineSequence::Then(Routine routine) const {
    _coroutines->push_back(std::move(routine));
    return *this;
}

CoroutineSequence CoroutineSequence::ThenWait(float time, CoroutineExtention::Action act) const {
    return Then(CoroutineExtention::WaitAndStart(time, std::move(act)));
}

CoroutineSequence CoroutineSequence::ThenLerp(float time, CoroutineExtention::Step func,
                                              CoroutineExtention::Action endFunc,
                                              bool useRealtime) const {
    return Then(
        CoroutineExtention::StartLerp(time, std::move(func), std::move(endFunc), useRealtime));
}

RoutineHandle CoroutineSequence::Start() const {
    return _behaviour->StartRoutine(Play(_coroutines));
}

Routine CoroutineSequence::Play(std::shared_ptr<std::deque<Routine>> coroutines) {
    while (!coroutines->empty()) {
        Routine next = std::move(coroutines->front());
        coroutines->pop_front();
        co_await std::move(next);
    }
}

} // namespace korvath
