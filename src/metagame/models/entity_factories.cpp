/*
 * Two caches keep one entry for each id, and Create looks there before it asks the configuration.
 * What they hand out is a light handle over shared state, so the cached handle and those given to
 * callers see the same level. The character cache also drives the skill cache: removing a
 * character removes its skills there. Nothing leaves either map except through Remove.
 */
#include "metagame/models/entity_factories.h"

#include "engine/injection/container.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/assert_utils.h"

#include <map>

namespace korvath {
namespace {

class SkillFactory final : public ISkillFactory {
public:
    explicit SkillFactory(ISkillConfiguration& skillConfiguration)
        : _configuration(skillConfiguration) {}

    Skill Create(const SkillId& skillId, int level) override {
        // The lookup comes before the configuration check, so an id that is already cached is
        // still served if the configuration stops knowing it. A skill cached at level 3 stays at 3
        // when asked for at 1, and goes to 5 when asked for at 5.
        if (const auto known = _allSkills.find(skillId); known != _allSkills.end()) {
            const Skill skill = known->second;
            skill.RaiseLevelTo(level);
            return skill;
        }
        if (!_configuration.IsExists(skillId)) {
            throw InvalidOperationError(
                fmt::format("The skill with id {} does not exists in game", skillId.ToString()));
        }
        const Skill skill(std::make_shared<SkillState>(SkillState{skillId, level}), _configuration);
        _allSkills.emplace(skillId, skill);
        return skill;
    }

    void Remove(const SkillId& skillId) override {
        AssertUtils::NotEmpty(skillId, "skillId");
        // An id that is not cached is ignored. Handles given out earlier keep their state alive,
        // but the next Create makes a separate one.
        _allSkills.erase(skillId);
    }

private:
    ISkillConfiguration& _configuration;
    std::map<SkillId, Skill> _allSkills;
};

class CharacterFactory final : public ICharacterFactory {
public:
    CharacterFactory(ICharacterConfiguration& characterConfiguration,
                     ISkillConfiguration& skillConfiguration, ISkillFactory& skillFactory)
        : _characterConfiguration(characterConfiguration), _skillConfiguration(skillConfiguration),
          _skillFactory(skillFactory) {}

    Character Create(const CharacterId& characterId, int level) override {
        if (const auto known = _allCharacters.find(characterId); known != _allCharacters.end()) {
            const Character character = known->second;
            character.RaiseLevelTo(level);
            return character;
        }
        if (!_characterConfiguration.IsExists(characterId)) {
            throw InvalidOperationError(fmt::format(
                "The character with id {} does not exists in game", characterId.ToString()));
        }
        const Character character(
            std::make_shared<CharacterState>(CharacterState{characterId, level, {}, {}}),
            _characterConfiguration, _skillConfiguration);
        _allCharacters.emplace(characterId, character);
        return character;
    }

    void Remove(const CharacterId& characterId) override {
        // extract takes the character out of the map but keeps it alive in the node, so its skills
        // can still be listed. For an unknown id the node is empty and no skill is touched.
        if (const auto removed = _allCharacters.extract(characterId)) {
            for (const Skill& skill : removed.mapped().Skills()) {
                _skillFactory.Remove(skill.Id());
            }
        }
    }

private:
    ICharacterConfiguration& _characterConfiguration;
    ISkillConfiguration& _skillConfiguration;
    ISkillFactory& _skillFactory;
    std::map<CharacterId, Character> _allCharacters;
};

} // namespace

void BindEntityFactories(Container& container) {
    container.Bind<ISkillFactory, SkillFactory>();
    container.Bind<ICharacterFactory, CharacterFactory>();
}

} // namespace korvath
