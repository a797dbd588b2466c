/*
 * Runs every tween from one step per frame. TweenPlayer owns the shared states and passes each its
 * new elapsed time through PlayTo, which calls Show for the value and Finish at the end. A
 * sequence is a state without `apply`, whose Show drives its parts on its own clock; the player
 * skips and drops those parts. Callbacks may start, kill or complete tweens in the middle of a
 * step, so the loops here recheck the phase and work on copies.
 */
#include "engine/tween/tween.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

#include <optional>
#include <variant>

namespace korvath {

/// A tween, or a sequence: a tween that has parts and applies nothing itself.
class TweenState {
public:
    enum class Phase { Playing, Complete, Killed };

    struct Part {
        float start = 0.0f;
        std::shared_ptr<TweenState> tween;
    };

    // Endless and 0 both count as one loop here.
    float TotalDuration() const { return duration * static_cast<float>(std::max(loops, 1)); }

    /// Plays forward to `time`, counted from the beginning of the first loop.
    void PlayTo(double time) {
        // Absorbs rounding in summed frame times: 0.999995 s into a 1 s loop counts as its end.
        constexpr double Tolerance = 1e-5;
        // Comes before any Show, because the object tweens dereference their target in `apply`.
        if (phase == Phase::Playing && HasLostTarget()) {
            phase = Phase::Killed;
        }
        elapsed = time;
        // One long step may cross several loops. With a duration of 1, three loops and a time of
        // 2.5, it shows 1, 1 and then 0.5. The phase is tested again each time because a callback
        // may have ended the tween.
        while (phase == Phase::Playing) {
            const double intoLoop = time - static_cast<double>(duration) * _loopsDone;
            if (intoLoop + Tolerance < duration) {
                return Show(static_cast<float>(intoLoop));
            }
            // Shows the exact end even when the frame overshot it, so the last value does not
            // depend on the frame rate.
            Show(duration);
            ++_loopsDone;
            // A loop without length would never use up the time, so it ends after one pass even
            // when endless.
            if (duration <= 0.0f || (loops != Tween::Endless && _loopsDone >= loops)) {
                return Finish();
            }
            RewindParts();
        }
    }

    void PlayToEnd() {
        if (loops == Tween::Endless) {
            // Makes the current loop the last: with two loops done, the total becomes three.
            loops = _loopsDone + 1;
        }
        PlayTo(static_cast<double>(duration) * std::max(loops, 1));
    }

    Phase phase = Phase::Playing;
    float duration = 0.0f;
    // Total over all loops, never wrapped; the player adds each frame's delta to it.
    double elapsed = 0.0;
    int loops = 1;
    bool unscaled = false;
    // Set by Join. The sequence then supplies the time, and the completion action is kept for
    // replays.
    bool isPart = false;
    // Empty for a sequence, which depends on its parts' targets instead.
    std::optional<Identity> target;
    std::variant<Ease, Curve> ease = Ease::OutQuad;
    std::function<void(float)> apply;
    std::vector<Part> parts;
    // Where Join places a part: the sequence's end as it was before the latest append.
    float lastAppendTime = 0.0f;
    Handle<const Tracked> listener;
    std::function<void()> onComplete;

private:
    // Looks through nested sequences too, and counts parts that have already completed.
    bool HasLostTarget() const {
        return (target && !target->IsAlive()) || std::ranges::any_of(parts, [](const Part& part) {
                   return part.tween->HasLostTarget();
               });
    }

    void Show(float time) {
        if (apply) {
            // Without a duration there is nothing to divide by, so the change goes straight to its
            // end.
            const float progress = duration > 0.0f ? time / duration : 1.0f;
            const Curve* curve = std::get_if<Curve>(&ease);
            // A curve is read in its own time: with its last key at 2, progress 0.25 reads it at
            // 0.5. A curve without keys falls back to linear.
            apply(curve && !curve->keys.empty()
                      ? curve->Evaluate(progress * curve->EndTime())
                      : Eased(curve ? Ease::Linear : std::get<Ease>(ease), progress));
        }
        for (std::size_t index = 0; index < parts.size() && phase == Phase::Playing; ++index) {
            // A copy, found by index, because a part's callback may join another part and
            // reallocate the vector.
            const Part part = parts[index];
            // At the end every part is finished outright, so rounding leaves none short and
            // endless ones stop too.
            if (time >= duration) {
                part.tween->PlayToEnd();
            } else if (time >= part.start) {
                part.tween->PlayTo(time - part.start);
            }
        }
    }

