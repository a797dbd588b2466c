#pragma once

#include "engine/content/asset_ref.h"
#include "units/attributes/attribute_conditions.h"

namespace korvath {

class IUnit;
struct ActiveSkillModel;

/// A question about a unit. Conditions are content: they hold no unit and serve any number.
class IUnitCondition {
public:
    virtual ~IUnitCondition() = default;
    virtual bool IsPassed(const IUnit& unit) const = 0;
};

/// In data, an expression stands for a UnitAttributesCondition.
using UnitConditionRef = ConditionRef<IUnitCondition>;
UnitConditionRef ParseUnitCondition(std::string_view expression);

struct UnitAndCondition final : IUnitCondition {
    std::vector<UnitConditionRef> AndConditions;

    bool IsPassed(const IUnit& unit) const override;
};

struct UnitOrCondition final : IUnitCondition {
    std::vector<UnitConditionRef> OrConditions;

    bool IsPassed(const IUnit& unit) const override;
};

struct UnitFalseCondition final : IUnitCondition {
    bool IsPassed(const IUnit&) const override { return false; }
};

struct UnitAttributesCondition final : IUnitCondition {
    AttributeConditionRef AttributesCondition;

    bool IsPassed(const IUnit& unit) const override;
};

struct UnitHealthCondition final : IUnitCondition {
    float Health = 0.0f; ///< The unit must have more than this share of its health.

    bool IsPassed(const IUnit& unit) const override;
};

struct UnitHasActiveReactionsCondition final : IUnitCondition {
    bool IsPassed(const IUnit& unit) const override;
};

enum class SkillAvailabilityState { Available, NotAvailable };

/// A skill that the unit lacks counts as not available.
struct UnitSkillAvailableCondition final : IUnitCondition {
    AssetRef<ActiveSkillModel> skill;
    SkillAvailabilityState state = SkillAvailabilityState::Available;

    bool IsPassed(const IUnit& unit) const override;
};

/// A condition as an asset of its own, for several skills to share.
struct UnitConditionPreset {
    UnitConditionRef Condition;
};

/// Whether a hit gets through to a unit that could otherwise take no damage.
class ICanPierceDamageCondition {
public:
    virtual ~ICanPierceDamageCondition() = default;
    virtual bool IsPassed(const IUnit& unit,
                          std::span<const DamageAttribute> damageAttributes) const = 0;
};

using PierceConditionRef = ConditionRef<ICanPierceDamageCondition>;

struct CanPierceDamageCondition final : ICanPierceDamageCondition {
    UnitConditionRef attributesCondition;
    DamageConditionRef attackCondition;

    bool IsPassed(const IUnit& unit,
                  std::span<const DamageAttribute> damageAttributes) const override;
};

struct CanPierceDamageAndCondition final : ICanPierceDamageCondition {
    std::vector<PierceConditionRef> AndConditions;

    bool IsPassed(const IUnit& unit,
                  std::span<const DamageAttribute> damageAttributes) const override;
};

struct CanPierceDamageOrCondition final : ICanPierceDamageCondition {
    std::vector<PierceConditionRef> OrConditions;

    bool IsPassed(const IUnit& unit,
                  std::span<const DamageAttribute> damageAttributes) const override;
};

} // namespace korvath
