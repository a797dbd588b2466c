#pragma once

#include "combat/damage/damage_sender.h"

namespace korvath {

/// The link that heads every chain, and changes nothing.
std::unique_ptr<IDamageSender> CreateFirstSender(IUnit& unit);

/// The step whose class has that name, which may be qualified; null when there is none. `scope`
/// must have the sending unit bound.
std::unique_ptr<IDamageSender> CreateSender(Container& scope, std::string_view name);

} // namespace korvath
