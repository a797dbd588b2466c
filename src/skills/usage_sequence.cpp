/*
 * Builds ordered lists of skills: for a family, its random groups followed by its fixed skills;
 * for an active skill, those that may follow or interrupt it. Each group keeps its shuffled order
 * between calls, and SkillExecuted moves that order on when one of the group's skills was used.
 * Validate checks the rules against the families, so that GetSequence finds an entry for each
 * skill they lead to.
 */
#include "skills/usage_sequence.h"

#include "engine/reflection/describe.h"
#include "utility/random/random_utility.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvath {
namespace {

// The first rule for the name wins. No rule gives an empty list, the same answer as a rule that
// names no skills.
SkillModels SkillsAfter(const std::vector<SkillSequenceRule>& rules, std::string_view skillName) {
    const auto rule = std::ranges::find_if(
        rules, [&](const SkillSequenceRule& each) { return each.skill->SkillName() == skillName; });
    return rule != rules.end() ? rule->nextAvailableSkills : SkillModels();
}

} // namespace

// Shuffles on first use only. The returned reference shows the group's live order, which a later
// MoveForward changes.
const SkillModels& RandomSkillsSequence::Sequence() {
    if (_skills.empty()) {
        Shuffle();
    }
    return _skills;
}

void RandomSkillsSequence::Shuffle() {
    // Works on a copy, so the configured `sequence` keeps its own order.
    _skills = sequence;
    ListUtility::Shuffle(_skills);
}

void RandomSkillsSequence::MoveForward() {
    if (_skills.empty()) {
        // A skill can be executed before anyone asked for the order. The group then starts from
        // the configured order and, no longer being empty, is not shuffled by Sequence later.
        _skills = sequence;
    }
    ListUtility::MoveForward(_skills, 1);
}

SkillModels SkillUsageSequence::Sequence() {
    SkillModels order;
    // Taken by reference because Sequence stores the shuffle in the group; with a copy, the order
    // would be drawn anew on each call.
    for (RandomSkillsSequence& group : randomSequence) {
        std::ranges::copy(group.Sequence(), std::back_inserter(order));
    }
    order.insert(order.end(), sequence.begin(), sequence.end());
    return order;
}

void SkillUsageSequence::SkillExecuted(const ActiveSkillModel& model) {
    for (RandomSkillsSequence& group : randomSequence) {
        // Compares addresses, not names, and looks in the configured list because `_skills` may
        // still be empty. Only the first group that holds the model moves on; a skill from the
        // fixed list alone changes nothing.
        if (std::ranges::any_of(group.sequence,
                                [&](const auto& member) { return member.Get() == &model; })) {
            group.MoveForward();
            return;
        }
    }
}

// Returns null for an unknown family. The pointer leads into the vector, so it must not be kept
// across changes to that list.
SkillUsageSequence* ActiveSkillsUsageSequence::GetSequence(std::string_view familyName) {
    const auto found = std::ranges::find(skillsExecutionOrderByFamily, familyName,
                                         &SkillUsageSequence::skillFamily);
    return found != skillsExecutionOrderByFamily.end() ? &*found : nullptr;
}

SkillModels
ActiveSkillsUsageSequence::GetAvailableSkillsForSequence(std::string_view activeSkillName) const {
    return SkillsAfter(skillRunsAsSequence, activeSkillName);
}

SkillModels ActiveSkillsUsageSequence::GetAvailableSkillsForInterruption(
    std::string_view activeSkillName) const {
    return SkillsAfter(skillInterruptors, activeSkillName);
}

// Throws at the first rule that breaks a condition. Only the skills a rule leads to need a family
// with a sequence; the rule's own skill is not checked for one.
void ActiveSkillsUsageSequence::Validate() {
    const auto requireSequence = [this](const ActiveSkillModel& skill) {
        if (GetSequence(skill.skillFamily) == nullptr) {
            throw std::invalid_argument(fmt::format("The family '{}' of {} has no usage sequence",
                                                    skill.skillFamily, skill.SkillName()));
        }
    };
    for (const SkillSequenceRule& rule : skillRunsAsSequence) {
        for (const AssetRef<ActiveSkillModel>& next : rule.nextAvailableSkills) {
            // It would restart inside its own completion, whose clean-up would then stop it.
            if (next->SkillName() == rule.skill->SkillName()) {
                throw std::invalid_argument(
                    fmt::format("{} cannot be its own follow-up", next->SkillName()));
            }
            requireSequence(*next);
        }
    }
    // A skill may interrupt itself, so the check against its own name is not repeated here.
    for (const SkillSequenceRule& rule : skillInterruptors) {
        for (const AssetRef<ActiveSkillModel>& next : rule.nextAvailableSkills) {
            requireSequence(*next);
        }
    }
}

// Only the configured list is described; `_skills` is working state, rebuilt from it when empty.
KORVATH_DESCRIBE(RandomSkillsSequence) {
    type.Field("sequence", &Self::sequence);
}

KORVATH_DESCRIBE(SkillUsageSequence) {
    type.Field("skillFamily", &Self::skillFamily)
        .Field("randomSequence", &Self::randomSequence)
        .Field("sequence", &Self::sequence);
}

KORVATH_DESCRIBE(SkillSequenceRule) {
    type.Field("skill", &Self::skill).Field("nextAvailableSkills", &Self::nextAvailableSkills);
}

KORVATH_DESCRIBE(ActiveSkillsUsageSequence) {
    type.Field("skillsExecutionOrderByFamily", &Self::skillsExecutionOrderByFamily)
        .Field("skillRunsAsSequence", &Self::skillRunsAsSequence)
        .Field("skillInterruptors", &Self::skillInterruptors)
        .Validate(&Self::Validate);
}

} // namespace korvath
