/*
 * Picks the character to promote at certain campaign levels, remembers which one was shown, and
 * can lend it for a try. A level is first tested against the configured start and step, then
 * looked up in the saved show log, and only then is the character predicted by simulating the
 * levels in between. The public queries go through this one path, so they agree on the character
 * for a level. The prediction runs on copies, and only ShowOffer and TryOffer change and save the
 * state.
 */
#include "metagame/services/promo_characters_service.h"

#include "engine/injection/container.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/core/assert_utils.h"
#include "metagame/models/content_model.h"
#include "metagame/models/resource_model.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/daily_rewards_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

class PromoCharactersService final : public IPromoCharactersService {
public:
    PromoCharactersService(IGameStateStorage& storage, ICampaignProgressProvider& progressProvider,
                           IOfferService& offers, IPremiumSubscriptionProvider& premiumProvider,
                           IPromoCharactersConfiguration& configuration, IPriceModel& priceModel,
                           IContentModel& contentModel)
        : _storage(storage), _progressProvider(progressProvider), _offers(offers),
          _premiumProvider(premiumProvider), _configuration(configuration), _priceModel(priceModel),
          _contentModel(contentModel) {}

    bool HasOffer(int campaignLevel) const override {
        const CharacterId character = TryGetOfferCharacter(campaignLevel);
        // The empty id is ruled out first, because the configuration is asked for an offer by
        // character.
        return !character.IsEmpty() && _offers.CanGive(_configuration.GetOfferId(character));
    }

    OfferId GetOffer(int campaignLevel) const override {
        return _configuration.GetOfferId(
            RequireCharacter(campaignLevel, "get promo character offer"));
    }

    void ShowOffer(int campaignLevel) override {
        const CharacterId character = RequireCharacter(campaignLevel, "show promo character offer");
        // The first showing decides. A level already in the log keeps its entry, so showing it
        // again adds no duplicate.
        if (ShownAt(campaignLevel).IsEmpty()) {
            ShowLog().emplace_back(campaignLevel, character);
        }
        _storage.Save();
    }

    CharacterId GetOfferCharacter(int campaignLevel) const override {
        return RequireCharacter(campaignLevel, "get character from promo offer");
    }

    bool IsOfferCharacterHidden(int campaignLevel) const override {
        return _configuration.IsOfferCharacterHidden(GetOfferCharacter(campaignLevel));
    }

    bool CanTryOffer() const override { return HasOffer(CurrentLevel()); }

    void TryOffer() override {
        // The content is fetched once, so the character and the skills lent below come from the
        // same roll.
        const std::vector<ContentItem> items = _offers.GetContent(GetOffer(CurrentLevel()));
        // What could not be sold is not lent either, even to one who holds it.
        _contentModel.RequireApplicable(metagame::Game(_storage.Get()), items);
        // The accessor itself serves as the predicate: it returns a pointer, which is null for any
        // other kind of content. The first character found is the one lent.
        const auto heroItem =
            std::ranges::find_if(items, &ContentItem::ContentAs<CharacterContent>);
        if (heroItem == items.end()) {
            throw InvalidOperationError("Sequence contains no matching element");
        }
        const CharacterContent& hero = *heroItem->ContentAs<CharacterContent>();
        // The permanent items are turned into temporary ones with the same ids and levels.
        // Anything in the pack that is neither the first character nor a skill is left out of the
        // loan.
        std::vector<std::shared_ptr<IContent>> loans{
            std::make_shared<TemporaryCharacterContent>(hero.CharacterId(), hero.Level())};
        for (const ContentItem& item : items) {
            if (const auto* skill = item.ContentAs<SkillContent>()) {
                loans.push_back(
                    std::make_shared<TemporarySkillContent>(skill->SkillId(), skill->Level()));
            }
        }
        // Lent whole or not at all.
        _contentModel.ApplyContent(metagame::Game(_storage.Get()), loans);
        _storage.Save();
    }

private:
    using LogEntry = std::pair<int, CharacterId>;

    int CurrentLevel() const { return _progressProvider.Get().CurrentLevel(); }
    // Returned by reference because ShowOffer appends to the saved log through it.
    std::vector<LogEntry>& ShowLog() const { return _storage.Get().PromoCharacters.ShowLog; }

