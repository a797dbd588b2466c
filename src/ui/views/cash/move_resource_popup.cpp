/*
 * Splits an amount into a burst of flying icons and reports each share as its icon lands. One
 * count of icons in flight serves all requests: it grows by each burst and falls by one with each
 * arrival.
 */
#include "ui/views/cash/move_resource_popup.h"

#include "engine/core/random.h"
#include "presentation/audio/global_audio_player.h"
#include "ui/bindings/describe_bindings.h"

#include <algorithm>

namespace korvath {

void MoveResourcePopupView::MoveResources(const MoveResourcesConfig& config,
                                          const ParticleArrival& particleFinishMovement,
                                          const CompleteAction& completeAction) {
    // Capped at the amount so that each icon carries at least 1: a curve value of 5.7 for an
    // amount of 3 gives three icons.
    const int count =
        std::min(FloorToInt(_particlesCountCurve.Evaluate(float(config.amount))), config.amount);
    // With no icon to wait for, the whole amount is reported at once and the completion follows,
    // whatever else is in flight.
    if (count <= 0) {
        if (particleFinishMovement) {
            particleFinishMovement(config.amount);
        }
        if (completeAction) {
            completeAction();
        }
        return;
    }

    // Counted before the first icon is created, so that no arrival can bring the count to zero
    // while the burst is being built.
    _activeParticlesCount += count;
    for (int index = 0; index < count; ++index) {
        // The first icon takes the remainder: 17 over 5 icons is 5 for the first and 3 for each
        // other.
        const int share = config.amount / count + (index == 0 ? config.amount % count : 0);
        const float radius = Random::Cosmetic().Range(_splashEffectRadius.x, _splashEffectRadius.y);
        // The callbacks are captured by value, since the icons land after the caller's references
        // may have ended.
        _particlesAnimator.CreateParticle(
            [=, this] { Arrive(share, particleFinishMovement, completeAction); },
            config.sourcePoint->Position(), radius, 360.0f / float(count) * float(index),
            config.targetPoint, config.resourceIcon);
    }
}

void MoveResourcePopupView::Arrive(int share, const ParticleArrival& particleFinishMovement,
                                   const CompleteAction& completeAction) {
    GlobalAudioPlayer::PlaySFX(_arrivalSound);
    if (particleFinishMovement) {
        particleFinishMovement(share);
    }
    // The count must fall even for a request without a completion, so the decrement stands first
    // in the condition.
    if (--_activeParticlesCount == 0 && completeAction) {
        completeAction();
    }
}

KORVATH_DESCRIBE(MoveResourcePopupViewModel) {
    Bindings(type).Command("MoveResources", &Self::MoveResources);
}

KORVATH_DESCRIBE(MoveResourcePopupView) {
    type.Field("splashEffectRadius", &Self::_splashEffectRadius)
        .Field("particlesCountCurve", &Self::_particlesCountCurve)
        .Field("particlesAnimator", &Self::_particlesAnimator)
        .Field("arrivalSound", &Self::_arrivalSound)
        .Method("MoveResources", &Self::MoveResources);
}

} // namespace korvath
