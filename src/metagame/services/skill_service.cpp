/*
 * Lets a character obtain skills for a price, lends temporary skills and answers queries about the
 * skill tree. The tree model holds the rules on order and parents, and this service adds the
 * payment, the save and the signal. Callers pass ids, which are resolved to the stored character
 * on each call. Permanent and temporary skills take separate paths: Obtain pays and goes through
 * the tree, while ObtainTemporary applies content that RemoveAllTemporary later takes away.
 */
#include "metagame/services/skill_service.h"

#include "engine/injection/container.h"
#include "metagame/contracts/metagame_signals.h"
#include "metagame/core/assert_utils.h"
#include "metagame/models/content_model.h"
#include "metagame/models/entity_factories.h"
#include "metagame/models/resource_model.h"
#include "metagame/models/skill_tree_model.h"
#include "metagame/services/character_service.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

class SkillService final : public ISkillService {
public:
    SkillService(IGameStateStorage& storage, ICharacterProvider& characters, ISkillTreeModel& trees,
                 IPriceModel& priceModel, IContentModel& contentModel,
                 ISkillSignalObserver& signals, ISkillFactory& factory)
        : _storage(storage), _characters(characters), _trees(trees), _priceModel(priceModel),
          _contentModel(contentModel), _signals(signals), _factory(factory) {}

    bool IsObtained(const CharacterId& characterId, const SkillId& skillId) const override {
        return GetSkill(characterId, skillId).IsObtained();
    }

    // Both the parents and the price must allow it. A screen that needs to tell the two reasons
    // apart can ask HasObtainedParentSkills alone.
    bool CanObtain(const CharacterId& characterId, const SkillId& skillId) const override {
        return HasObtainedParentSkills(characterId, skillId) &&
               _priceModel.CanPayPrice(Wallet(), GetSkill(characterId, skillId).LevelUpPrice());
    }

    bool HasObtainedParentSkills(const CharacterId& characterId,
                                 const SkillId& skillId) const override {
        return _trees.CanObtainSkill(_characters.Get(characterId), skillId);
    }

    void Obtain(const CharacterId& characterId, const SkillId& skillId) override {
        const Skill skill = GetSkill(characterId, skillId);
        // Checked before the payment, so a skill whose parents are missing costs nothing.
        if (!HasObtainedParentSkills(characterId, skillId)) {
            throw InvalidOperationError("Can't obtain skill now");
        }
        // Paid before the skill is given: if the payment throws, the tree has not been touched and
        // nothing is saved. The price also has to be read before ObtainSkill, since it belongs to
        // the step being bought.
        _priceModel.PayPrice(Wallet(), skill.LevelUpPrice());
        _trees.ObtainSkill(_characters.Get(characterId), skillId);
        _storage.Save();
        // Fired after the save, so listeners hear only of a skill that has already been stored.
        _signals.Fire({{skill.Id(), skill.Level().Value()}});
    }

    // Lends the skill at level 1 without a price or a check of its parents. The caller names no
    // character; the content model settles where the skill goes.
    void ObtainTemporary(const SkillId& skillId) override {
        _contentModel.ApplyContent(metagame::Game(_storage.Get()),
                                   TemporarySkillContent(skillId, 1));
        _storage.Save();
    }

    // Goes through the obtained characters only. Each temporary skill is removed in two places,
    // from its character and from the factory, and the two steps have to stay together.
    void RemoveAllTemporary() override {
        for (const Character& character : _characters.GetObtained()) {
            for (const Skill& skill : character.TemporarySkills()) {
                character.RemoveTemporarySkill(skill.Id());
                _factory.Remove(skill.Id());
            }
        }
        // One save after the loops covers all the removals; it also runs when there was nothing to
        // remove.
        _storage.Save();
    }

    std::vector<Skill> GetObtainedSkills(const CharacterId& characterId) const override {
        return _characters.Get(characterId).Skills();
    }

    std::vector<Skill> GetUnlockedSkills(const CharacterId& characterId) const override {
        return _trees.GetUnlockedSkills(_characters.Get(characterId));
    }

    std::vector<SkillSlot> GetRootSkills(const CharacterId& characterId) const override {
        return _trees.GetRootSkills(_characters.Get(characterId));
    }

    std::vector<SkillSlot> GetChildSkills(const CharacterId& characterId,
                                          const SkillId& skillId) const override {
        return _trees.GetChildSkills(_characters.Get(characterId), skillId);
    }

private:
    // Looks the skill up through the tree and not among the character's obtained skills, so
    // IsObtained and CanObtain can ask about one that the character doesn't have yet.
    Skill GetSkill(const CharacterId& characterId, const SkillId& skillId) const {
        return _trees.GetSkill(_characters.Get(characterId), skillId);
    }
    // Wraps the stored inventory itself, so a payment made through it is kept by the next save.
    Inventory Wallet() const { return Inventory(_storage.Get().Inventory); }

    IGameStateStorage& _storage;
    ICharacterProvider& _characters;
    ISkillTreeModel& _trees;
    IPriceModel& _priceModel;
    IContentModel& _contentModel;
    ISkillSignalObserver& _signals;
    ISkillFactory& _factory;
};

} // namespace

void BindSkillService(Container& container) {
    container.Bind<ISkillService, SkillService>();
}

} // namespace korvath
