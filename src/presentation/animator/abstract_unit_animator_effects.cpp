// Effects on the body, and the hooks through which a unit reaches the cameras.

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "metagame/configuration/game_features_configuration.h"
#include "presentation/animator/abstract_unit_animator.h"
#include "presentation/cameras/camera_effects.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/effects/effects_pools_manger.h"
#include "presentation/effects/impact_effects_settings.h"
#include "services/haptics/haptic_playback.h"
#include "units/body/unit_body.h"
#include "utility/pools/pools_manager.h"

namespace korvath {
namespace {

// Two steps treat this name specially: an anchor lookup that fails falls back to the skin's own
// object, and the effect is raised a little so that it does not lie in the ground.
constexpr std::string_view RootBone = "Root";
/// Metres by which an effect at the root is lifted off the ground when there is no unit to ask.
constexpr float DefaultRootLift = 0.04f;

// Looked up afresh on each call, so a change of main camera needs no bookkeeping here. The result
// is null without a main camera or when that camera lacks the component, and the callers then do
// nothing.
template <class Controller>
Handle<Controller> OnMainCamera() {
    const Handle<Camera> camera = Camera::Main();
    return camera ? camera->Object().Get<Controller>() : nullptr;
}

// The unit's own mesh wins when both flags are set. A custom mesh must match the object's name
// exactly; with no match the result is empty, and PrepareEffect then leaves the particle systems'
// meshes as they are.
Handle<SkinnedMeshRenderer> EmittingMeshOf(IUnitAnimator& animator, const EffectPreset& effect) {
    if (effect.useUnitMesh) {
        return animator.SelectedSkin();
    }
    if (effect.useCustomMesh) {
        for (const Handle<SkinnedMeshRenderer>& skin : animator.SelectedSkins()) {
            if (skin->Object().Name() == effect.customMeshName) {
                return skin;
            }
        }
    }
    return {};
}

} // namespace

// Any of the three may be null: each use in these methods is guarded, and the feature behind it is
// simply skipped.
void AbstractUnitAnimator::Construct(EffectsPoolsManger* effects, ICameraManager* cameraManager,
                                     IGameFeaturesConfiguration* features) {
    _effects = effects;
    _cameraManager = cameraManager;
    _features = features;
}

Handle<SceneObject> AbstractUnitAnimator::CreateEffect(const EffectPreset* effect) {
    if (!effect || !_effects) {
        return {};
    }
    // The callback hands over the lifetime and nothing else. No bone is looked up, and position,
    // scale and parent are left alone, which is the difference from CreateAndPlayEffect.
    const auto element = _effects->Play(
        effect->effect.tag, [effect](EffectPoolableElement& made) { made.TakeLifetime(*effect); });
    return element ? &element->Object() : nullptr;
}

Handle<EffectPoolableElement>
AbstractUnitAnimator::CreateAndPlayEffect(const EffectPreset* effect) {
    if (!effect || !_effects) {
        return {};
    }
    // A non-empty custom name takes precedence over the humanoid bone, which is then not consulted
    // even if the name is not found.
    Handle<SceneObject> anchor =
        effect->nonHumanoidBone.empty() ? GetBone(effect->bone) : GetBone(effect->nonHumanoidBone);
    // A model without a bone called "Root" still has a root, namely this object, so such effects
    // do not end in the exception below.
    if (!anchor && effect->nonHumanoidBone == RootBone) {
        anchor = Object();
    }
    if (!anchor) {
        throw std::invalid_argument("Can't find bone " + effect->nonHumanoidBone + " for " +
                                    effect->AssetId() + " effect");
    }
    return _effects->Play(effect->effect.tag, [&](EffectPoolableElement& element) {
        PrepareEffect(element, *effect, *anchor);
    });
}

void AbstractUnitAnimator::PrepareEffect(EffectPoolableElement& element, const EffectPreset& effect,
                                         SceneObject& anchor) {
    SceneObject& object = element.Object();
    if (const Handle<SkinnedMeshRenderer> mesh = EmittingMeshOf(*this, effect)) {
        // Systems that are switched off are included, so that one activated later also emits from
        // this mesh.
        for (const Handle<ParticleSystem>& system :
             object.GetAllInChildren<ParticleSystem>(Inactive::Include)) {
            ParticleSystemUtility::SetSkinnedMesh(*system, mesh);
        }
    }
    element.TakeLifetime(effect);
    if (effect.setScale) {
        object.SetLocalScale(effect.scale);
    }

    // The frame for offset and rotation is the unit's when there is one, otherwise the skin's own
    // object, as on the lobby's stand.
    SceneObject& body = _unit ? _unit->Transform() : Object();
    Vec3 position = anchor.Position();
    if (effect.nonHumanoidBone == RootBone) {
        // With a unit, the lift is the skin width of its character controller. Without one, a root
        // at height 0 puts the effect at 0.04 before the offset is added.
        position.y += _unit ? _unit->Body().CharacterController().skinWidth : DefaultRootLift;
    }
    // The offset turns with the unit only if the effect is attached by translation and a unit
    // exists; otherwise it is in world axes. For a unit turned 180 degrees about the up axis, an
    // offset of (0, 0, 1) becomes (0, 0, -1) in the first case and stays (0, 0, 1) in the second.
    position +=
        effect.attachToBoneTranslation && _unit ? body.Rotation() * effect.offset : effect.offset;
    // The preset's rotation stands on the right of the product, so its angles are relative to the
    // bone or body chosen here and not to the world.
    object.SetPositionAndRotation(position, (effect.boneRotation ? anchor : body).Rotation() *
                                                Euler(effect.rotation));

    // Attachment by rotation wins when both flags are set: the effect then hangs on the bone and
    // follows the animation. Attached by translation alone, it follows the body as a whole but not
    // the bone's own motion. With neither flag it gets no parent here.
    if (effect.attachToBoneRotation) {
        object.SetParent(anchor);
    } else if (effect.attachToBoneTranslation) {
        object.SetParent(body);
    }
}

// The gameplay pools are asked first, and the effects only if there is no pools manager or it
// returns nothing, so one call never shows both. If neither source is there, nothing happens.
void AbstractUnitAnimator::ShowEffect(std::string_view effectName, Vec3 position) {
    const Handle<PoolsManager> pools = PoolsManager::Instance();
    if (const auto object =
            pools ? pools->RetrieveElement<ProgressivePoolObject>(std::string(effectName))
                  : nullptr) {
        object->Object().SetPosition(position);
    } else if (_effects) {
        _effects->PlayAt(effectName, position);
    }
}

void AbstractUnitAnimator::ShowHitEffect(std::string_view effectName) {
    ShowAtBody(effectName, {});
}

void AbstractUnitAnimator::ShowHitEffect(std::string_view effectName, HumanoidBone bone) {
    // If the model has no such bone the handle is null, and the hit still shows, only unattached.
    ShowAtBody(effectName, GetBone(bone));
}

// The effect starts at the body's position even when a bone is given; the bone only becomes its
// parent and does not choose the place.
void AbstractUnitAnimator::ShowAtBody(std::string_view effectName, Handle<SceneObject> parent) {
    if (const auto element = _effects ? _effects->PlayAt(effectName, BodyPosition()) : nullptr;
        element && parent) {
        element->Object().SetParent(parent);
    }
}

void AbstractUnitAnimator::ShowDefendEffect() {
    ShowEffect(SpawnerConstants::DefendEffect, BodyPosition());
}

void AbstractUnitAnimator::ShowDustEffectLand() {
    ShowEffect(SpawnerConstants::DustLandEffect, FootPosition());
}

// Methods of restoring health other than these two show nothing.
void AbstractUnitAnimator::ShowRestoreHealthEffect(RestoreHealthMethod method) {
    if (method == RestoreHealthMethod::PickUp) {
        ShowEffect(SpawnerConstants::HealthEffect, BodyPosition());
    } else if (method == RestoreHealthMethod::Vampirism) {
        ShowEffect(SpawnerConstants::VampirismEffect, BodyPosition());
    }
}

// Null without a camera manager, so both shakes below need only this one check.
Handle<IThirdPersonCamera> AbstractUnitAnimator::PlayerCamera() const {
    return _cameraManager ? _cameraManager->PlayerCamera() : nullptr;
}

void AbstractUnitAnimator::SetCameraToGameState() {
    if (_cameraManager) {
        _cameraManager->SetCamera(CameraType::Game);
        Log::Info("Called game camera type");
    }
}

void AbstractUnitAnimator::CamShake(float intensity) {
    // An intensity of zero or less is ignored and never reaches the camera.
    if (const auto camera = PlayerCamera(); camera && intensity > 0.0f) {
        camera->Shake(intensity);
    }
}

void AbstractUnitAnimator::EulerShake(const EulerShakeSettings& config) {
    // Scale and duration must both be positive; a scale of 1 with a duration of 0 gives no shake.
    if (const auto camera = PlayerCamera();
        camera && config.scale > 0.0f && config.duration > 0.0f) {
        camera->Shake(config.scale, config.duration);
    }
}

void AbstractUnitAnimator::Zoom(const ZoomSettings& config) {
    // Zoom and slow motion go through the main camera's components and not through the camera
    // manager, so they do not depend on Construct having supplied one.
    if (const auto zoom = OnMainCamera<CameraZoomController>()) {
        zoom->Zoom(config);
    }
}

void AbstractUnitAnimator::SlowMotion(const SlowMotionSettings& config) {
    if (const auto slowMotion = OnMainCamera<CamSlowMotionDelay>()) {
        slowMotion->StartSlowMotion(config);
    }
}

void AbstractUnitAnimator::SlowMotion(float duration) {
    if (const auto slowMotion = OnMainCamera<CamSlowMotionDelay>()) {
        slowMotion->StartSlowMotionDelay(duration);
    }
}

// The parts are independent, and several can run from one preset. The shake still passes through
// CamShake, so a set flag with an intensity of 0 does nothing. Vibration has no flag in the
// preset: it depends on the feature configuration alone, and without one there is none.
void AbstractUnitAnimator::PlayGameEffect(const GameEffectPreset& effect) {
    if (effect.zoom) {
        Zoom(effect.zoomConfig);
    }
    if (effect.slowMotion) {
        SlowMotion(effect.SlowMotionConfig);
    }
    if (effect.shake) {
        CamShake(effect.shakeIntence);
    }
    if (_features && _features->IsVibrationEnabled()) {
        HapticPlayback::Play(effect.HapticEffectPreset, 1.0f);
    }
}

} // namespace korvath
