#pragma once

#include "units/contracts/damage_object.h"
#include "units/unit.h"

namespace korvath {

/// Remembers the last attack that its unit sent, for whoever is debugging a hit box.
class DamageViewUtility final : public UnitComponent {
public:
    void SetAttack(const DamageObject& attack) { lastAttack = attack; }

    DamageObject lastAttack;
};

} // namespace korvath
