/*
 * Looks for a component's unit on its own object, then on the direct parent, and remembers the
 * result.
 */
#include "units/unit.h"

#include "engine/reflection/enums.h"

namespace korvath {

Handle<IUnit> UnitComponent::FindUnitAnew() const {
    _unit = Object().Get<IUnit>();
    if (!_unit && Object().Parent()) {
        _unit = Object().Parent()->Get<IUnit>();
    }
    return _unit;
}

KORVATH_ENUM(UnitType, Player, Enemy);

} // namespace korvath
