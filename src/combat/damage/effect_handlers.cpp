/*
 * Gives a received hit its camera, zoom, slow-motion, sound and vibration feedback. The handlers
 * are all linear, so the hit goes on whether or not one of them found something to play. They read
 * the effects carried by the hit, and vibration and slow motion fall back on configured values
 * when the hit brings none of its own. None of them changes the hit or the arguments, so they pass
 * no data to each other.
 */
#include "combat/damage/damage_handler.h"
#include "engine/reflection/describe.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "presentation/effects/impact_effects_settings.h"
#include "services/haptics/haptic_playback.h"
#include "units/contracts/unit_animator.h"
#include "units/contracts/unit_presentation.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

// The handlers that let the player see, hear and feel a hit. They must stand before any handler
// that ends the chain on a kill or a knock-down.

struct HitEffectHandler final : LinearDamageHandler {
    explicit HitEffectHandler(IUnit& unit) : LinearDamageHandler(unit, "Hit effect") {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments&) override {
        const DamageEffects& effects = damage.effects;
        // The shake comes before the early return, so a hit whose effect is hidden or has no tag
        // still moves the camera.
        _unit.Animator().CamShake(effects.shakeCamera);
        if (!effects.showFX || effects.effect.tag.empty()) {
            return;
        }
        // A detached effect is shown without a bone; otherwise the hit's target bone goes along
        // with the tag.
        if (effects.detachEffect) {
            _unit.Animator().ShowHitEffect(effects.effect.tag);
        } else {
            _unit.Animator().ShowHitEffect(effects.effect.tag, effects.targetBone);
        }
    }
};

/// Only for the hits that the hero lands.
struct ImpactEffectsHandler final : LinearDamageHandler {
    // Both settings objects are held by reference and must outlive the handler. The vibration
    // switch is asked on each hit, so a change counts from the next one.
    ImpactEffectsHandler(IUnit& unit, IConfigProviderService& configs,
                         const IGameFeaturesConfiguration& features)
        : LinearDamageHandler(unit, "Impact effects"),
          config(configs.Require<ImpactEffectsSettings>()), features(features) {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments&) override {
        // The test looks at the receiver's team alone; the inflictor is not consulted.
        if (_unit.Team() != UnitType::Enemy) {
            return;
        }
        if (features.IsVibrationEnabled()) {
            const HapticEffectPreset& own = damage.effects.HapticEffectPreset;
            // An enabled preset on the hit wins over the configured one. The amplitude comes from
            // the damage as it stands at this point, so a handler placed earlier that changes the
            // damage also changes the strength felt.
            HapticPlayback::Play(
                own.IsEnabled ? own : config.HapticEffectSettings.HapticEffectPreset,
                config.HapticEffectSettings.DamageAmplitudeCurve.Evaluate(damage.data.damage));
        }
        // Zoom and shake lie outside the vibration switch and run even when it is off.
        _unit.Animator().Zoom(config.hitZoomEffect);
        _unit.Animator().EulerShake(config.hitShakeEffect);
    }

    const ImpactEffectsSettings& config;
    const IGameFeaturesConfiguration& features;
};

struct SlowMotionEffectHandler final : LinearDamageHandler {
    SlowMotionEffectHandler(IUnit& unit, const IGameSettingsConfiguration& settings)
        : LinearDamageHandler(unit, "Slow motion effect"), settings(settings) {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments&) override {
        const Handle<IUnit> inflictor = damage.TemporaryData.Inflictor;
        // A hit from the unit's own team, its own hits included, does not slow the game. A hit
        // with no inflictor is not held back by that test.
        if (!damage.effects.slowMotion || (inflictor && inflictor->Team() == _unit.Team())) {
            return;
        }
        // A duration of exactly zero means the hit has no slow motion of its own, so the general
        // setting is used.
        if (damage.effects.slowMotionConfig.duration != 0.0f) {
            _unit.Animator().SlowMotion(damage.effects.slowMotionConfig);
        } else {
            _unit.Animator().SlowMotion(settings.SlowMotionDuration());
        }
    }

    const IGameSettingsConfiguration& settings;
};

struct SoundEffectHandler final : LinearDamageHandler {
    SoundEffectHandler(IUnit& unit, IUnitFeedback& feedback)
        : LinearDamageHandler(unit, "Hit sound player"), feedback(feedback) {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments&) override {
        // The key is passed on unchecked, even if empty, and the sound is placed one axis::Up from
        // the unit's position.
        feedback.PlaySound(damage.effects.sound.Key, _unit.Position() + axis::Up);
    }

    IUnitFeedback& feedback;
};

struct ZoomEffectHandler final : LinearDamageHandler {
    explicit ZoomEffectHandler(IUnit& unit) : LinearDamageHandler(unit, "Zoom handler") {}

    void ExecuteHandler(DamageObject& damage, DamageHandlerArguments&) override {
        // A duration of zero or less means that the hit asks for no zoom.
        if (damage.effects.zoom.duration > 0.0f) {
            _unit.Animator().Zoom(damage.effects.zoom);
        }
    }
};

} // namespace

// The class name becomes part of the name used in data, here "HitEffectHandlerBuilder", so
// renaming a handler means changing the configured chain too.
KORVATH_DAMAGE_HANDLER(HitEffectHandler)
KORVATH_DAMAGE_HANDLER(ImpactEffectsHandler)
KORVATH_DAMAGE_HANDLER(SlowMotionEffectHandler)
KORVATH_DAMAGE_HANDLER(SoundEffectHandler)
KORVATH_DAMAGE_HANDLER(ZoomEffectHandler)

} // namespace korvath
