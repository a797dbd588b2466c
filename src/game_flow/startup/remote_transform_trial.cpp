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

} // namespace

void RemoteTransformTrial::JudgeLastStart() {
    if (!EncryptedPreferences::HasKey(onTrialKey)) {
        return;
    }
    Log::Warning("The last start with the remote configuration did not reach its first fight, so "
                 "that configuration is dropped and the shipped one plays.");
    GameConfigModifier::Distrust(EncryptedPreferences::GetString(onTrialKey));
    HttpRemoteConfigSdk::DropCache();
    EncryptedPreferences::DeleteKey(onTrialKey);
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
    if (EncryptedPreferences::HasKey(onTrialKey)) {
        EncryptedPreferences::DeleteKey(onTrialKey);
    }
}

} // namespace korvath
