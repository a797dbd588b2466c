/*
 * Compares a loaded save with the current configuration and repairs in place what the game could
 * not play with. RefuseWhatNamesNothing runs one Checks object over the stored state, and saves
 * only if something was refused. Unknown heroes, skills and offers are removed, while bad numbers
 * are replaced by a usable value. The save must be loaded first, and the heroes are checked before
 * the selection, since the later steps rely on lists without null entries.
 */
#include "game_flow/startup/saved_game_checks.h"

#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "metagame/configuration/configuration_exception.h"
#include "metagame/configuration/content_pack_configuration.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/models/content_model.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/game_state_storage.h"

#include <algorithm>

namespace korvath {
namespace {

class Checks {
public:
    explicit Checks(Container& container)
        : _offers(container.Resolve<IOfferConfiguration>()),
          _game(container.Resolve<IGameConfiguration>()),
          _packs(container.Resolve<IContentPackConfiguration>()),
          _content(container.Resolve<IContentModel>()),
          _config(container.Resolve<IGameConfigProvider>().Get()) {}

    /// Whether anything was refused.
    bool Check(GameState& state) {
        // The hero steps build on each other: removing unknown heroes may empty the list,
        // refilling it gives the selection something to fall back on, and the previous selection
        // falls back on the corrected one.
        CharacterSetState& heroes = state.CharacterSet;
        RefuseUnknownHeroes(heroes.Characters);
        RefuseUnknownHeroes(heroes.TemporaryCharacters);
        // Only owned heroes count here: a save with nothing but temporary heroes is given the
        // starting ones too.
        if (heroes.Characters.empty()) {
            Refuse("the saved game owns no hero, so it is given the starting one");
            GiveStartingHeroes(state);
        }
        if (!Holds(heroes, heroes.SelectedCharacter)) {
            Refuse(fmt::format("the hero {} is not one the player has",
                               heroes.SelectedCharacter.ToString()));
            heroes.SelectedCharacter = OwnedStartingHero(heroes);
        }
        if (!Holds(heroes, heroes.PreviousSelectedCharacter)) {
            // This is done without Refuse, so on its own it neither logs a warning nor causes a
            // save.
            heroes.PreviousSelectedCharacter = heroes.SelectedCharacter;
        }

        // A reference into the state, so the assignment below repairs the save itself. Levels from
        // 1 to LastPlausibleLevel pass; 0 is replaced by the level a new campaign starts with.
        int& level = state.CampaignProgress.CurrentLevel;
        if (level < 1 || level > LastPlausibleLevel) {
            Refuse(fmt::format("there is no campaign level {}", level));
            level = CampaignProgressState().CurrentLevel;
        }

        // An unset quality is valid and is skipped. A value outside Low to High goes back to unset
        // instead of to the nearest level.
        if (state.QualityLevel &&
            (*state.QualityLevel < QualityLevel::Low || *state.QualityLevel > QualityLevel::High)) {
            Refuse(fmt::format("there is no graphics quality {}",
                               static_cast<int>(*state.QualityLevel)));
            state.QualityLevel.reset();
        }
        RefuseNegativeAmount(state.Inventory.Cash, "cash");
        RefuseNegativeAmount(state.Inventory.HeroTokens, "hero tokens");
        RefuseNegativeAmount(state.Inventory.AdTokens, "ad tokens");
        for (TimerState* timer : {&state.DailyRewards.Timer, &state.PremiumSubscription.Timer,
                                  &state.StarterPackOffer.ExpireDate}) {
            RefuseNegativeDuration(*timer);
        }
        for (const std::shared_ptr<OfferState>& offer : state.OfferSet.Offers) {
            // Null offers are still in the list at this point; they are removed only further down.
            if (offer) {
                RefuseNegativeDuration(offer->Timer);
            }
        }

        std::erase_if(state.OfferSet.AcceptLog,
                      [this](const auto& entry) { return RefusedOffer(entry.first); });
        // Null entries are dropped without a warning, and testing for them first keeps
        // RefusedOffer from reading the id of a null offer.
        std::erase_if(state.OfferSet.Offers, [this](const std::shared_ptr<OfferState>& offer) {
            return !offer || RefusedOffer(offer->Id);
        });
        return _refused;
    }

private:
    // Every reported repair goes through here, because the flag set here is what makes the caller
    // save the state.
    void Refuse(std::string_view what) {
        Log::Warning("A value of the saved game was refused: {}", what);
        _refused = true;
    }

    template <class Resource>
    void RefuseNegativeAmount(Resource& resource, std::string_view what) {
        // Zero is a valid amount. Cash of -5 is logged with its old value and then becomes 0, so
        // the message must be made before the assignment.
        if (resource.Amount() < 0) {
            Refuse(fmt::format("{} {} is less than none", what, resource.Amount()));
            resource = Resource(0);
        }
    }

    /// A timer that ran backwards would stop the game whenever it is looked at: it is over instead.
    void RefuseNegativeDuration(TimerState& timer) {
        if (timer.Duration < TimeSpan()) {
            Refuse(fmt::format("a timer of {} runs backwards", timer.Duration.ToString()));
            timer.Duration = TimeSpan();
        }
    }

