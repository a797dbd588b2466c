/*
 * A finisher picks a chain of targets up front, flies a trail figure along it, and leaves spirits
 * whose blows land after a delay. Choosing the target fills `_targets`, and the sequence then runs
 * three steps in order: slow time and spawn the trail, fly the path while filling `_spirits`, and
 * order the strikes. Ordered spirits move to `_released`, where they outlive the cleanup that ends
 * a use and are swept at the start of a later one. The time scale is global state shared with the
 * player's pause and the camera's slow motion, so it is changed only after checking both.
 */
#include "engine/content/object_template.h"
#include "engine/core/random.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "presentation/animator/abstract_unit_animator.h"
#include "presentation/cameras/camera_effects.h"
#include "presentation/cameras/camera_manager.h"
#include "skills/search/unit_searcher.h"
#include "skills/strike/fight_skill.h"
#include "units/contracts/feedback_settings.h"
#include "utility/pools/effect_pool.h"
#include "utility/routines/coroutine_container.h"

#include <fmt/format.h>

namespace korvath {

struct ShadowStrikeSkillModel final : ActiveSkillModel {
    std::string disableCameraEvent; ///< Raised on the unit's clips after the release.
    // An upper bound: the chain ends early when the search finds nobody new. With 0 or less the
    // skill completes without doing anything.
    int targets = 0;
    std::vector<int> strikeDamageValues; ///< By target; past the end, the last.
    DamageObject strikeDamage;
    AnimatorTriggerInfo prepareAnimation;
    AnimatorTriggerInfo releaseAnimation;
    AssetRef<ObjectTemplate> trailPrefab;  ///< A figure with a unit animator.
    AssetRef<ObjectTemplate> spiritPrefab; ///< The same.
    AnimatorTriggerInfo trailPose;
    float spiritSpawnDuration = 0.0f;       ///< Real seconds.
    float spiritDestroyDuration = 0.0f;     ///< Real seconds.
    // Multiplied by the length of the final pose's clip: 0.5 of a 1.2 second clip puts the blow
    // 0.6 real seconds in.
    float spiritSendDamageTimeScale = 0.5f; ///< The share of the final pose before the blow.
    AssetRef<EffectPreset> spawnSpiritEffect;
    AssetRef<EffectPreset> dissolveSpiritEffect;
    // Splits the prepare time in two. With 0.25 and a `timeScaleStartDuration` of 2, the trail
    // appears after 0.5 seconds and the step waits 1.5 more.
    float spawnShadowAfter = 0.0f; ///< The share of the prepare step.
    AssetRef<EffectPreset> shawnShadowEffect;
    float dissolveShadowAfter = 0.0f; ///< The share of the release step.
    AssetRef<EffectPreset> dissolveShadowEffect;
    // The trail flies this far in this long.
    float releaseSpiritsPreferredDuration = 1.0f;
    float releaseSpiritsPreferredDistance = 1.0f;
    Curve releaseSpiritAcceleration;
    float spiritJumpDelay = 0.0f; ///< Real seconds at each point of the trail's path.
    std::vector<AnimatorTriggerInfo> spiritPoses;      ///< By target; past the end, any.
    std::vector<AnimatorTriggerInfo> spiritFinalPoses; ///< By target; past the end, any.
    Curve timeScaleStart;
    float timeScaleStartDuration = 0.0f; ///< Real seconds.
    Curve timeScaleRelease;
    float timeScaleReleaseDuration = 0.0f; ///< Real seconds.

    Owned<IActiveSkill> CreateSkill(IUnit& unit, Container& container) const override;
};

namespace {

// The list must not be empty, or the random pick has nothing to index; the model's validation
// ensures that for both pose lists. The result refers into the list, so the list has to outlive
// its use.
template <class T>
const T& ByIndexOrAny(const std::vector<T>& list, std::size_t index) {
    return index < list.size() ? list[index]
                               : list[static_cast<std::size_t>(
                                     Random::Shared().Range(0, static_cast<int>(list.size())))];
}

// Returns the animator as the handle to the whole figure; callers reach the scene object through
// `Object()`.
Handle<AbstractUnitAnimator> MakeFigure(const ObjectTemplate& prefab, Vec3 position) {
    const Handle<SceneObject> figure = prefab.Instantiate({.position = position});
    const Handle<AbstractUnitAnimator> animator = figure->Get<AbstractUnitAnimator>();
    if (!animator) {
        figure->Destroy();
        throw std::invalid_argument(
            fmt::format("the figure \"{}\" has no unit animator", figure->Name()));
    }
    return animator;
}

// Takes the handle by reference and empties it, so calling again is harmless and an empty handle
// reliably means that there is no figure.
void DestroyFigure(Handle<AbstractUnitAnimator>& figure) {
    if (figure) {
        figure->Object().Destroy();
    }
    figure = {};
}

/// A posed figure behind a target, which grows in, strikes once and shrinks away, on real time.
class Spirit {
public:
    // The full size is read before any scaling begins, because Spawn soon shrinks the figure to
    // almost nothing and the size could not be recovered from it.
    explicit Spirit(Handle<AbstractUnitAnimator> animator)
        : _animator(animator), _baseScale(animator->Object().LocalScale()) {}
    // A copy would own the same figure and destroy it a second time. This rules out moving too, so
    // the skill holds spirits through unique_ptr.
    Spirit(const Spirit&) = delete;
    Spirit& operator=(const Spirit&) = delete;
    ~Spirit() { Destroy(); }

