/*
 * Gives players content and opens their chests. Content is handled in two passes, a check that
 * changes nothing and then the giving, and the list overloads check the whole list before the
 * first item is given. Opening a chest only draws its items and takes the chest; the drawn items
 * are returned, not applied. Inventory changes go through the resource model, while characters and
 * skills come from factories and are added to the player's character set.
 */
#include "metagame/models/content_model.h"

#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/configuration_exception.h"
#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/contracts/metagame_signals.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/random_service.h"
#include "metagame/entities/content_pack.h"
#include "metagame/models/entity_factories.h"
#include "metagame/models/resource_model.h"

namespace korvath {
namespace {

/// The factories remember every level they are asked for, so nothing is created here until it is
/// certain to be given.
class ContentModel final : public IContentModel {
public:
    ContentModel(IResourceModel& resourceModel, ICharacterFactory& characterFactory,
                 ISkillFactory& skillFactory, ISkillSignalObserver& skillSignals,
                 ICharacterSignalObserver& characterSignals,
                 ICharacterConfiguration& characterConfiguration,
                 ISkillConfiguration& skillConfiguration)
        : _resourceModel(resourceModel), _characterFactory(characterFactory),
          _skillFactory(skillFactory), _skillSignals(skillSignals),
          _characterSignals(characterSignals), _characterConfiguration(characterConfiguration),
          _skillConfiguration(skillConfiguration) {}

    void ApplyContent(metagame::Game game, const IContent& content) override {
        // Runs before any branch below, so content that is refused has not yet reached a factory
        // or the player's state.
        RequireApplicable(game, content);
        const CharacterSet characters(game.State().CharacterSet, _characterConfiguration,
                                      _skillConfiguration);
        if (const auto* resource = dynamic_cast<const ResourceContent*>(&content)) {
            _resourceModel.AddResource(game.Inventory(), resource->Resource());
        } else if (const auto* skill = dynamic_cast<const SkillContent*>(&content)) {
            // A skill for a character the player does not hold passes the check but changes
            // nothing; see GiveSkill.
            GiveSkill(characters, *skill);
        } else if (const auto* lentSkill = dynamic_cast<const TemporarySkillContent*>(&content)) {
            LendSkill(characters, *lentSkill);
        } else if (const auto* character = dynamic_cast<const CharacterContent*>(&content)) {
            GiveCharacter(characters, *character);
        } else if (const auto* lentCharacter =
                       dynamic_cast<const TemporaryCharacterContent*>(&content)) {
            LendCharacter(characters, *lentCharacter);
        } else if (dynamic_cast<const NoAdsContent*>(&content)) {
            game.State().IsNoAdsPurchased = true;
        } else {
            // Reached only when RequireApplicable accepts a kind that has no branch here, so a new
            // kind of content needs a branch in both methods.
            throw Unsupported(content);
        }
    }

    // Makes the look-ups that could fail later, without creating or giving anything. Errors come
    // out as exceptions, which CanApply turns into an answer.
    void RequireApplicable(metagame::Game game, const IContent& content) const override {
        if (const auto* skill = dynamic_cast<const SkillContent*>(&content)) {
            RequireKnown(skill->SkillId());
        } else if (const auto* lentSkill = dynamic_cast<const TemporarySkillContent*>(&content)) {
            RequireKnown(lentSkill->SkillId());
        } else if (const auto* character = dynamic_cast<const CharacterContent*>(&content)) {
            RequireOffered(character->CharacterId());
        } else if (const auto* lentCharacter =
                       dynamic_cast<const TemporaryCharacterContent*>(&content)) {
            // One that is held already is not lent again, so it is not looked up either.
            const CharacterSet characters(game.State().CharacterSet, _characterConfiguration,
                                          _skillConfiguration);
            if (!characters.HasCharacter(lentCharacter->CharacterId())) {
                RequireOffered(lentCharacter->CharacterId());
            }
        } else if (!dynamic_cast<const ResourceContent*>(&content) &&
                   !dynamic_cast<const NoAdsContent*>(&content)) {
            // Resources and the removal of ads need no look-up, so they pass on their type alone.
            throw Unsupported(content);
        }
    }

private:
    static std::logic_error Unsupported(const IContent& content) {
        // A plain std::logic_error, which CanApply does not catch: an unknown kind is a
        // programming mistake, not content that is unavailable.
        return std::logic_error(
            fmt::format("The content type {} is not supported", ReadableName(typeid(content))));
    }

    /// Finding its owner is the only look-up that can fail when a skill is given, and it fails for
    /// a hidden skill too, held or not.
    void RequireKnown(const SkillId& skillId) const {
        // The owner itself is not needed here; the call is made for the exception it throws.
        static_cast<void>(_skillConfiguration.GetCharacter(skillId));
    }

    /// The factory would hand out again a character it made before the configuration hid it, but
    /// content gives only what the configuration offers.
    void RequireOffered(const CharacterId& characterId) const {
        if (!_characterConfiguration.IsExists(characterId)) {
            throw InvalidOperationError(fmt::format(
                "The character with id {} does not exists in game", characterId.ToString()));
        }
    }

    std::optional<Character> OwnerOf(const CharacterSet& characters, const SkillId& skillId) const {
        // Empty when the player does not hold the owning character. An unknown skill throws
        // instead, from the inner call.
        return characters.FindCharacter(_skillConfiguration.GetCharacter(skillId));
    }

    void GiveSkill(const CharacterSet& characters, const SkillContent& content) {
        // The factory is called inside the test, so a skill whose owner is not held is never
        // created and fires no signal.
        if (const std::optional<Character> owner = OwnerOf(characters, content.SkillId())) {
            owner->AddSkill(_skillFactory.Create(content.SkillId(), content.Level()));
            // Fired after the skill is added, so listeners that look at the character find it
            // there.
            _skillSignals.Fire({{content.SkillId(), content.Level()}});
        }
    }

