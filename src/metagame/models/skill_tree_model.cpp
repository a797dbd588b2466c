/*
 * Answers what a character may learn, from a graph of the skills the configuration shows for that
 * character. The graph is built on first use and kept by character id, while each question about
 * levels goes back to the character through GetSkill. Two rules are built on it: a skill is
 * unlocked when its direct parents are obtained, but can be obtained only when everything above it
 * is. ObtainSkill applies the stricter one before it changes anything.
 */
#include "metagame/models/skill_tree_model.h"

#include "engine/injection/container.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/dagraph.h"
#include "metagame/models/entity_factories.h"

#include <algorithm>
#include <map>
#include <set>

namespace korvath {
namespace {

/// The cached trees give only the shape. Levels are always read from the character, because a node
/// can outlive the loan of its skill.
class SkillTreeModel final : public ISkillTreeModel {
public:
    SkillTreeModel(ISkillFactory& skillFactory, ISkillConfiguration& skillConfiguration)
        : _factory(skillFactory), _configuration(skillConfiguration) {}

    // A skill that is not held comes from the factory, which refuses an id it has not cached and
    // the configuration does not know. Callers pass ids that are shown, or check first.
    Skill GetSkill(const Character& character, const SkillId& skillId) override {
        const std::optional<Skill> held = character.FindSkill(skillId);
        return held ? *held : _factory.CreateNotObtained(skillId);
    }

    std::vector<Skill> GetUnlockedSkills(const Character& character) override {
        if (!character.IsObtained()) {
            return {};
        }
        std::vector<Skill> skills =
            GetSkills(character, _configuration.GetAllSkills(character.Id()));
        // Root skills have no parents, so they always stay in the list of an obtained character.
        std::erase_if(skills,
                      [&](const Skill& skill) { return !AreParentsObtained(character, skill); });
        return skills;
    }

    bool CanObtainSkill(const Character& character, const SkillId& skillId) override {
        AssertUtils::NotEmpty(skillId, "skillId");
        if (!character.IsObtained() || !BelongsTo(character, skillId)) {
            return false;
        }
        // A hidden skill is sold to nobody, and one that is held is obtained already.
        if (!character.FindSkill(skillId) && !_configuration.IsExists(skillId)) {
            return false;
        }
        // By now the skill is either held or known to the configuration, so the factory does not
        // refuse its id.
        const Skill skill = GetSkill(character, skillId);
        // Parents alone would not do. Take A above B above C, where B is obtained and A was on a
        // loan that has ended: C is unlocked, yet it can't be obtained until A is obtained again.
        return !skill.IsObtained() && AreAncestorsObtained(character, skill);
    }

    void ObtainSkill(const Character& character, const SkillId& skillId) override {
        if (!CanObtainSkill(character, skillId)) {
            throw InvalidOperationError("Can't obtain skill now");
        }
        // Asking the factory gives the record that listeners may already hold, so they see the
        // level rise. It rises before the skill is added, so the character never receives it at
        // level 0.
        const Skill skill = _factory.CreateNotObtained(skillId);
        skill.LevelUp();
        character.AddSkill(skill);
    }

    std::vector<SkillSlot> GetRootSkills(const Character& character) override {
        std::vector<SkillSlot> slots;
        for (const Skill& root : BuildSkillTree(character).GetRootNodes()) {
            // The node supplies only the id. The skill in the slot is looked up again, since the
            // node may hold a record the character no longer has.
            slots.push_back({GetSkill(character, root.Id()), character.IsObtained()});
        }
        return slots;
    }

    std::vector<SkillSlot> GetChildSkills(const Character& character,
                                          const SkillId& skillId) override {
        if (!BelongsTo(character, skillId)) {
            return {};
        }
        std::vector<SkillSlot> slots;
        for (const Skill& child :
             BuildSkillTree(character).GetOutgoingNodes(GetSkill(character, skillId))) {
            // The flag looks at all parents of the child, not just at `skillId`. A child of both A
            // and B is listed among A's children, but stays closed until B is obtained too.
            slots.push_back(
                {GetSkill(character, child.Id()), AreParentsObtained(character, child)});
        }
        return slots;
    }

private:
    /// A skill that the configuration hides still belongs to its character.
    bool BelongsTo(const Character& character, const SkillId& skillId) const {
        return _configuration.Held().GetCharacter(skillId) == character.Id();
    }

    std::vector<Skill> GetSkills(const Character& character, const std::vector<SkillId>& ids) {
        std::vector<Skill> skills;
        for (const SkillId& id : ids) {
            skills.push_back(GetSkill(character, id));
        }
        return skills;
    }

    // The tree keeps the shape it had at the first call, for as long as the model lives. The
    // returned reference stays valid when other characters' trees are added, because a std::map
    // does not move its entries.
    const DAGraph<Skill>& BuildSkillTree(const Character& character) {
        const auto [entry, isNew] = _skillTreeCache.try_emplace(character.Id());
        DAGraph<Skill>& tree = entry->second;
        if (isNew) {
            const std::vector<SkillId> shown = _configuration.GetAllSkills(character.Id());
            for (const Skill& skill : GetSkills(character, shown)) {
                std::vector<SkillId> children;
                std::set<SkillId> passed;
                AddShownChildren(skill.Id(), shown, children, passed);
                // Every shown skill gets a node of its own, even one without children.
                tree.AddNode(skill, GetSkills(character, children));
            }
        }
        return tree;
    }

    /// A hidden skill is left out of the tree, and what it leads to hangs from what leads to it, so
    /// that hiding a skill for a while neither breaks the tree nor frees what lies below it.
    void AddShownChildren(const SkillId& skillId, const std::vector<SkillId>& shown,
                          std::vector<SkillId>& children, std::set<SkillId>& passed) const {
        // With A above H above B and H hidden, the walk from A finds H, goes through it and adds
        // B, so A becomes B's parent.
        for (const SkillId& child : _configuration.Held().GetChildSkills(skillId)) {
            if (std::ranges::find(shown, child) != shown.end()) {
                // A child can be reached both directly and through a hidden skill; it is listed
                // once.
                if (std::ranges::find(children, child) == children.end()) {
                    children.push_back(child);
                }
            } else if (passed.insert(child).second) {
                // `passed` keeps a hidden skill from being walked twice, which also ends the
                // recursion if hidden skills lead back to each other.
                AddShownChildren(child, shown, children, passed);
            }
        }
    }

    bool AreParentsObtained(const Character& character, const Skill& skill) {
        return std::ranges::all_of(
            BuildSkillTree(character).GetIncomingNodes(skill),
            [&](const Skill& parent) { return GetSkill(character, parent.Id()).IsObtained(); });
    }

    // Climbs until it meets a skill without parents, for which all_of over nothing is true. It
    // stops at the first parent that is not obtained, and relies on the graph having no cycles.
    bool AreAncestorsObtained(const Character& character, const Skill& skill) {
        return AreParentsObtained(character, skill) &&
               std::ranges::all_of(
                   BuildSkillTree(character).GetIncomingNodes(skill),
                   [&](const Skill& parent) { return AreAncestorsObtained(character, parent); });
    }

    ISkillFactory& _factory;
    ISkillConfiguration& _configuration;
    std::map<CharacterId, DAGraph<Skill>> _skillTreeCache;
};

} // namespace

void BindSkillTreeModel(Container& container) {
    container.Bind<ISkillTreeModel, SkillTreeModel>();
}

} // namespace korvath