    Handle<AbstractUnitAnimator> Animator() const { return _animator; }
    // Holds once the figure has been destroyed, whether at the end of StrikeAndGo or by Destroy.
    bool IsDone() const { return !_animator; }

    void Spawn(const EffectPreset* effect, float duration) {
        if (!_animator) {
            return;
        }
        _animator->CreateAndPlayEffect(effect);
        _routine.Start(Scale(duration, false));
    }

    /// After `delay`, `hit`; then it shrinks away. A spirit already gone strikes nobody.
    void Destroy(const EffectPreset* effect, float duration, float delay,
                 std::function<void()> hit) {
        if (!_animator) {
            return;
        }
        _animator->CreateAndPlayEffect(effect);
        _routine.Start(StrikeAndGo(duration, delay, std::move(hit)));
    }

    // The routine stops before the figure goes, so a strike still waiting out its delay never
    // lands.
    void Destroy() {
        _routine.Stop();
        DestroyFigure(_animator);
    }

private:
    // Grows or shrinks the figure between nothing and its full size. With a duration of 0.5, 0.2
    // seconds in, `t` is 0.4: a growing figure has 0.4 of its size, a shrinking one 0.6.
    Routine Scale(float duration, bool shrinking) {
        const double start = Time::RealNow();
        for (float t = 0.0f; _animator; co_await NextFrame()) {
            // Capping at 1 makes the last step land exactly on the end size. A duration of 0 or
            // less gets there at once, without a division.
            t = duration > 0.0f ? std::min(float(Time::RealNow() - start) / duration, 1.0f) : 1.0f;
            _animator->Object().SetLocalScale(_baseScale * (shrinking ? 1.0f - t : t));
            if (t >= 1.0f) {
                break;
            }
        }
    }

    // `hit` is taken by value so that it lives in the coroutine's frame through the delay.
    Routine StrikeAndGo(float duration, float delay, std::function<void()> hit) {
        co_await RealSeconds(delay);
        // The figure may have disappeared during the delay, and then the blow is dropped. The two
        // calls that follow cope with an empty handle.
        if (_animator) {
            hit();
        }
        co_await Scale(duration, true);
        DestroyFigure(_animator);
    }

    Handle<AbstractUnitAnimator> _animator;
    CoroutineContainer _routine;
    Vec3 _baseScale;
};

/// Time slows, the unit's shadow flies through a chain of targets leaving a spirit behind each,
/// and on the release every spirit strikes its own target. All of it waits on real time.
class ShadowStrikeSkill final : public FightSkill<ShadowStrikeSkillModel> {
public:
    ShadowStrikeSkill(IUnit& unit, const ShadowStrikeSkillModel& data,
                      IConfigProviderService& configProviderService, ICameraManager& cameraManager)
        : FightSkill(unit, data, configProviderService), _cameraManager(cameraManager) {}

private:
    // The whole chain is built here, before the sequence runs; the first link serves as the
    // skill's ordinary target.
    Handle<IUnit> ChooseTarget() override {
        PrepareTargets();
        return _targets.empty() ? Handle<IUnit>() : _targets.front();
    }
    // Lets the skill start with an empty chain, which SkillSequence handles by completing at once.
    bool NeedsTarget() const override { return false; }

