#pragma once

#include "engine/core/event.h"
#include "features/tutorials/tutorial_configuration.h"
#include "utility/state_machine/need_initialize.h"

#include <map>

namespace korvath {

class ITutorialService;

/// Whether the saved game lists the sequence as finished.
bool IsFinished(const ITutorialService& tutorials, const std::string& sequenceName);

/// The tutorial of the menus. Whenever something relevant changes, it saves the sequences that are
/// finished and works out which step to point at.
class TutorialController final : public INeedInitialize, public virtual Tracked {
public:
    using Step = MetaTutorialConfiguration::TutorialStep;

    /// Windows ask for it as they are built, so it takes its services only in Initialize.
    explicit TutorialController(Container& container) : _container(container) {}

    void Initialize() override;
    /// Does nothing before Initialize.
    void Update();

    void RegisterTutorialObject(TutorialTargetObjectTag tag, Handle<SceneObject> object) {
        _objects[tag] = object;
    }
    Handle<SceneObject> GetObjectByTag(TutorialTargetObjectTag tag) const;

    /// Null when there is none.
    const Step* CurrentStep() const { return _currentStep; }
    Event<const Step*> StepUpdate;

private:
    using Sequence = MetaTutorialConfiguration::TutorialSequence;

    const Sequence* FindActiveSequence() const;
    const Step* FindStep(const Sequence& sequence) const;

    Container& _container;
    Handle<ITutorialService> _tutorialService;
    std::map<TutorialTargetObjectTag, Handle<SceneObject>> _objects;
    const Step* _currentStep = nullptr;
    Subscriptions _subscriptions;
};

} // namespace korvath
