#pragma once

namespace korvath {

struct DamageObject;

/// Changes the receiver's copy of a hit. Modificators keep no state, so their data is all there is
/// to them; see attack_modificators.cpp for the kinds.
class IAttackModificator {
public:
    virtual ~IAttackModificator() = default;
    virtual void Modify(DamageObject& damageObject) const = 0;
};

} // namespace korvath