    /// Each target is searched for as if the unit stood on the one before, facing along the hop.
    void PrepareTargets() {
        // The search works from the unit's real transform, so the unit itself is moved from link
        // to link and put back at the end. Nothing here suspends, so no frame passes with the unit
        // out of place.
        const Vec3 forward = _body.Forward();
        const Vec3 position = _unit.Transform().Position();
        _targets.clear();
        for (int index = 0; index < _data.targets; ++index) {
            if (!_targets.empty()) {
                const Vec3 last = _targets.back()->Position();
                // The direction has to be taken before the move, while the unit still stands on
                // the previous link; afterwards the difference would be zero.
                _body.SetForward(last - _unit.Transform().Position());
                _unit.Transform().SetPosition(last);
            }
            Handle<IUnit> next;
            for (const Handle<IUnit>& unit : Searcher().GetUnits()) {
                // Skipping those already chosen keeps a target from appearing twice and the chain
                // from bouncing between two neighbours.
                if (unit && std::ranges::find(_targets, unit) == _targets.end()) {
                    next = unit;
                    break;
                }
            }
            if (!next) {
                break;
            }
            _targets.push_back(next);
        }
        _body.SetForward(forward);
        _unit.Transform().SetPosition(position);
    }

    void Prepare() override {
        // Like every finisher that waits for a full charge, it uses the charge up.
        SpendAttackPower();
        // Spirits that have finished are dropped here, so the list does not grow with each use.
        // Those still striking or shrinking stay, because erasing one would destroy its figure.
        std::erase_if(_released,
                      [](const std::unique_ptr<Spirit>& spirit) { return spirit->IsDone(); });
        _holds.OnRelease([this] { ResetSkill(); });
    }

    void OnInterrupt() override {
        // A run that went through to the end has already played this effect in HitTargetsStep.
        if (Status() != SkillStatus::Success) {
            _unit.Animator().CreateAndPlayEffect(_data.dissolveShadowEffect.Get());
        }
        FightSkill::OnInterrupt();
    }

    Routine SkillSequence() override {
        if (_targets.empty()) {
            SkillComplete();
            co_return;
        }
        SetCameraInput(true);
        co_await PrepareStep();
        co_await ReleaseSpiritsStep();
        co_await HitTargetsStep();
        SkillComplete();
    }

    Routine PrepareStep() {
        const float duration = _data.timeScaleStartDuration;
        _unit.Animator().SlowMotion(SlowMotionSettings{duration, _data.timeScaleStart});
        FaceTarget();
        _unit.Animator().SetTrigger(_data.prepareAnimation);
        co_await RealSeconds(_data.spawnShadowAfter * duration);
        _unit.Animator().CreateAndPlayEffect(_data.shawnShadowEffect.Get());
        SpawnTrail();
        co_await RealSeconds((1.0f - _data.spawnShadowAfter) * duration);
        // The slow motion ends a frame or so later, at 1; the trail is to fly slowed.
        while (IsSlowMotionPlaying()) {
            co_await NextFrame();
        }
        // A pause set meanwhile is the player's, and stays.
        if (!IsPaused()) {
            // The flag records that the slowed scale is this skill's doing. RestoreTimeScale
            // leaves the scale alone without it.
            _changedTimeScale = true;
            Time::SetScale(_data.timeScaleStart.Evaluate(1.0f));
        }
    }

    void SpawnTrail() {
        // Removes a trail that may be left over, since its handle is about to be overwritten.
        DestroyFigure(_trail);
        _trail = MakeFigure(*_data.trailPrefab, _unit.Transform().Position());
        _trail->Object().SetForward(_body.Forward());
        _trail->SetTrigger(_data.trailPose);
    }

    /// From the unit through every target and back, at the preferred speed.
    Routine ReleaseSpiritsStep() {
        // 10 units in 0.5 seconds makes a speed of 20, so a leg of 5 takes 0.25 seconds. The lower
        // bound on the duration prevents a division by zero.
        const float speed = _data.releaseSpiritsPreferredDistance /
                            std::max(_data.releaseSpiritsPreferredDuration, 1e-3f);
        // The unit stands at both ends, so three targets give five points and four legs.
        std::vector<Handle<SceneObject>> path{&_unit.Transform()};
        for (const Handle<IUnit>& target : _targets) {
            path.push_back(&target->Transform());
        }
        path.push_back(&_unit.Transform());
        // Times are fixed before the flight, but positions are read live below. A target that
        // moves changes how fast the trail flies its leg, not how long the leg takes.
        std::vector<float> durations;
        for (std::size_t leg = 0; leg + 1 < path.size(); ++leg) {
            durations.push_back(Distance(path[leg]->Position(), path[leg + 1]->Position()) / speed);
        }
        for (std::size_t leg = 0; leg + 1 < path.size(); ++leg) {
            const double start = Time::RealNow();
            // A leg of no length is skipped entirely, which also avoids dividing by its duration.
            for (float t = 0.0f; durations[leg] > 0.0f; co_await NextFrame()) {
                t = float(Time::RealNow() - start) / durations[leg];
                // Losing either end of the leg or the trail cuts this leg short; the following
                // ones still get their turn.
                if (t >= 1.0f || !path[leg] || !path[leg + 1] || !_trail) {
                    break;
                }
                const float share = Clamp(_data.releaseSpiritAcceleration.Evaluate(t), 0.0f, 1.0f);
                _trail->Object().SetPosition(
                    Lerp(path[leg]->Position(), path[leg + 1]->Position(), share));
                _trail->Object().LookAt(path[leg + 1]->Position());
            }
            // The last leg returns to the unit and leaves no spirit. With five points, legs 0, 1
            // and 2 spawn one and leg 3 does not.
            if (leg + 2 < path.size()) {
                SpawnSpirit(leg);
            }
            co_await RealSeconds(_data.spiritJumpDelay);
        }
    }

