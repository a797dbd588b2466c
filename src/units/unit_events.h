#pragma once

#include "engine/core/math.h"
#include "engine/injection/signal_bus_view.h"
#include "units/contracts/unit_reaction.h"

#include <functional>
#include <string>

namespace korvath {

class IActiveSkill;
class IUnit;
struct DamageObject;

enum class SkillResponseType {
    Available,
    ErrorCondition,
    ErrorCooldown,
    ErrorUnitDead,
    StartFailure,
    SuccessUsage
};

/// Tells a family's button how to look.
struct SkillLaunchResponseSignal {
    std::string Action;              ///< The skill family.
    std::function<float()> Cooldown; ///< The seconds left, whenever it is called.
    float CooldownDuration = 0.0f;
    SkillResponseType Response = SkillResponseType::Available;
    /// With a refused press: the phrase that tells the player what to do about it, or empty when
    /// waiting is all there is to do.
    std::string Reason;

    static SkillLaunchResponseSignal For(IActiveSkill& skill, SkillResponseType response);
};

/// The hero has used a skill.
struct SkillStartSignal {
    Handle<IActiveSkill> Skill;
};

struct StartCounterReactionSignal {
    CounterReactionType ReactionType;
};

/// The raw stick, even while the hero ignores it.
struct StickInputSignal {
    Vec2 Direction;
};

struct SubtractHealthSignal {
    int Health = 0; ///< What the hit really took.
};

struct TakeDamageSignal {
    const DamageObject& Damage;
    bool IsInterrupt = false;
};

struct UnitDeathSignal {
    Handle<IUnit> Unit;
};

/// A unit's own signal bus. The signals above stay within the unit; any other goes to the game's
/// bus.
class IUnitEventBus : public SignalBusView {
public:
    template <class Signal>
    void Fire(const Signal& signal) {
        Bus().Fire(signal);
    }
    /// Listens until the token is destroyed.
    template <class Signal, class Listener>
    Subscription Subscribe(Listener listener) {
        return Bus().Subscribe<Signal>(std::move(listener));
    }
    using SignalBusView::Subscribe;
};

class UnitEventBus final : public IUnitEventBus {
public:
    /// Declares the unit signals on `eventBus`, the bus of the unit's scope.
    explicit UnitEventBus(SignalBus& eventBus);

private:
    SignalBus& Bus() override { return _eventBus; }

    SignalBus& _eventBus;
};

} // namespace korvath
