/*
 * Describes the tutorial configuration to the reflection system by field name and evaluates
 * condition lists. The menu controller runs those lists through AllHold to decide which sequences
 * are finished and which step is current.
 */
#include "features/tutorials/tutorial_configuration.h"

#include "engine/reflection/describe.h"

#include <algorithm>
#include <set>

namespace korvath {

// Stops at the first condition that fails, so the later ones are not checked. Entries are
// dereferenced as they are, so a list must hold no null pointers.
bool AllHold(const TutorialConditions& conditions, Container& container) {
    return std::ranges::all_of(conditions,
                               [&](const auto& condition) { return condition->Check(container); });
}

KORVATH_ENUM(TutorialTargetObjectTag, None, HeroesButton, HeroLevelUpButton, SkillLevelUpButton,
             SkillSlot, HeroesScreen, SkillDetailsView, MainScreen, HeroSlot,
             HeroesScreenBackButton);

// Both configurations nest a type called TutorialStep, so each is described under an explicit name
// that keeps the two apart.
KORVATH_DESCRIBE_AS(MetaTutorialConfiguration::TutorialStep, "MetaTutorialStep") {
    type.Field("ActivationConditions", &Self::ActivationConditions)
        .Field("CompletionConditions", &Self::CompletionConditions)
        .Field("HighlightObject", &Self::HighlightObject)
        .Field("ArrowPosition", &Self::ArrowPosition);
}

KORVATH_DESCRIBE_AS(MetaTutorialConfiguration::TutorialSequence, "MetaTutorialSequence") {
    type.Field("Name", &Self::Name)
        .Field("ActivationConditions", &Self::ActivationConditions)
        .Field("CompletionConditions", &Self::CompletionConditions)
        .Field("Steps", &Self::Steps);
}

KORVATH_DESCRIBE(MetaTutorialConfiguration) {
    type.Field("TutorialSequences", &Self::TutorialSequences);
}

KORVATH_DESCRIBE_AS(SkillTutorialConfiguration::TutorialStep, "SkillTutorialStep") {
    type.Field("Name", &Self::Name)
        .Field("ActivationConditions", &Self::ActivationConditions)
        .Field("CompletionConditions", &Self::CompletionConditions)
        .Field("ActivateActions", &Self::ActivateActions)
        .Field("CompleteActions", &Self::CompleteActions);
}

KORVATH_DESCRIBE_AS(SkillTutorialConfiguration::TutorialSequence, "SkillTutorialSequence") {
    type.Field("Name", &Self::Name)
        .Field("Steps", &Self::Steps)
        .Field("FailActions", &Self::FailActions)
        .Validate([](Self& self) {
            // Only skill sequences are refused when empty. A menu sequence without steps is
            // accepted, and FindStep then returns null for it.
            if (self.Steps.empty()) {
                throw std::invalid_argument("a sequence needs at least one step");
            }
        });
}

KORVATH_DESCRIBE(SkillTutorialConfiguration) {
    type.Field("TutorialSequences", &Self::TutorialSequences);
}

KORVATH_DESCRIBE(TutorialConfiguration) {
    type.Field("Meta", &Self::Meta).Field("Skills", &Self::Skills);
}

} // namespace korvath
