/*
 * Listens to the controller's StepUpdate and runs PointAt as a routine for each step reported,
 * null included, which hides the arrow.
 */
#pragma once

#include "features/tutorials/tutorial_controller.h"
#include "ui/mediators/view_mediator.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class TutorialTargetObjectView;

/// Points the arrow at whatever the menu tutorial's step names.
class TutorialPopupViewMediator final : public IViewMediator, public INeedInitialize {
public:
    TutorialPopupViewMediator(TutorialController& controller, IWindowModelsFactory& factory)
        : _controller(controller), _factory(factory) {}

    void Initialize() override;
    // Needs Initialize to have run, as the view model is attached there.
    void Enable() override { _tutorialViewModel->Show.Execute(); }
    void Disable() override {}

private:
    Routine PointAt(const TutorialController::Step* step);
    Handle<SceneObject> FindTarget(TutorialTargetObjectTag tag) const;

    TutorialController& _controller;
    IWindowModelsFactory& _factory;
    std::shared_ptr<TutorialPopupViewModel> _tutorialViewModel;
    // Remembered between runs, so that the next PointAt can stop this animation first.
    Handle<TutorialTargetObjectView> _previousTutorialTargetObjectView;
    CoroutineContainer _arrowRoutine;
    // Declared last and so destroyed first, before the members that its handler uses.
    Subscription _steps;
};

} // namespace korvath