    // Makes completed parts playable for the sequence's next loop. Killed parts stay killed, and
    // nested sequences rewind their own parts.
    void RewindParts() {
        for (const Part& part : parts) {
            if (part.tween->phase == Phase::Complete) {
                part.tween->phase = Phase::Playing;
                part.tween->_loopsDone = 0;
                part.tween->RewindParts();
            }
        }
    }

    void Finish() {
        // A callback during the last Show may already have ended this tween.
        if (phase != Phase::Playing) {
            return;
        }
        // Set before the action runs, so that the action sees a completed tween and calling
        // Complete from it does not run it again.
        phase = Phase::Complete;
        // The action may hold this very tween; only a part can be played again.
        const auto action = isPart ? onComplete : std::exchange(onComplete, nullptr);
        if (action && listener) {
            Guarded("a tween's completion", action);
        }
    }

    int _loopsDone = 0;
};

namespace {

// Keeps running tweens alive, so callers may drop their Tween.
class TweenPlayer {
public:
    TweenPlayer() : _hook(Engine::Current().OnPhase(FramePhase::Tweens, [this] { Step(); })) {}
    ~TweenPlayer() { std::ranges::for_each(_tweens, Release); }

    std::shared_ptr<TweenState> Start() {
        return _tweens.emplace_back(std::make_shared<TweenState>());
    }

private:
    // An action that captures its own Tween forms a cycle of shared pointers; clearing it lets the
    // state be freed.
    static void Release(const std::shared_ptr<TweenState>& tween) { tween->onComplete = nullptr; }

    void Step() {
        // Iterates over a copy, since callbacks may start tweens and grow the list. Those take
        // their first step in the next frame.
        for (const auto& tween : std::vector(_tweens)) {
            try {
                if (!tween->isPart) {
                    tween->PlayTo(tween->elapsed +
                                  (tween->unscaled ? Time::RealDelta() : Time::Delta()));
                }
            } catch (const std::exception& exception) {
                // Ends only the tween that threw; the others still get their step.
                tween->phase = TweenState::Phase::Killed;
                Log::Exception(exception, "a tween");
            }
            if (tween->phase == TweenState::Phase::Killed) {
                Release(tween);
            }
        }
        std::erase_if(_tweens, [](const auto& tween) {
            return tween->isPart || tween->phase != TweenState::Phase::Playing;
        });
    }

