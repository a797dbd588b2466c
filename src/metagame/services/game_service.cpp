/*
 * Creates the player's game and hands it out, and keeps two smaller parts of the same saved state:
 * the chosen graphics quality and the finished tutorial sequences. The three services hold no game
 * data of their own. They share one IGameStateStorage, change the state it returns in place and
 * then call Save. GameService checks that a game exists before it hands one out, while the other
 * two go straight to the storage.
 */
#include "metagame/services/game_service.h"

#include "engine/injection/container.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/game_settings_configuration.h"
#include "metagame/configuration/quality_settings_configuration.h"
#include "metagame/core/lookup.h"
#include "metagame/entities/content_pack.h"
#include "metagame/entities/timer.h"
#include "metagame/models/content_model.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

class GameService final : public IGameService {
public:
    GameService(IGameStateStorage& storage, IContentModel& contentModel,
                IGameConfiguration& gameConfiguration, IContentPackConfiguration& packConfiguration,
                ICharacterUnlockConfiguration& unlockConfiguration, IDateTimeProvider& clock,
                IRandomService& random)
        : _storage(storage), _contentModel(contentModel), _gameConfiguration(gameConfiguration),
          _packConfiguration(packConfiguration), _unlockConfiguration(unlockConfiguration),
          _clock(clock), _random(random) {}

    bool IsGameCreated() const override { return _storage.IsStateExists(); }

    // Builds the state in memory and hands it to the storage only after the non-cash content has
    // been applied. If the drop or one of those items throws, the local state is discarded and
    // whatever the storage held before is still there.
    metagame::Game CreateGame(const CreateGameData& data) override {
        const auto state = std::make_shared<GameState>();
        state->ABTestGroup = data.ABTestGroup;
        state->ApplicationStore = data.ApplicationStore;
        state->DeviceId = data.DeviceId;
        state->ClientVersion = data.ClientVersion;
        state->CreatedAt = _clock.UtcNow();
        state->Player = {data.Nickname, data.Country};
        // Kept in the saved state because PromoCharactersService builds its CharacterUnlock from
        // there and not from the configuration.
        state->CharacterUnlock.UnlockSequence = _unlockConfiguration.GetDefaultUnlockSequence();

        // Cash is counted as income of the stored game, so it has to wait until this is that game.
        const metagame::Game game(*state);
        std::vector<ContentItem> cash;
        const ContentPack pack(_gameConfiguration.GetInitialContentPack(), _packConfiguration,
                               _random);
        // The pack is rolled once and the result is split. With two cash items and one character,
        // the character is applied here, while both cash items wait in the order they were
        // dropped.
        for (const ContentItem& item : pack.DropContent()) {
            if (item.ResourceAs<Cash>()) {
                cash.push_back(item);
            } else {
                _contentModel.ApplyContent(game, *item.Content);
            }
        }
        _storage.Save(state);
        _contentModel.ApplyContent(game, cash);
        // The cash was added after the first save, so it needs this second one to be kept.
        _storage.Save();
        return game;
    }

    metagame::Game Get() const override {
        if (!IsGameCreated()) {
            throw InvalidOperationError("The game is not created");
        }
        return metagame::Game(_storage.Get());
    }

private:
    IGameStateStorage& _storage;
    IContentModel& _contentModel;
    IGameConfiguration& _gameConfiguration;
    IContentPackConfiguration& _packConfiguration;
    ICharacterUnlockConfiguration& _unlockConfiguration;
    IDateTimeProvider& _clock;
    IRandomService& _random;
};

class QualitySettingsService final : public IQualitySettingsService {
public:
    QualitySettingsService(IGameStateStorage& storage, IQualitySettingsConfiguration& configuration)
        : _storage(storage), _configuration(configuration) {}

    // A stored choice wins and the score is then ignored. Without one the configuration rates the
    // score, unless quality control is turned off there; in that case the answer is Medium
    // whatever the score.
    QualityLevel GetQualityLevel(float performanceScore) const override {
        if (const std::optional<QualityLevel> chosen = _storage.Get().QualityLevel) {
            return *chosen;
        }
        return _configuration.IsQualityLevelControlEnabled()
                   ? _configuration.GetQualityLevel(performanceScore)
                   : QualityLevel::Medium;
    }

    void SetQualityLevel(QualityLevel qualityLevel) override {
        _storage.Get().QualityLevel = qualityLevel;
        _storage.Save();
    }

private:
    IGameStateStorage& _storage;
    IQualitySettingsConfiguration& _configuration;
};

class TutorialService final : public ITutorialService {
public:
    explicit TutorialService(IGameStateStorage& storage) : _storage(storage) {}

    // An element reference or iterator taken from this list can dangle once CompleteSequence
    // appends to it.
    const std::vector<std::string>& GetCompletedSequences() const override {
        return _storage.Get().TutorialProgress.CompletedSequences;
    }

    void CompleteSequence(const std::string& sequenceName) override {
        AssertUtils::NotEmpty(sequenceName, "sequenceName");
        // Completing a sequence again keeps its first position and adds no second entry; the save
        // below runs either way.
        if (!Contains(GetCompletedSequences(), sequenceName)) {
            _storage.Get().TutorialProgress.CompletedSequences.push_back(sequenceName);
        }
        _storage.Save();
    }

private:
    IGameStateStorage& _storage;
};

} // namespace

void BindGameServices(Container& container) {
    container.Bind<IGameService, GameService>();
    container.Bind<IQualitySettingsService, QualitySettingsService>();
    container.Bind<ITutorialService, TutorialService>();
}

} // namespace korvath