    void SpawnSpirit(std::size_t index) {
        const Handle<IUnit> target = _targets[index];
        if (!target) {
            return;
        }
        const Vec3 at = target->Position();
        // Points from the unit through the target, which puts the spirit on the far side. With the
        // unit at the origin, the target at z = 6 and a radius of 0.5, it stands at z = 7 and
        // looks back past the target.
        const Vec3 away = Normalized(at - _unit.Transform().Position());
        const Handle<AbstractUnitAnimator> figure =
            MakeFigure(*_data.spiritPrefab, at + away * 2.0f * _body.Radius());
        figure->Object().LookAt(_unit.Transform().Position());
        figure->SetTrigger(ByIndexOrAny(_data.spiritPoses, index));
        _spirits.push_back(std::make_unique<Spirit>(figure));
        _spirits.back()->Spawn(_data.spawnSpiritEffect.Get(), _data.spiritSpawnDuration);
    }

    Routine HitTargetsStep() {
        const float duration = _data.timeScaleReleaseDuration;
        _unit.Animator().SlowMotion(SlowMotionSettings{duration, _data.timeScaleRelease});
        _unit.Animator().SetTrigger(_data.releaseAnimation);
        co_await RealSeconds(_data.dissolveShadowAfter * duration);
        // This loop only starts the strikes. Each runs on its own delay, so blows may land after
        // this step, or even the skill, is over.
        for (std::size_t k = 0; k < _spirits.size(); ++k) {
            Spirit& spirit = *_spirits[k];
            const float clip =
                spirit.Animator()
                    ? spirit.Animator()->SetTrigger(ByIndexOrAny(_data.spiritFinalPoses, k))
                    : 0.0f;
            const Handle<IUnit> target = k < _targets.size() ? _targets[k] : Handle<IUnit>();
            // The lambda may use the skill because the skill owns the spirits: destroying one
            // stops its routine, so a blow cannot outlast its owner. The target is tested again,
            // since it may be gone by then.
            spirit.Destroy(_data.dissolveSpiritEffect.Get(), _data.spiritDestroyDuration,
                           clip * _data.spiritSendDamageTimeScale, [this, target, k] {
                               if (target) {
                                   _unit.CombatManager().SendDamage(GetDamage(k), {target});
                               }
                           });
        }
        // Released, they finish on their own.
        for (std::unique_ptr<Spirit>& spirit : _spirits) {
            // Only the pointers move. The Spirit objects stay at their addresses, so their running
            // routines remain valid.
            _released.push_back(std::move(spirit));
        }
        _spirits.clear();
        _unit.Animator().CreateAndPlayEffect(_data.dissolveShadowEffect.Get());
        DestroyFigure(_trail);
        _unit.Animator().AnimatorEvent(_data.disableCameraEvent);
        co_await RealSeconds((1.0f - _data.dissolveShadowAfter) * duration);
    }

    DamageObject GetDamage(std::size_t k) {
        DamageObject blow = ConstructDamage(_data.strikeDamage);
        // The number from the list replaces the damage that ConstructDamage produced, and the rest
        // of the blow is kept. With values 10, 20 and 40, k = 4 is held to index 2 and deals 40.
        // An empty list would make `size() - 1` wrap around, so validation forbids it.
        blow.data.damage = static_cast<float>(
            _data.strikeDamageValues[std::min(k, _data.strikeDamageValues.size() - 1)]);
        return blow;
    }

    // Clearing `_spirits` cancels those not yet ordered to strike. `_released` is left alone, so
    // strikes already ordered still land.
    void ResetSkill() {
        DestroyFigure(_trail);
        _spirits.clear();
        SetCameraInput(true);
        RestoreTimeScale();
    }

