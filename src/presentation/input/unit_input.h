#pragma once

#include "engine/core/subscription.h"
#include "units/contracts/unit_presentation.h"
#include "units/unit.h"

namespace korvath {

class ICameraManager;
class SignalBus;
struct DirectionInputSignal;

/// Where the stick points in the world; the hero's own forward while it is centred.
class PlayerInput final : public UnitComponent, public IUnitInput {
public:
    void Construct(SignalBus& signals, ICameraManager& cameraManager);
    Vec3 Direction() const override;

private:
    void OnEnable() override;
    void OnDisable() override { _directions.Reset(); }
    void Follow(const DirectionInputSignal& signal);

    Handle<SignalBus> _signals;
    Handle<ICameraManager> _cameraManager;
    Vec3 _lastInput;
    Subscription _directions;
};

/// An enemy wants to go where it faces.
class EnemyInput final : public UnitComponent, public IUnitInput {
public:
    Vec3 Direction() const override { return Unit().Transform().Forward(); }
};

} // namespace korvath
