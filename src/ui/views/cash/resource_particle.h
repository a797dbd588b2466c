#pragma once

#include "engine/canvas/sprite.h"
#include "engine/core/curve.h"
#include "engine/reflection/reflected.h"
#include "utility/pools/simple_pool.h"

#include <functional>
#include <vector>

namespace korvath {

class Image;

/// The flight of one icon. Lengths are screen pixels, and durations real seconds.
struct ResourceParticleAnimationConfig {
    float stage1Duration = 0.0f;
    Vec3 targetStage1{0.0f};
    Curve stage1Movement;
    float stage2Duration = 0.0f;
    Curve stage2Movement;
    Curve targetMovement; ///< Sways the flight: -0.5 fully to the left, 0.5 to the right.
    Vec2 stage2Scale{1.0f};
    Handle<SceneObject> finalPoint;
    float stage2TargetMoveRange = 0.0f;
};

enum class ResourceParticleAnimationStage { Default, Emitting, MoveToTarget, Complete };

/// An icon that springs out, flies to a target that may move, and then goes back to its pool. It
/// reports each arrival exactly once, even if it is reused before it got there.
class ResourceParticle final : public OldPoolObject {
public:
    void Init(std::function<void()> finalAction, ResourceParticleAnimationConfig config);
    void Reset() override { Object().SetLocalScale(Vec3(1.0f)); }
    void SetParticleImage(const Sprite& sprite) const;

    ResourceParticleAnimationStage AnimationStage() const { return _animationStage; }
    void SetAnimationStage(ResourceParticleAnimationStage stage);

private:
    KORVATH_REFLECTED;
    void OnUpdate() override;
    void StepBurst(float progress);
    void StepFlight(float progress);
    Vec3 SwayedTarget(float progress) const;
    void ReportArrival();

    Handle<Image> _icon;

    ResourceParticleAnimationConfig _animationConfig;
    Vec3 _startPosition{0.0f};
    Vec3 _finalTarget{0.0f};
    std::function<void()> _finalAction;
    ResourceParticleAnimationStage _animationStage = ResourceParticleAnimationStage::Default;
    float _currentDuration = 0.0f;
};

/// Starts icons, each with a timing and a path of its own. A pair is the least and the most, and
/// lengths are canvas units. Every list needs at least one curve.
struct ResourceParticleAnimationController {
    void CreateParticle(std::function<void()> finalAction, Vec3 startPosition, float radius,
                        float angle, Handle<SceneObject> target, const Sprite& icon) const;

    Handle<ProgressivePool> particlePool;
    Vec2 stage1Duration{0.0f};
    std::vector<Curve> stage1Curves;
    float radiusScale = 2.0f;
    Vec2 stage2Duration{0.0f};
    Vec2 stage2scale{1.0f}; ///< At the start of the flight, and at its end.
    std::vector<Curve> stage2Curves;
    Vec2 stage2Targetrange{0.0f};
    std::vector<Curve> stage2TargetCurves;
};

} // namespace korvath