    // Gives an empty id when the level has not been shown, which callers use as the sign that no
    // entry exists.
    CharacterId ShownAt(int campaignLevel) const {
        const auto found = std::ranges::find(ShowLog(), campaignLevel, &LogEntry::first);
        return found == ShowLog().end() ? CharacterId() : found->second;
    }

    // With a start of 5 and a step of 3, levels 5, 8 and 11 qualify, while 2 and 6 do not. A step
    // of 0 leaves only the start level and must be tested before the remainder, which would divide
    // by zero. The subtraction is done in 64 bits so that extreme levels can't overflow.
    bool IsPromoLevel(int campaignLevel) const {
        const std::int64_t sinceStart =
            std::int64_t{campaignLevel} - _configuration.CampaignLevelStart();
        const int step = _configuration.CampaignLevelStep();
        return sinceStart == 0 || (sinceStart > 0 && step != 0 && sinceStart % step == 0);
    }

    // The action only completes the error text, as in "Can't show promo character offer for
    // campaign level 7".
    CharacterId RequireCharacter(int campaignLevel, std::string_view action) const {
        const CharacterId character = TryGetOfferCharacter(campaignLevel);
        if (character.IsEmpty()) {
            throw InvalidOperationError(
                fmt::format("Can't {} for campaign level {}", action, campaignLevel));
        }
        return character;
    }

    /// Empty when the level has no promotion.
    CharacterId TryGetOfferCharacter(int campaignLevel) const {
        if (!IsPromoLevel(campaignLevel)) {
            return {};
        }
        // The log comes before the prediction, because the prediction shifts as the player gains
        // characters and parts. Without this, a level already shown could later name someone else.
        if (const CharacterId shown = ShownAt(campaignLevel); !shown.IsEmpty()) {
            return shown;
        }
        const CharacterId next = PredictNextCharacter(campaignLevel);
        // A character logged for another level is not promoted twice, so this level then has no
        // promotion at all.
        return std::ranges::count(ShowLog(), next, &LogEntry::second) > 0 ? CharacterId() : next;
    }

    /// Plays the levels before `campaignLevel` on a copy of the player's parts, hiring when it can.
    CharacterId PredictNextCharacter(int campaignLevel) const {
        const GameState& state = _storage.Get();
        std::vector<CharacterId> owned = CharacterUnlock::OwnedIds(state.CharacterSet);
        InventoryState parts;
        // Only the character parts are copied, into a local state, so the additions and payments
        // below never reach the player's real inventory.
        parts.CharacterParts = state.Inventory.CharacterParts;
        const Inventory inventory(parts);
        const float multiplier = _premiumProvider.Get()->CharacterPartsMultiplier();

        // From current level 3 to level 6 this plays 3, 4 and 5. For a level at or below the
        // current one it doesn't run, and the answer rests on the characters owned now.
        for (int level = CurrentLevel(); level < campaignLevel; ++level) {
            // Rebuilt on each pass so that a character hired on the level before counts as owned.
            const CharacterUnlock unlock(state.CharacterUnlock, owned);
            if (!unlock.HasNextCharacter()) {
                break;
            }
            inventory.AddCharacterParts(*unlock.GetCampaignReward(level, multiplier));
            const ResourcePrice price(*unlock.GetCharacterPartsRequired());
            // At most one character is hired per level, and leftover parts carry over. With a
            // price of 10, 3 parts in hand and 4 gained per level, the hire comes on the second
            // level, with 1 part left.
            if (_priceModel.CanPayPrice(inventory, price)) {
                _priceModel.PayPrice(inventory, price);
                owned.push_back(unlock.NextCharacter());
            }
        }
        return CharacterUnlock(state.CharacterUnlock, owned).NextCharacter();
    }

    IGameStateStorage& _storage;
    ICampaignProgressProvider& _progressProvider;
    IOfferService& _offers;
    IPremiumSubscriptionProvider& _premiumProvider;
    IPromoCharactersConfiguration& _configuration;
    IPriceModel& _priceModel;
    IContentModel& _contentModel;
};

} // namespace

void BindPromoCharactersService(Container& container) {
    container.Bind<IPromoCharactersService, PromoCharactersService>();
}

} // namespace korvath
