#pragma once

#include "ui/bindings/view_base.h"
#include "ui/views/cash/resource_particle.h"

#include <string>

namespace korvath {

struct MoveResourcesConfig {
    Sprite resourceIcon;
    Handle<SceneObject> sourcePoint;
    Handle<SceneObject> targetPoint; ///< Followed while the icons fly.
    int amount = 0;                  ///< 0 or more.
};

/// Is given the share of the amount that an icon carried. May be empty.
using ParticleArrival = std::function<void(int)>;

struct MoveResourcePopupViewModel final : PopupViewModelBase {
    NotifyCommand<MoveResourcesConfig, ParticleArrival, CompleteAction> MoveResources;
};

/// Flies bursts of icons from a reward to its counter, on real time. It has no mediator, and is
/// active from the moment it is bound.
///
/// The shares of a request add up to its amount. When requests overlap, only the one whose icon
/// lands last has its completion called.
class MoveResourcePopupView final : public PopupViewBase<MoveResourcePopupViewModel> {
public:
    void MoveResources(const MoveResourcesConfig& config,
                       const ParticleArrival& particleFinishMovement,
                       const CompleteAction& completeAction);

private:
    KORVATH_REFLECTED;
    void OnBind() override { Object().SetActive(true); }
    void Arrive(int share, const ParticleArrival& particleFinishMovement,
                const CompleteAction& completeAction);

    Vec2 _splashEffectRadius{0.0f};
    Curve _particlesCountCurve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f); ///< Icons by amount.
    ResourceParticleAnimationController _particlesAnimator;
    std::string _arrivalSound;

    int _activeParticlesCount = 0;
};

} // namespace korvath
