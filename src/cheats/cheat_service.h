#pragma once

#include "metagame/core/ids.h"

#include <memory>
#include <vector>

namespace korvath {

class IContent;
class IContentModel;
class IGameStateStorage;
class ISkillConfiguration;
class ISkillFactory;
struct CharacterState;

/// The debug options' changes to the saved game. Each is saved at once. The skills are those of the
/// selected hero.
class ICheatService {
public:
    virtual ~ICheatService() = default;

    virtual void ApplyContent(const IContent& content) = 0;
    virtual void ApplyContent(const std::vector<std::shared_ptr<IContent>>& contents) = 0;
    virtual void UnlockSkill(const SkillId& skillId) = 0;
    virtual void LockSkill(const SkillId& skillId) = 0;
    virtual void UnlockAllSkills() = 0;
    virtual void LockAllSkills() = 0;
};

class CheatService final : public ICheatService {
public:
    CheatService(IGameStateStorage& storage, IContentModel& contentModel,
                 ISkillFactory& skillFactory, ISkillConfiguration& skillConfiguration)
        : _storage(storage), _contentModel(contentModel), _skillFactory(skillFactory),
          _skillConfiguration(skillConfiguration) {}

    void ApplyContent(const IContent& content) override;
    void ApplyContent(const std::vector<std::shared_ptr<IContent>>& contents) override;
    void UnlockSkill(const SkillId& skillId) override;
    void LockSkill(const SkillId& skillId) override;
    void UnlockAllSkills() override;
    void LockAllSkills() override;

private:
    /// Throws for a hero who is only lent.
    CharacterState& SelectedCharacter() const;

    IGameStateStorage& _storage;
    IContentModel& _contentModel;
    ISkillFactory& _skillFactory;
    ISkillConfiguration& _skillConfiguration;
};

} // namespace korvath
