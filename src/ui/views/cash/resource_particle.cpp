/*
 * Moves an icon in two stages on real time: a burst to a spot near its start, then a swaying
 * flight to a target that may move. The controller draws durations, curves and ranges at random,
 * spawns a particle from its pool and passes it these settings. The particle's updates then step
 * the current stage by its share of elapsed time, until the flight ends, the arrival is reported
 * and the object is switched off. Each final action is called at most once.
 */
#include "ui/views/cash/resource_particle.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"

#include <cmath>
#include <stdexcept>

namespace korvath {
namespace {

using Stage = ResourceParticleAnimationStage;

float DrawFrom(Vec2 range) {
    return Random::Cosmetic().Range(range.x, range.y);
}

const Curve& DrawFrom(const std::vector<Curve>& curves) {
    return curves.at(Random::Cosmetic().Index(curves.size()));
}

// A stage with no duration counts as finished, which avoids dividing by zero. The result can pass
// 1 when a frame oversteps the end.
float ShareOf(float time, float duration) {
    return duration > 0.0f ? time / duration : 1.0f;
}

} // namespace

void ResourceParticle::Init(std::function<void()> finalAction,
                            ResourceParticleAnimationConfig config) {
    // A particle started again in mid-flight first reports the arrival it still owes, or whoever
    // counts arrivals would wait for it forever. This must come before the new action replaces the
    // old one.
    ReportArrival();
    _finalAction = std::move(finalAction);
    _animationConfig = std::move(config);
    // Read from the object, so the particle must already stand at its starting point when this is
    // called.
    _startPosition = Object().Position();
    _finalTarget = _animationConfig.targetStage1;
    Object().SetLocalScale(Vec3(_animationConfig.stage2Scale.x));
    _animationStage = Stage::Emitting;
    _currentDuration = 0.0f;
}

void ResourceParticle::SetParticleImage(const Sprite& sprite) const {
    _icon->sprite = sprite;
}

void ResourceParticle::SetAnimationStage(Stage stage) {
    _animationStage = stage;
    if (stage == Stage::MoveToTarget) {
        // The flight starts from where the burst really ended, which its movement curve may have
        // left short of or beyond the planned spot.
        _startPosition = Object().Position();
        _currentDuration = 0.0f;
    } else if (stage == Stage::Complete) {
        ReportArrival();
    }
}

void ResourceParticle::OnUpdate() {
    if (_animationStage == Stage::MoveToTarget) {
        StepFlight(ShareOf(_currentDuration, _animationConfig.stage2Duration));
    } else if (_animationStage == Stage::Emitting) {
        StepBurst(ShareOf(_currentDuration, _animationConfig.stage1Duration));
    }
    // Added after the step, so a burst begins at progress 0. When a burst ends, its clock has just
    // been reset, and the flight's first step starts from this frame's time.
    _currentDuration += Time::RealDelta();
}

void ResourceParticle::StepBurst(float progress) {
    const float way = _animationConfig.stage1Movement.Evaluate(progress);
    Object().SetPosition(Lerp(_startPosition, _animationConfig.targetStage1, way));
    if (progress >= 1.0f) {
        SetAnimationStage(Stage::MoveToTarget);
    }
}

void ResourceParticle::StepFlight(float progress) {
    const ResourceParticleAnimationConfig& config = _animationConfig;
    // Read again in each step to follow a moving target. With an empty handle the last known
    // target stays in use.
    if (config.finalPoint) {
        _finalTarget = config.finalPoint->Position();
    }
    Object().SetLocalScale(Vec3(Lerp(config.stage2Scale.x, config.stage2Scale.y, progress)));
    if (progress < 1.0f) {
        Object().SetPosition(
            Lerp(_startPosition, SwayedTarget(progress), config.stage2Movement.Evaluate(progress)));
        return;
    }
    // Sets the exact end, since the movement curve need not finish at 1.
    Object().SetPosition(_finalTarget);
    SetAnimationStage(Stage::Complete);
    Object().SetActive(false);
}

// Shifts the target sideways, at right angles to both the path and the forward axis. A curve value
// of 0 gives the target itself, and -0.5 and 0.5 give the full range to either side: with a range
// of 40, a value of 0.25 shifts it by 20.
Vec3 ResourceParticle::SwayedTarget(float progress) const {
    const Vec3 side = Normalized(Cross(_finalTarget - _startPosition, axis::Forward)) *
                      _animationConfig.stage2TargetMoveRange;
    return Lerp(_finalTarget - side, _finalTarget + side,
                _animationConfig.targetMovement.Evaluate(progress) + 0.5f);
}

void ResourceParticle::ReportArrival() {
    // The action is taken out before it is called, so a repeated or nested report finds nothing to
    // call.
    if (const std::function<void()> action = std::exchange(_finalAction, {})) {
        action();
    }
}

void ResourceParticleAnimationController::CreateParticle(std::function<void()> finalAction,
                                                         Vec3 startPosition, float radius,
                                                         float angle, Handle<SceneObject> target,
                                                         const Sprite& icon) const {
    // Turns the configured distances into world units by the pool's scale: radius 50 with
    // radiusScale 2 and a scale of 0.01 puts the burst spot 1 unit away.
    const float pixelsPerUnit = particlePool->Object().WorldScale().x;
    const float radians = angle * DegreesToRadians;
    const Vec3 direction(std::cos(radians), std::sin(radians), 0.0f);
    ResourceParticleAnimationConfig config{
        .stage1Duration = DrawFrom(stage1Duration),
        .targetStage1 = startPosition + direction * (radiusScale * radius * pixelsPerUnit),
        .stage1Movement = DrawFrom(stage1Curves),
        .stage2Duration = DrawFrom(stage2Duration),
        .stage2Movement = DrawFrom(stage2Curves),
        .targetMovement = DrawFrom(stage2TargetCurves),
        .stage2Scale = stage2scale,
        .finalPoint = target,
        .stage2TargetMoveRange = DrawFrom(stage2Targetrange) * pixelsPerUnit};

    const auto particle = particlePool->Spawn(startPosition, Quat()).As<ResourceParticle>();
    particle->SetParticleImage(icon);
    // Comes after the spawn, which places the particle, because Init takes its starting point from
    // there.
    particle->Init(std::move(finalAction), std::move(config));
}

KORVATH_DESCRIBE(ResourceParticle) {
    type.Field("icon", &Self::_icon);
}

KORVATH_DESCRIBE(ResourceParticleAnimationController) {
    type.Field("particlePool", &Self::particlePool)
        .Field("stage1Duration", &Self::stage1Duration)
        .Field("stage1Curves", &Self::stage1Curves)
        .Field("radiusScale", &Self::radiusScale)
        .Field("stage2Duration", &Self::stage2Duration)
        .Field("stage2scale", &Self::stage2scale)
        .Field("stage2Curves", &Self::stage2Curves)
        .Field("stage2Targetrange", &Self::stage2Targetrange)
        .Field("stage2TargetCurves", &Self::stage2TargetCurves)
        .Validate([](Self& self) {
            // A draw from an empty list has no curve to return, so such a setup is refused here
            // instead of failing when an icon is created.
            if (self.stage1Curves.empty() || self.stage2Curves.empty() ||
                self.stage2TargetCurves.empty()) {
                throw std::invalid_argument("every list of curves needs at least one");
            }
        });
}

} // namespace korvath
