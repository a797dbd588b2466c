#pragma once

#include "engine/core/curve.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

#include <functional>
#include <memory>

namespace korvath {

class SceneObject;
class TweenState;

enum class TweenAxis { X, Y, Z };

/// A change over time that plays by itself, after the frame's routines.
///
///     _rise = Tween::MoveBy(body, TweenAxis::Y, 2.0f, 0.5f).SetEase(Ease::Linear);
///
/// It starts at once and reads its starting value at its first step. A Tween only refers to the
/// change: copies share it, dropping it stops nothing, and every call on an empty or ended one is
/// harmless. It is killed when its target is destroyed. Durations are seconds of game time.
class Tween {
public:
    static constexpr int Endless = -1;

    Tween() = default;

    /// One world coordinate, leaving the other two to whoever else moves the object.
    static Tween MoveTo(Handle<SceneObject> target, TweenAxis axis, float end, float duration);
    static Tween MoveBy(Handle<SceneObject> target, TweenAxis axis, float offset, float duration);
    /// About the world's vertical; may be more than a full turn.
    static Tween TurnBy(Handle<SceneObject> target, float degrees, float duration);
    static Tween ScaleTo(Handle<SceneObject> target, Vec3 localScale, float duration);
    /// Calls `apply` with the eased progress for as long as `target` lives.
    static Tween Progress(Handle<const Tracked> target, float duration,
                          std::function<void(float)> apply);

    /// The default is Ease::OutQuad.
    Tween SetEase(Ease ease) const;
    /// The curve's keys are stretched over the duration. One that ends at 0 ends where it began.
    Tween SetEase(Curve curve) const;
    /// How many times it plays, starting over each time.
    Tween SetLoops(int loops) const;
    Tween SetUnscaledTime(bool unscaled = true) const;
    /// Not called for a tween that is killed, nor once `listener` is gone.
    Tween OnComplete(Handle<const Tracked> listener, std::function<void()> action) const;

    /// Neither completed nor killed.
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Stops where it is.
    void Kill() const;
    /// Jumps to the end and runs the completion action. An endless tween ends with its current
    /// loop.
    void Complete() const;

protected:
    friend class TweenSequence;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    std::shared_ptr<TweenState> _state;
};

/// Tweens that play after or beside one another, on the sequence's clock. Fill it in the frame in
/// which it is created. It is killed when any of their targets is destroyed.
class TweenSequence : public Tween {
public:
    TweenSequence() = default;
    static TweenSequence Create();

    /// Plays `tween` after everything added so far.
    TweenSequence Append(const Tween& tween) const;
    /// Plays `tween` together with the one appended last.
    TweenSequence Join(const Tween& tween) const;
    TweenSequence AppendInterval(float seconds) const;

private:
    explicit TweenSequence(std::shared_ptr<TweenState> state) : Tween(std::move(state)) {}
};

} // namespace korvath
