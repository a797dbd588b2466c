/*
 * Keeps the current step of the menu tutorial in line with the game by recomputing it from scratch
 * on each relevant event. Update first saves the sequences whose completion conditions hold, then
 * takes the first unfinished one that may be active and picks a step from it. Listeners of
 * StepUpdate hear only of changes, and null means there is nothing to point at. Steps are handled
 * as pointers into the configuration, so its vectors must stay in place while one is current.
 */
#include "features/tutorials/tutorial_controller.h"

#include "engine/injection/container.h"
#include "engine/injection/signal_bus.h"
#include "metagame/contracts/characters_provider.h"
#include "metagame/contracts/metagame_signals.h"
#include "metagame/services/game_service.h"
#include "metagame/services/inventory_service.h"
#include "services/analytics/analytics.h"
#include "services/characters/character_upgrade_service.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/skills/skills_screen.h"
#include "utility/configuration/config_provider_service.h"

#include <algorithm>
#include <ranges>

namespace korvath {

bool IsFinished(const ITutorialService& tutorials, const std::string& sequenceName) {
    return std::ranges::count(tutorials.GetCompletedSequences(), sequenceName) > 0;
}

void TutorialController::Initialize() {
    _tutorialService = _container.Resolve<ITutorialService>();
    // What an event carries is ignored, as Update reads the whole state through the conditions
    // again.
    const auto update = [this](const auto&...) { Update(); };
    IUINavigator& navigator = _container.Resolve<IUINavigator>();
    const auto skillsScreen =
        _container.Resolve<IWindowModelsFactory>().Build<SkillsScreenViewModel>();
    _subscriptions += _container.Signals().Subscribe<SkillObtainedSignal>(update);
    _subscriptions +=
        _container.Resolve<ICharacterUpgradeService>().OnNextCharacterUnlocked().Subscribe(update);
    _subscriptions += navigator.OnShowScreen.Subscribe(update);
    _subscriptions += navigator.OnHideScreen.Subscribe(update);
    _subscriptions += skillsScreen->SkillTreeViewModel.SelectSkillSlot.Subscribe(update);
    // Picking a hero changes no screen, and a step may be waiting for just that.
    _subscriptions +=
        _container.Resolve<IViewCharactersProvider>().CharacterSelected().Subscribe(update);
    _subscriptions += _container.Resolve<IInventoryService>().GetCash().Subscribe(update);
}

void TutorialController::Update() {
    if (!_tutorialService) {
        return;
    }
    const Sequence* sequence = FindActiveSequence();
    const Step* step = sequence ? FindStep(*sequence) : nullptr;
    // The new step is stored before anyone is told, so a listener that reads CurrentStep or calls
    // Update again already sees it. Steps are compared by address, not by content.
    if (std::exchange(_currentStep, step) == step) {
        return;
    }
    StepUpdate.Invoke(step);
    if (step) {
        // Steps lie in one vector, so the pointer difference is the zero-based index: the third
        // step is reported as 2.
        Analytics::ActivateTutorialStep(sequence->Name,
                                        static_cast<int>(step - sequence->Steps.data()));
    }
}

Handle<SceneObject> TutorialController::GetObjectByTag(TutorialTargetObjectTag tag) const {
    const auto found = _objects.find(tag);
    return found == _objects.end() ? Handle<SceneObject>() : found->second;
}

const TutorialController::Sequence* TutorialController::FindActiveSequence() const {
    const auto& sequences = _container.Resolve<IConfigProviderService>()
                                .Require<TutorialConfiguration>()
                                .Meta.TutorialSequences;
    // A pass of its own, so that a sequence finished just now is skipped below. Activation
    // conditions play no part here: a sequence can be completed without having been active, and
    // one with no completion conditions is completed at once.
    for (const Sequence& sequence : sequences) {
        if (!IsFinished(*_tutorialService, sequence.Name) &&
            AllHold(sequence.CompletionConditions, _container)) {
            _tutorialService->CompleteSequence(sequence.Name);
        }
    }
    for (const Sequence& sequence : sequences) {
        if (!IsFinished(*_tutorialService, sequence.Name) &&
            AllHold(sequence.ActivationConditions, _container)) {
            return &sequence;
        }
    }
    return nullptr;
}

const TutorialController::Step* TutorialController::FindStep(const Sequence& sequence) const {
    // The latest step that fits wins. If steps 0 and 2 are both active and incomplete, step 2 is
    // returned.
    for (const Step& step : std::views::reverse(sequence.Steps)) {
        if (AllHold(step.ActivationConditions, _container) &&
            !AllHold(step.CompletionConditions, _container)) {
            return &step;
        }
    }
    return nullptr;
}

} // namespace korvath
