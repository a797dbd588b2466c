#include "game_flow/startup/remote_transform_trial.h"

#include "engine/core/log.h"
#include "engine/preferences/preferences.h"
#include "services/remote/game_config_modifier.h"
#include "services/sdk/remote_config_sdk.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

/// The fingerprint of the transform that the start on trial plays with.
constexpr std::string_view onTrialKey = "RemoteConfigOnTrial";
/// The fingerprint of the transform whose last start never reached its fight.
constexpr std::string_view suspectKey = "RemoteConfigSuspect";

} // namespace

void RemoteTransformTrial::JudgeLastStart() {
    if (!EncryptedPreferences::HasKey(onTrialKey)) {
        return;
    }
    const std::string fingerprint = EncryptedPreferences::GetString(onTrialKey);
    EncryptedPreferences::DeleteKey(onTrialKey);
    HttpRemoteConfigSdk::DropCache();
    // A player may well close the game before a fight: only a second such start in a row is
    // blamed on the transform.
    if (EncryptedPreferences::GetString(suspectKey) != fingerprint) {
        Log::Warning("The last start with the remote configuration did not reach its first fight, "
                     "so the kept copy of that configuration is dropped.");
        EncryptedPreferences::SetString(suspectKey, fingerprint);
        return;
    }
    Log::Warning("The last two starts with the remote configuration did not reach their first "
                 "fight, so that configuration is dropped and the shipped one plays.");
    GameConfigModifier::Distrust(fingerprint);
    EncryptedPreferences::DeleteKey(suspectKey);
}

void RemoteTransformTrial::Begin(const std::string& transformation) {
    if (transformation.empty() || transformation == "{}" ||
        GameConfigModifier::IsDistrusted(transformation)) {
        return;
    }
    EncryptedPreferences::SetString(onTrialKey, GameConfigModifier::Fingerprint(transformation));
    Preferences::Current().Flush();
}

void RemoteTransformTrial::Pass() {
    if (!EncryptedPreferences::HasKey(onTrialKey)) {
        return;
    }
    if (EncryptedPreferences::GetString(suspectKey) ==
        EncryptedPreferences::GetString(onTrialKey)) {
        EncryptedPreferences::DeleteKey(suspectKey);
    }
    EncryptedPreferences::DeleteKey(onTrialKey);
}

} // namespace korvath