    void LendSkill(const CharacterSet& characters, const TemporarySkillContent& content) {
        const std::optional<Character> owner = OwnerOf(characters, content.SkillId());
        // A skill the owner has already is left alone, so lending cannot replace it. Unlike
        // GiveSkill, lending fires no signal.
        if (owner && !owner->HasSkill(content.SkillId())) {
            owner->AddTemporarySkill(_skillFactory.Create(content.SkillId(), content.Level()));
        }
    }

    void GiveCharacter(const CharacterSet& characters, const CharacterContent& content) {
        const Character character =
            _characterFactory.Create(content.CharacterId(), content.Level());
        // Added before the signal, which then reports the level read from the character itself
        // rather than the one named in the content.
        characters.AddCharacter(character);
        _characterSignals.Fire({{character.Id(), character.Level().Value()}});
    }

    void LendCharacter(const CharacterSet& characters, const TemporaryCharacterContent& content) {
        // Tested before the factory is called, so a character that is held already is neither
        // created again nor given the lent level.
        if (!characters.HasCharacter(content.CharacterId())) {
            characters.AddTemporaryCharacter(
                _characterFactory.Create(content.CharacterId(), content.Level()));
        }
    }

    IResourceModel& _resourceModel;
    ICharacterFactory& _characterFactory;
    ISkillFactory& _skillFactory;
    ISkillSignalObserver& _skillSignals;
    ICharacterSignalObserver& _characterSignals;
    ICharacterConfiguration& _characterConfiguration;
    ISkillConfiguration& _skillConfiguration;
};

// Turns one held chest into a list of drawn items. The chest leaves the inventory last, so a
// failure on the way there leaves it with the player.
class ChestModel final : public IChestModel {
public:
    ChestModel(IResourceModel& resourceModel, IChestConfiguration& chestConfiguration,
               IContentPackConfiguration& packConfiguration, IRandomService& random)
        : _resourceModel(resourceModel), _chestConfiguration(chestConfiguration),
          _packConfiguration(packConfiguration), _random(random) {}

    bool CanOpen(Inventory inventory, const ChestId& chestId) const override {
        // Asks for exactly one chest, the same amount that Open takes.
        return _resourceModel.CanTakeResource(inventory, ChestSet(chestId, 1));
    }

    ChestDropResult Open(Inventory inventory, const ChestId& chestId,
                         const DropCheck& check) override {
        // Tested before the draw, so a player without the chest uses up no random rolls.
        if (!CanOpen(inventory, chestId)) {
            throw InvalidOperationError("Can't open chest now");
        }
        const ContentPack pack(_chestConfiguration.GetContentPack(chestId), _packConfiguration,
                               _random);
        ChestDropResult result(chestId, {});
        for (const ContentItem& item : pack.DropContent()) {
            // Each dropped item gets an identifier of its own, so two equal items in one chest can
            // still be told apart.
            result.DropItems.push_back({Random::Shared().Guid(), item});
        }
        // The caller's chance to refuse the drop by throwing, for example when an item cannot be
        // applied. The chest has not been taken yet, and an empty check is skipped.
        if (check) {
            check(result);
        }
        // Nothing that can refuse the drop may move below this line, or the chest would be lost
        // without its items.
        _resourceModel.TakeResource(inventory, ChestSet(chestId, 1));
        return result;
    }

private:
    IResourceModel& _resourceModel;
    IChestConfiguration& _chestConfiguration;
    IContentPackConfiguration& _packConfiguration;
    IRandomService& _random;
};

} // namespace

void IContentModel::ApplyContent(metagame::Game game,
                                 const std::vector<std::shared_ptr<IContent>>& contents) {
    // With three items of which the last is not applicable, this throws before the first is given.
    // Each item is checked once more when its turn comes, against the state the earlier ones have
    // left.
    RequireApplicable(game, contents);
    for (const std::shared_ptr<IContent>& content : contents) {
        ApplyContent(game, *content);
    }
}

void IContentModel::ApplyContent(metagame::Game game, const std::vector<ContentItem>& items) {
    RequireApplicable(game, items);
    for (const ContentItem& item : items) {
        ApplyContent(game, *item.Content);
    }
}

void IContentModel::RequireApplicable(
    metagame::Game game, const std::vector<std::shared_ptr<IContent>>& contents) const {
    for (const std::shared_ptr<IContent>& content : contents) {
        // Comes before the dereference below, and so before any item of the list is given.
        AssertUtils::NotNull(content, "content");
        RequireApplicable(game, *content);
    }
}

// Answers false for content the configuration lacks or does not offer. Other exceptions, such as
// the one for an unsupported kind, pass through to the caller.
bool IContentModel::CanApply(metagame::Game game, const std::vector<ContentItem>& items) const {
    try {
        RequireApplicable(game, items);
    } catch (const ConfigurationException&) {
        return false;
    } catch (const InvalidOperationError&) {
        return false;
    }
    return true;
}

// Stops at the first item that fails. Each item is judged against the present state, not as if
// those before it had been given.
void IContentModel::RequireApplicable(metagame::Game game,
                                      const std::vector<ContentItem>& items) const {
    for (const ContentItem& item : items) {
        RequireApplicable(game, *item.Content);
    }
}

// Both classes are local to this source file, so they are bound here and the rest of the program
// gets them through their interfaces.
void BindContentModels(Container& container) {
    container.Bind<IContentModel, ContentModel>();
    container.Bind<IChestModel, ChestModel>();
}

} // namespace korvath
