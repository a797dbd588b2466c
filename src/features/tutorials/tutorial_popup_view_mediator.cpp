#include "features/tutorials/tutorial_popup_view_mediator.h"

#include "features/tutorials/tutorial_targets.h"
#include "ui/views/skills/skills_screen.h"

namespace korvath {
namespace {

/// The root of the first hero's tree.
constexpr std::string_view FirstSkill = "VornikEvasion";

} // namespace

void TutorialPopupViewMediator::Initialize() {
    _tutorialViewModel = Attach<TutorialPopupViewModel>(_factory);
    _steps = _controller.StepUpdate.Subscribe(
        [this](const TutorialController::Step* step) { _arrowRoutine.Start(PointAt(step)); });
}

Routine TutorialPopupViewMediator::PointAt(const TutorialController::Step* step) {
    TutorialArrowViewModel& arrow = _tutorialViewModel->Arrow;
    if (_previousTutorialTargetObjectView) {
        _previousTutorialTargetObjectView->StopAnimation();
    }
    arrow.IsVisible.SetValue(false);
    // The window that the step is about may be laid out only in this frame.
    co_await EndOfFrame();
    if (!step || step->HighlightObject == TutorialTargetObjectTag::None) {
        co_return;
    }
    const Handle<SceneObject> object = FindTarget(step->HighlightObject);
    const auto view =
        object ? object->Get<TutorialTargetObjectView>() : Handle<TutorialTargetObjectView>();
    _previousTutorialTargetObjectView = view;
    if (!view) {
        co_return;
    }
    view->PlayAnimation();
    arrow.SnapToObject.Execute(view->Target(), step->ArrowPosition);
    // The step can outlast its object on screen: a bought skill's button goes at once, while the
    // purchase that ends the step comes after the show of the unlocking.
    while (view) {
        arrow.IsVisible.SetValue(view->Object().IsActiveInHierarchy());
        co_await NextFrame();
    }
    arrow.IsVisible.SetValue(false);
}

Handle<SceneObject> TutorialPopupViewMediator::FindTarget(TutorialTargetObjectTag tag) const {
    const auto screen = _factory.Build<SkillsScreenViewModel>();
    if (tag == TutorialTargetObjectTag::HeroSlot) {
        Handle<SceneObject> last;
        for (const auto& hero : screen->CharacterSelectViewModel.Characters) {
            last = hero->ViewObject.Value();
        }
        return last;
    }
    if (tag == TutorialTargetObjectTag::SkillSlot) {
        const SkillViewModel* slot = screen->SkillTreeViewModel.FindSlot(FirstSkill);
        return slot ? slot->ViewObject.Value() : Handle<SceneObject>();
    }
    return _controller.GetObjectByTag(tag);
}

} // namespace korvath