    /// Only what this skill slowed, and never while paused or while a slow motion plays on.
    void RestoreTimeScale() {
        // The exchange comes first and clears the flag whatever the other tests say, so a use gets
        // one attempt at restoring and cannot touch the scale later.
        if (std::exchange(_changedTimeScale, false) && !IsPaused() && !IsSlowMotionPlaying()) {
            Time::SetScale(1.0f);
        }
    }

    // Looks at the main camera's component, so a slow motion started by anything else counts as
    // well. Without a camera none is playing.
    static bool IsSlowMotionPlaying() {
        const Handle<Camera> camera = Camera::Main();
        const Handle<CamSlowMotionDelay> slowMotion =
            camera ? camera->Object().Get<CamSlowMotionDelay>() : nullptr;
        return slowMotion && slowMotion->IsPlaying();
    }

    // A scale of exactly 0 is what counts as a pause, whoever set it.
    static bool IsPaused() { return Time::Scale() == 0.0f; }

    void SetCameraInput(bool enabled) {
        if (const Handle<IThirdPersonCamera> camera = _cameraManager.PlayerCamera()) {
            camera->SetEnabledInput(enabled);
        }
    }

    ICameraManager& _cameraManager;
    // In the order of flight; it keeps its contents until the next choice of target rebuilds it.
    UnitList _targets;
    std::vector<std::unique_ptr<Spirit>> _spirits;
    std::vector<std::unique_ptr<Spirit>> _released;
    Handle<AbstractUnitAnimator> _trail;
    bool _changedTimeScale = false;
};

} // namespace

Owned<IActiveSkill> ShadowStrikeSkillModel::CreateSkill(IUnit& unit, Container& container) const {
    return CreateActiveSkill<ShadowStrikeSkill>(*this, unit, container);
}

KORVATH_DESCRIBE(ShadowStrikeSkillModel) {
    type.Field("disableCameraEvent", &Self::disableCameraEvent)
        .Field("targets", &Self::targets)
        .Field("strikeDamageValues", &Self::strikeDamageValues)
        .Field("strikeDamage", &Self::strikeDamage)
        .Field("prepareAnimation", &Self::prepareAnimation)
        .Field("releaseAnimation", &Self::releaseAnimation)
        .Field("trailPrefab", &Self::trailPrefab)
        .Field("spiritPrefab", &Self::spiritPrefab)
        .Field("trailPose", &Self::trailPose)
        .Field("spiritSpawnDuration", &Self::spiritSpawnDuration)
        .Field("spiritDestroyDuration", &Self::spiritDestroyDuration)
        .Field("spiritSendDamageTimeScale", &Self::spiritSendDamageTimeScale)
        .Field("spawnSpiritEffect", &Self::spawnSpiritEffect)
        .Field("dissolveSpiritEffect", &Self::dissolveSpiritEffect)
        .Field("spawnShadowAfter", &Self::spawnShadowAfter)
        .Field("shawnShadowEffect", &Self::shawnShadowEffect)
        .Field("dissolveShadowAfter", &Self::dissolveShadowAfter)
        .Field("dissolveShadowEffect", &Self::dissolveShadowEffect)
        .Field("releaseSpiritsPreferredDuration", &Self::releaseSpiritsPreferredDuration)
        .Field("releaseSpiritsPreferredDistance", &Self::releaseSpiritsPreferredDistance)
        .Field("releaseSpiritAcceleration", &Self::releaseSpiritAcceleration)
        .Field("spiritJumpDelay", &Self::spiritJumpDelay)
        .Field("spiritPoses", &Self::spiritPoses)
        .Field("spiritFinalPoses", &Self::spiritFinalPoses)
        .Field("timeScaleStart", &Self::timeScaleStart)
        .Field("timeScaleStartDuration", &Self::timeScaleStartDuration)
        .Field("timeScaleRelease", &Self::timeScaleRelease)
        .Field("timeScaleReleaseDuration", &Self::timeScaleReleaseDuration)
        .Validate([](Self& self) {
            if (self.strikeDamageValues.empty()) {
                throw std::invalid_argument("\"strikeDamageValues\" needs at least one value");
            }
            if (self.spiritPoses.empty() || self.spiritFinalPoses.empty()) {
                throw std::invalid_argument("a spirit needs at least one pose and one final pose");
            }
            // Both prefabs are dereferenced without a test when the figures are made, so neither
            // may be missing.
            if (!self.trailPrefab || !self.spiritPrefab) {
                throw std::invalid_argument(
                    "the skill needs a \"trailPrefab\" and a \"spiritPrefab\"");
            }
        });
}

} // namespace korvath
