#include "features/tutorials/tutorials_installer.h"

#include "engine/injection/container.h"
#include "features/tutorials/skill_tutorial_controller.h"
#include "features/tutorials/tutorial_popup_view_mediator.h"
#include "features/tutorials/tutorial_targets.h"

namespace korvath {

void InstallTutorials(Container& container) {
    // Before the controller, so that it hears of the first step.
    container.BindInterfaces<TutorialPopupViewMediator>();
    container.BindInterfaces<TutorialController>();
    container.Bind<ITutorialTargetObjectRegistry, TutorialTargetObjectRegistry>();
    container.BindInterfaces<SkillTutorialController>();
}

} // namespace korvath
