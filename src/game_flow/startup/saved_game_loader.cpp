#include "game_flow/startup/saved_game_loader.h"

#include "engine/core/engine.h"
#include "engine/core/installation.h"
#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/preferences/preferences.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/configuration_exception.h"
#include "metagame/core/assert_utils.h"
#include "metagame/services/game_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/skill_service.h"
#include "metagame/state/game_state.h"
#include "metagame/storage/device_settings_provider.h"
#include "metagame/storage/game_state_storage.h"
#include "utility/storage/stored_preferences.h"

#include <charconv>

namespace korvath {
namespace {

constexpr int CashForASkill = 2000;
constexpr int CashRounding = 1000;

/// Compared from the left; a missing number is lower than any, so 2.0 comes before 2.0.0.
using VersionNumber = std::vector<unsigned>;

std::optional<VersionNumber> ParseVersion(std::string_view text) {
    VersionNumber version;
    const char* const end = text.data() + text.size();
    for (const char* next = text.data(); version.size() < 4;) {
        const auto [stop, error] = std::from_chars(next, end, version.emplace_back());
        if (error != std::errc() || (stop != end && *stop != '.')) {
            break;
        }
        if (stop == end) {
            return version.size() >= 2 ? std::optional(version) : std::nullopt;
        }
        next = stop + 1;
    }
    return std::nullopt;
}

} // namespace

bool OpenSaveOrQuit(const std::function<void()>& open) {
    try {
        open();
        return true;
    } catch (const std::exception& error) {
        const std::string message =
            fmt::format("The saved game in {} cannot be opened, and has been left as it is: {}",
                        Engine::Current().Options().dataFolder.string(), error.what());
        Log::Error(message);
        if (Engine::Current().Options().tellsFailuresInABox) {
            // In a window the player may have no terminal to read the log in.
            ShowErrorMessage("Korvath", message);
        }
        Engine::Current().RequestQuit(1);
        return false;
    }
}

bool OpenSaveOrFallBack(IGameStateStorage& storage) {
    Preferences& preferences = Preferences::Current();
    // Each refusal falls back a copy, until there is none and a new game is made.
    while (true) {
        try {
            if (storage.IsStateExists()) {
                storage.Get();
            }
            preferences.Confirm();
            return true;
        } catch (const std::exception& error) {
            Log::Warning("The saved game could not be read: {}", error.what());
            bool rejected = false;
            // The copy to fall back on may be one that the game may not read.
            if (!OpenSaveOrQuit([&] { rejected = preferences.Reject(); })) {
                return false;
            }
            if (!rejected) {
                const std::string reason = error.what();
                return OpenSaveOrQuit([&reason] { throw std::runtime_error(reason); });
            }
        }
    }
}

void SavedGameLoader::Load() {
    if (!_gameService.IsGameCreated()) {
        CreateNewGameData();
        return;
    }
    // The preferences reach the disk only between frames, so the disk gets the finished migration
    // or this copy, and never what the steps save on the way.
    const auto original = std::make_shared<GameState>(_storage.Get());
    try {
        Migrate();
    } catch (const std::exception&) {
        _storage.Save(original);
        throw;
    }
}

void SavedGameLoader::CreateNewGameData() {
    CreateGameData data;
    data.DeviceId = _device.GetDeviceId();
    data.ApplicationStore = _device.GetApplicationStore();
    data.Country = _device.GetDeviceLocaleCountryCode();
    data.Nickname = "Player";
    data.ABTestGroup = "default";
    data.ClientVersion = installation::Version();
    _gameService.CreateGame(data);
}

void SavedGameLoader::Migrate() {
    // The older steps throw progress away, so a version that makes no sense is spared them.
    const std::optional<VersionNumber> version = ParseVersion(_storage.Get().ClientVersion);
    MigrateDataTo_Any_Version(_storage.Get());
    if (version && *version >= VersionNumber{1, 0, 0} && *version < VersionNumber{2, 0, 0}) {
        MigrateDataTo_v2_0_0(_storage.Get());
    }
    if (version && *version < VersionNumber{2, 4, 0}) {
        MigrateDataTo_v2_4_0(_storage.Get());
    }
    _storage.Get().ClientVersion = installation::Version();
    _storage.Save();
}

void SavedGameLoader::MigrateDataTo_Any_Version(GameState& state) const {
    CharacterUnlockSequenceState& sequence = state.CharacterUnlock.UnlockSequence;
    if (sequence.Id.empty()) {
        sequence = _unlockConfiguration.GetDefaultUnlockSequence();
    } else if (const auto configured = _unlockConfiguration.TryGetUnlockSequence(sequence.Id)) {
        sequence = *configured;
    }
}

void SavedGameLoader::MigrateDataTo_v2_0_0(const GameState& old) {
    const auto accepted = old.OfferSet.AcceptLog;
    std::int64_t cash = old.Inventory.Cash.Amount();
    for (const std::shared_ptr<CharacterState>& character : old.CharacterSet.Characters) {
        // A hero without a name has no skills to be paid for.
        if (!character->Id.IsEmpty()) {
            cash += CashForASkill * std::ssize(_skills.GetObtainedSkills(character->Id));
        }
    }

    CreateNewGameData();
    for (const auto& [offer, entry] : accepted) {
        // An offer that no longer exists, or that a new game cannot pay for, is left behind.
        try {
            _offers.Buy(offer);
        } catch (const ConfigurationException& error) {
            Log::Warning("The offer {} was not carried over: {}", offer.ToString(), error.what());
        } catch (const std::logic_error& error) {
            // One that cannot be bought, or whose id is empty.
            Log::Warning("The offer {} was not carried over: {}", offer.ToString(), error.what());
        }
    }

    GameState& state = _storage.Get();
    state.IsMajorVersionUpdate = true;
    const auto thousands = static_cast<std::int64_t>(std::ceil(float(cash) / CashRounding));
    state.Inventory.Cash = Cash(SaturatedAmount(thousands * CashRounding));
}

void SavedGameLoader::MigrateDataTo_v2_4_0(GameState& state) {
    const int quality = EncryptedPreferences::GetInt("QualityLevel", -1);
    if (quality >= 0) {
        state.QualityLevel = static_cast<QualityLevel>(std::min(quality, int(QualityLevel::High)));
    }
    state.PromoCharacters = {};
}

} // namespace korvath
