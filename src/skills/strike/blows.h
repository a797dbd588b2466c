#pragma once

#include "units/contracts/damage_object.h"
#include "units/unit.h"

namespace korvath {

// What the attacking skills share that needs no skill: marking blows, and finding where they go.

struct ComboModel;

bool IsHitEvent(std::string_view eventName);

/// The blow with the attribute, once.
DamageObject WithAttribute(DamageObject blow, DamageAttribute attribute);
/// The combo's blow of that index, marked `ComboFinished` if it is the last.
DamageObject ComboBlow(const ComboModel& combo, int index);
int BlowCount(const ComboModel& combo);
/// For a model's validation: throws unless the combo's clips send a hit event for every blow.
void RequireHitForEveryBlow(const ComboModel& combo);

Handle<SceneObject> ChestOf(const IUnit& unit);
/// From the target's position to where `unit`, facing as it does now, just touches it.
Vec3 ContactOffset(const IUnit& unit, const IUnit& target);

/// If the unit has bought the bonus slam, shows its effect and hits the opponents within `radius`
/// for whom `isExposed` holds.
void TryBonusSlam(IUnit& unit, const DamageObject& blow, float radius, std::string_view effect,
                  bool (*isExposed)(const IUnit&));

} // namespace korvath
