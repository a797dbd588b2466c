/*
 * Drives the skill tutorial as a small state machine that a polling routine advances. _running is
 * null while no sequence plays; otherwise it and _currentStepIndex give the current step.
 * Conditions are checked against the container at each pass, and actions run when a step is
 * entered or completed and when a sequence fails.
 */
#include "features/tutorials/skill_tutorial_controller.h"

#include "engine/core/log.h"
#include "features/tutorials/tutorial_controller.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/services/game_service.h"
#include "utility/configuration/config_provider_service.h"

#include <algorithm>

namespace korvath {

// _sequences refers into the loaded configuration, and _running points into it, so the
// configuration must outlive this controller.
SkillTutorialController::SkillTutorialController(ITutorialService& tutorialService,
                                                 IConfigProviderService& configs,
                                                 IGameFeaturesConfiguration& features,
                                                 Container& container)
    : _tutorialService(tutorialService), _features(features), _container(container),
      _sequences(configs.Require<TutorialConfiguration>().Skills.TutorialSequences) {}

void SkillTutorialController::StartIfUnfinished() {
    const auto isFinished = [this](const Sequence& each) {
        return IsFinished(_tutorialService, each.Name);
    };
    // all_of is true for an empty list, so nothing starts when no sequences are configured.
    if (_features.IsSkillTutorialEnabled() && !std::ranges::all_of(_sequences, isFinished)) {
        Start();
    }
}

void SkillTutorialController::Stop() {
    // Polling ends first, so no later pass can begin a sequence again. Fail does nothing when none
    // is running.
    _polling.Stop();
    Fail();
}

Routine SkillTutorialController::Poll() {
    while (true) {
        if (!_running) {
            TryRunASequence();
        }
        // Not an else: a sequence begun in this pass is also advanced in it.
        if (_running) {
            AdvanceRunningSequence();
        }
        co_await RealSeconds(0.5f);
    }
}

void SkillTutorialController::TryRunASequence() {
    // The first match in configured order wins. Each sequence needs at least one step, as front()
    // is read unchecked.
    for (const Sequence& sequence : _sequences) {
        if (!IsFinished(_tutorialService, sequence.Name) &&
            AllHold(sequence.Steps.front().ActivationConditions, _container)) {
            _running = &sequence;
            EnterStep(0, "Run new tutorial sequence: ");
            return;
        }
    }
}

void SkillTutorialController::AdvanceRunningSequence() {
    const Step& step = CurrentStep();
    // Completion is checked first, so a step that is done counts even if its activation conditions
    // no longer hold.
    if (!AllHold(step.CompletionConditions, _container)) {
        if (!AllHold(step.ActivationConditions, _container)) {
            Fail();
        }
        return;
    }
    Log::Info("Complete tutorial step: {}", Place());
    Execute(step.CompleteActions);
    if (&step == &_running->Steps.back()) {
        Log::Info("Complete tutorial sequence: {}", Place());
        _tutorialService.CompleteSequence(std::exchange(_running, nullptr)->Name);
    } else if (AllHold(_running->Steps[_currentStepIndex + 1].ActivationConditions, _container)) {
        EnterStep(_currentStepIndex + 1, "Go to next tutorial step: ");
    } else {
        Log::Error("Can't move to next tutorial step. Fail tutorial sequence: {}", Place());
        Fail();
    }
}

void SkillTutorialController::EnterStep(std::size_t index, std::string_view logPrefix) {
    _currentStepIndex = index;
    Log::Info("{}{}", logPrefix, Place());
    Execute(CurrentStep().ActivateActions);
}

void SkillTutorialController::Fail() {
    if (_running) {
        Log::Info("Fail tutorial sequence: {}", Place());
        // Cleared before the actions run, but after the log line, since Place() reads _running.
        Execute(std::exchange(_running, nullptr)->FailActions);
    }
}

void SkillTutorialController::Execute(const TutorialActions& actions) const {
    for (const std::shared_ptr<ITutorialAction>& action : actions) {
        action->Execute(_container);
    }
}

} // namespace korvath
