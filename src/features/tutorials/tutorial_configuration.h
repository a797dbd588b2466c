#pragma once

#include "ui/views/system/tutorial_popup.h"

#include <memory>
#include <string>
#include <vector>

namespace korvath {

class Container;

/// The kinds are in tutorial_conditions.cpp. A check has no effect on the game.
class ITutorialCondition {
public:
    virtual ~ITutorialCondition() = default;
    virtual bool Check(Container& container) const = 0;
};

/// The kinds are in tutorial_actions.cpp.
class ITutorialAction {
public:
    virtual ~ITutorialAction() = default;
    virtual void Execute(Container& container) const = 0;
};

using TutorialConditions = std::vector<std::shared_ptr<ITutorialCondition>>;
using TutorialActions = std::vector<std::shared_ptr<ITutorialAction>>;

/// True for an empty list.
bool AllHold(const TutorialConditions& conditions, Container& container);

enum class TutorialTargetObjectTag {
    None,
    HeroesButton,
    HeroLevelUpButton,
    SkillLevelUpButton,
    SkillSlot,
    HeroesScreen,
    SkillDetailsView,
    MainScreen,
    HeroSlot,
    HeroesScreenBackButton
};

/// The arrows of the menus.
struct MetaTutorialConfiguration {
    struct TutorialStep {
        TutorialConditions ActivationConditions;
        TutorialConditions CompletionConditions; ///< A step without any is never shown.
        TutorialTargetObjectTag HighlightObject = TutorialTargetObjectTag::None;
        TutorialArrowPosition ArrowPosition = TutorialArrowPosition::Top;
    };

    struct TutorialSequence {
        std::string Name;
        TutorialConditions ActivationConditions;
        TutorialConditions CompletionConditions;
        std::vector<TutorialStep> Steps;
    };

    std::vector<TutorialSequence> TutorialSequences;
};

/// The prompts of a fight.
struct SkillTutorialConfiguration {
    struct TutorialStep {
        std::string Name;
        TutorialConditions ActivationConditions; ///< The sequence fails when one stops holding.
        TutorialConditions CompletionConditions;
        TutorialActions ActivateActions;
        TutorialActions CompleteActions;
    };

    struct TutorialSequence {
        std::string Name;
        std::vector<TutorialStep> Steps;
        TutorialActions FailActions;
    };

    std::vector<TutorialSequence> TutorialSequences;
};

/// Finished sequences of both kinds are saved in one list, by name.
struct TutorialConfiguration {
    MetaTutorialConfiguration Meta;
    SkillTutorialConfiguration Skills;
};

} // namespace korvath