    void RefuseUnknownHeroes(std::vector<std::shared_ptr<CharacterState>>& heroes) {
        // The predicate also reports, so each removed hero gets its own warning. A null entry is
        // logged as "without id".
        std::erase_if(heroes, [this](const std::shared_ptr<CharacterState>& hero) {
            if (hero && !hero->Id.IsEmpty() && IsConfigured(_config.CharacterSet, hero->Id)) {
                return false;
            }
            Refuse(fmt::format("there is no hero {}", hero ? hero->Id.ToString() : "without id"));
            return true;
        });
        // Null entries are gone by now, so the heroes can be used without a test.
        for (const std::shared_ptr<CharacterState>& hero : heroes) {
            // Levels count from 0 in the configuration; a new hero has the first after it.
            if (hero->Level.Value() < 0) {
                // A level of -2 becomes 1, while 0 is kept as it is.
                Refuse(fmt::format("the hero {} has no level {}", hero->Id.ToString(),
                                   hero->Level.Value()));
                hero->Level.SetValue(1);
            }
            RefuseUnknownSkills(hero->Skills);
            RefuseUnknownSkills(hero->TemporarySkills);
        }
    }

    // Unlike a hero, a skill with a negative level is removed, not corrected. Level 0 passes.
    void RefuseUnknownSkills(std::vector<std::shared_ptr<SkillState>>& skills) {
        std::erase_if(skills, [this](const std::shared_ptr<SkillState>& skill) {
            if (skill && !skill->Id.IsEmpty() && IsConfigured(_config.SkillSet, skill->Id) &&
                skill->Level.Value() >= 0) {
                return false;
            }
            // The level is named first: an unknown skill at level -1 is reported for its level,
            // not for its id.
            Refuse(skill && skill->Level.Value() < 0
                       ? fmt::format("the skill {} has no level {}", skill->Id.ToString(),
                                     skill->Level.Value())
                       : fmt::format("there is no skill {}",
                                     skill ? skill->Id.ToString() : "without id"));
            return true;
        });
    }

    // The lookup is made only to see whether it throws, and its result is dropped. A
    // ConfigurationException means that the offer is unknown; any other exception leaves the check
    // and reaches the caller.
    bool RefusedOffer(const OfferId& offer) {
        try {
            _offers.GetContentPack(offer);
            return false;
        } catch (const ConfigurationException&) {
            Refuse(fmt::format("there is no offer {}", offer.ToString()));
            return true;
        }
    }

    /// Hidden or not: a hidden hero or skill is no longer offered, but what was bought stays.
    template <class Record, class Id>
    static bool IsConfigured(const ListConfigAsset<Record>& set, const Id& id) {
        return std::ranges::any_of(set.Items,
                                   [&](const Record& record) { return record.Id == id; });
    }

    // Looks in owned and temporary heroes alike. It reads each entry without a null test, so
    // RefuseUnknownHeroes must have run on both lists.
    static bool Holds(const CharacterSetState& heroes, const CharacterId& hero) {
        const auto isHero = [&](const std::shared_ptr<CharacterState>& held) {
            return held->Id == hero;
        };
        return std::ranges::any_of(heroes.Characters, isHero) ||
               std::ranges::any_of(heroes.TemporaryCharacters, isHero);
    }

    std::vector<CharacterId> StartingHeroes() const {
        std::vector<CharacterId> heroes;
        for (const auto& [drop, rarity] : _packs.GetContentDrop(_game.GetInitialContentPack())) {
            // A pack may hold other content than heroes; the cast gives null for it, and it is
            // passed over.
            if (const auto* hero = dynamic_cast<const CharacterContent*>(drop.Content.get())) {
                heroes.push_back(hero->CharacterId());
            }
        }
        return heroes;
    }

    void GiveStartingHeroes(GameState& state) {
        // Wraps the state under check, so that the content model adds the heroes to it.
        const metagame::Game game(state);
        for (const auto& [drop, rarity] : _packs.GetContentDrop(_game.GetInitialContentPack())) {
            // Only the heroes of the pack are applied, so a save that lost its heroes does not
            // receive the rest of the starting content again.
            if (dynamic_cast<const CharacterContent*>(drop.Content.get())) {
                _content.ApplyContent(game, *drop.Content);
            }
        }
    }

    // Prefers the first starting hero the player has, in the order of the pack. With starting
    // heroes A and B, a save holding B and C gets B, and one holding only C gets C. The fallback
    // needs an owned hero: at(0) throws on an empty list.
    CharacterId OwnedStartingHero(const CharacterSetState& heroes) const {
        for (const CharacterId& hero : StartingHeroes()) {
            if (Holds(heroes, hero)) {
                return hero;
            }
        }
        return heroes.Characters.at(0)->Id;
    }

    IOfferConfiguration& _offers;
    IGameConfiguration& _game;
    IContentPackConfiguration& _packs;
    IContentModel& _content;
    const GameConfig& _config;
    // Nothing sets this back to false, so a Checks object is good for one state only.
    bool _refused = false;
};

} // namespace

void RefuseWhatNamesNothing(Container& container) {
    IGameStateStorage& storage = container.Resolve<IGameStateStorage>();
    // Check changes the stored state directly, so saving is all that is left to do. A save in
    // which nothing was refused is not written again.
    if (Checks(container).Check(storage.Get())) {
        storage.Save();
    }
}

} // namespace korvath
