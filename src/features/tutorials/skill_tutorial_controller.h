#pragma once

#include "features/contracts/skill_tutorial_launcher.h"
#include "features/tutorials/tutorial_configuration.h"
#include "utility/routines/coroutine_container.h"

namespace korvath {

class IConfigProviderService;
class IGameFeaturesConfiguration;
class ITutorialService;

class ISkillTutorialController : public virtual Tracked, public ISkillTutorialLauncher {
public:
    virtual void Start() = 0;
};

/// The tutorial of a fight. It runs one sequence at a time, looking twice a second. One that is
/// finished never returns; one that fails may begin again.
class SkillTutorialController final : public ISkillTutorialController {
public:
    SkillTutorialController(ITutorialService& tutorialService, IConfigProviderService& configs,
                            IGameFeaturesConfiguration& features, Container& container);

    void StartIfUnfinished() override;
    void Start() override { _polling.Start(Poll()); }
    void Stop() override;

private:
    using Sequence = SkillTutorialConfiguration::TutorialSequence;
    using Step = SkillTutorialConfiguration::TutorialStep;

    Routine Poll();
    void TryRunASequence();
    void AdvanceRunningSequence();
    void EnterStep(std::size_t index, std::string_view logPrefix);
    void Fail();
    void Execute(const TutorialActions& actions) const;
    const Step& CurrentStep() const { return _running->Steps[_currentStepIndex]; }
    /// "sequence:step", for the log.
    std::string Place() const { return _running->Name + ":" + CurrentStep().Name; }

    ITutorialService& _tutorialService;
    IGameFeaturesConfiguration& _features;
    Container& _container;
    const std::vector<Sequence>& _sequences;
    const Sequence* _running = nullptr;
    std::size_t _currentStepIndex = 0;
    CoroutineContainer _polling;
};

} // namespace korvath
