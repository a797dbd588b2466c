#pragma once

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class Animator;

/// The spray of threads in which a strand ends. Its tip is on the strand and it opens forwards.
class IWebConeEffect : public virtual Tracked {
public:
    /// How far short of its target the strand stops.
    virtual float Height() const = 0;
    /// The seconds that it takes to open.
    virtual float AnimationDuration() const = 0;
    virtual Vec3 Position() const = 0;
    virtual void SetPosition(Vec3 position, Vec3 lookDirection) = 0;
    /// Each of these two is ignored while it is already playing.
    virtual void SpawnAnimation() = 0;
    virtual void DespawnAnimation(float duration) = 0;
    virtual void SetAlpha(float alpha) = 0;
};

struct WebConeAnimationKeyData {
    Vec3 scale{1.0f};
    Color color;

    WebConeAnimationKeyData LerpTo(const WebConeAnimationKeyData& next, float t) const {
        return {Lerp(scale, next.scale, t), Lerp(color, next.color, t)};
    }
};

struct WebConeAnimationData {
    WebConeAnimationKeyData key1;
    WebConeAnimationKeyData key2;
    Curve curve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    WebConeAnimationKeyData GetCurrentKey(float t) const {
        return key1.LerpTo(key2, curve.Evaluate(t));
    }
};

/// Scales its object and tints the meshes on and below it. It is hidden until it first opens.
class WebConeEffect final : public Component, public IWebConeEffect {
public:
    float Height() const override { return coneHeight; }
    float AnimationDuration() const override;
    Vec3 Position() const override { return Object().Position(); }
    void SetPosition(Vec3 position, Vec3 lookDirection) override;
    void SpawnAnimation() override;
    void DespawnAnimation(float duration) override;
    void SetAlpha(float alpha) override { SetColor(Color::White().WithAlpha(alpha)); }

    void SetColor(Color color) const;
    void ApplyKeyAnimationValues(const WebConeAnimationKeyData& key) const;

    float coneHeight = 0.0f;
    WebConeAnimationData spawnAnimation;
    WebConeAnimationData destroyAnimation;
    /// Optional. The trigger's clip then plays as it opens, and decides how long that takes.
    Handle<Animator> meshAnimator;
    std::string spawnTriggerName;
    float showDuration = 0.1f; ///< Game seconds to open, without such a clip.

private:
    void OnCreate() override;
    Routine Animate(const WebConeAnimationData& animation, float duration) const;

    CoroutineContainer _spawnRoutine;
    CoroutineContainer _despawnRoutine;
};

} // namespace korvath