    std::vector<std::shared_ptr<TweenState>> _tweens;
    Subscription _hook;
};

/// Reads the object's starting value at the first step, and hands it to `write` at every step.
template <class Start, class Write>
Tween FromCurrent(Handle<SceneObject> target, float duration, Start (SceneObject::*read)() const,
                  Write write) {
    return Tween::Progress(target, duration,
                           [=, start = std::optional<Start>()](float progress) mutable {
                               // The value is kept for later loops too, so each one starts from
                               // the same place.
                               if (!start) {
                                   start = ((*target).*read)();
                               }
                               write(*target, *start, progress);
                           });
}

Tween MoveAlong(Handle<SceneObject> target, TweenAxis axis, float value, bool relative,
                float duration) {
    const auto index = static_cast<int>(axis);
    return FromCurrent(target, duration, &SceneObject::Position,
                       [=](SceneObject& object, Vec3 start, float progress) {
                           // Read afresh at every step, so tweens on different axes can move one
                           // object together.
                           Vec3 position = object.Position();
                           // Unclamped, because Back and Elastic go beyond the ends. From 3 with a
                           // value of 2, halfway is 4 when relative and 2.5 when not.
                           position[index] = LerpUnclamped(
                               start[index], relative ? start[index] + value : value, progress);
                           object.SetPosition(position);
                       });
}

} // namespace

Tween Tween::MoveTo(Handle<SceneObject> target, TweenAxis axis, float end, float duration) {
    return MoveAlong(target, axis, end, false, duration);
}

Tween Tween::MoveBy(Handle<SceneObject> target, TweenAxis axis, float offset, float duration) {
    return MoveAlong(target, axis, offset, true, duration);
}

Tween Tween::TurnBy(Handle<SceneObject> target, float degrees, float duration) {
    return FromCurrent(target, duration, &SceneObject::Rotation,
                       [=](SceneObject& object, Quat start, float progress) {
                           // Scales the angle instead of blending two rotations, which would lose
                           // full turns: 720 degrees at progress 0.5 is one whole turn.
                           object.SetRotation(AngleAxis(degrees * progress, axis::Up) * start);
                       });
}

Tween Tween::ScaleTo(Handle<SceneObject> target, Vec3 localScale, float duration) {
    return FromCurrent(target, duration, &SceneObject::LocalScale,
                       [=](SceneObject& object, Vec3 start, float progress) {
                           object.SetLocalScale(LerpUnclamped(start, localScale, progress));
                       });
}

Tween Tween::Progress(Handle<const Tracked> target, float duration,
                      std::function<void(float)> apply) {
    const auto state = Engine::Get<TweenPlayer>().Start();
    state->target = target.TargetIdentity();
    // A negative or NaN duration becomes 0, which completes at the first step.
    state->duration = duration > 0.0f ? duration : 0.0f;
    state->apply = std::move(apply);
    return Tween(state);
}

Tween Tween::SetEase(Ease ease) const {
    if (_state) {
        _state->ease = ease;
    }
    return *this;
}

Tween Tween::SetEase(Curve curve) const {
    if (_state) {
        _state->ease = std::move(curve);
    }
    return *this;
}

Tween Tween::SetLoops(int loops) const {
    if (_state) {
        _state->loops = loops < 0 ? Endless : loops;
    }
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    if (_state) {
        _state->unscaled = unscaled;
    }
    return *this;
}

Tween Tween::OnComplete(Handle<const Tracked> listener, std::function<void()> action) const {
    // An ended tween will not run an action, so none is stored. A later call replaces the earlier
    // action.
    if (IsPlaying()) {
        _state->listener = listener;
        _state->onComplete = std::move(action);
    }
    return *this;
}

bool Tween::IsPlaying() const {
    return _state && _state->phase == TweenState::Phase::Playing;
}

bool Tween::IsComplete() const {
    return _state && _state->phase == TweenState::Phase::Complete;
}

void Tween::Kill() const {
    if (IsPlaying()) {
        _state->phase = TweenState::Phase::Killed;
    }
}

void Tween::Complete() const {
    // Held here, because the completion action may overwrite this Tween.
    if (const auto state = _state) {
        state->PlayToEnd();
    }
}

TweenSequence TweenSequence::Create() {
    return TweenSequence(Engine::Get<TweenPlayer>().Start());
}

TweenSequence TweenSequence::Append(const Tween& tween) const {
    // The empty interval moves the joining point to the current end. After parts of 1 s and 2 s
    // side by side, the next one starts at 2.
    return AppendInterval(0.0f).Join(tween);
}

TweenSequence TweenSequence::Join(const Tween& tween) const {
    if (_state && tween._state) {
        tween._state->isPart = true;
        _state->parts.push_back({_state->lastAppendTime, tween._state});
        // The length is taken now, so loops set on `tween` after joining do not extend the
        // sequence.
        _state->duration =
            std::max(_state->duration, _state->lastAppendTime + tween._state->TotalDuration());
    }
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (_state) {
        // The joining point is the start of the pause: at 2 s, a pause of 1 s lets Join start at 2
        // and Append at 3.
        _state->lastAppendTime = _state->duration;
        _state->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

} // namespace korvath
