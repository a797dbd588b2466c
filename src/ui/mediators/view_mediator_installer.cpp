#include "ui/mediators/view_mediator_installer.h"

#include "engine/reflection/describe.h"
#include "ui/mediators/battle/combat_feedback_mediators.h"

namespace korvath {

void InstallViewMediators(Container& container) {
    container.BindInterfaces<CombatMessagesViewMediator>();
}

KORVATH_DESCRIBE(ViewMediatorInstaller) {}

} // namespace korvath
