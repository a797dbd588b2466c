#include "presentation/audio/sounds_manager.h"

#include "engine/audio/audio_mixer.h"
#include "engine/canvas/canvas_system.h"
#include "engine/content/object_template.h"
#include "engine/reflection/describe.h"
#include "engine/render/camera.h"
#include "metagame/configuration/game_features_configuration.h"
#include "presentation/audio/global_audio_player.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

constexpr std::string_view SoundsKey = "Sounds";

bool IsSwitchedOn() {
    return PlainPreferences::GetBool(SoundsKey, true);
}

} // namespace

KORVATH_DESCRIBE(SoundsManager) {
    type.Field("database", &Self::database)
        .Field("SoundControllerTemplate", &Self::SoundControllerTemplate)
        .Field("soundVolumeParameters", &Self::soundVolumeParameters)
        .Field("clickSound", &Self::clickSound)
        .Inject(&Self::Construct);
}

void GlobalAudioPlayer::PlaySFX(std::string_view sfxName) {
    if (const auto manager = SoundsManager::Instance()) {
        manager->Play(sfxName);
    }
}

void GlobalAudioPlayer::PlaySFXAtPosition(std::string_view sfxName, Vec3 position) {
    if (const auto manager = SoundsManager::Instance()) {
        manager->Play(sfxName, position);
    }
}

void SoundsManager::OnCreate() {
    Object().SetSurvivesSceneLoad(true);
    for (const std::string& parameter : soundVolumeParameters) {
        // Remembers the mixer's own level for UnMute. A parameter the mixer does not have counts
        // as 0.
        _defaultVolumes[parameter] = AudioMixer::Current().GetFloat(parameter).value_or(0.0f);
    }
    for (const SoundSettings& settings : database->Sounds) {
        const auto controller = SoundControllerTemplate->Instantiate<ISoundController>(
            {.parent = Object(), .inject = false});
        controller->InitializeSettings(settings);
        // emplace leaves an existing key alone, so of two entries with the same key the first is
        // the one that plays.
        _sounds.emplace(settings.Key, controller);
    }
    Engine::Get<CanvasSystem>().ControlClicked.Add(this,
                                                   [this](SceneObject&) { Play(clickSound); });
    // Has to follow the loop that records the volumes: muting first would record the silent level
    // as the default.
    ApplySwitch();
}

void SoundsManager::Play(std::string_view sfxName) {
    const Handle<Camera> listener = Camera::Main();
    // Five units in front of the main camera, or the default position when there is no camera.
    Play(sfxName, listener ? listener->Object().TransformPoint(axis::Forward * 5.0f) : Vec3());
}

void SoundsManager::Play(std::string_view sfxName, Vec3 position) {
    ISoundController& sound = Find(sfxName);
    // Moved before playing. The position belongs to the controller's object, so replaying a key
    // also moves sounds of that key that are still running.
    sound.SetPosition(position);
    sound.Play();
}

void SoundsManager::StopAll() {
    for (const auto& [key, sound] : _sounds) {
        sound->Stop();
    }
}

ISoundController& SoundsManager::Find(std::string_view key) {
    const auto sound = _sounds.find(key);
    return sound != _sounds.end() && Enabled() ? *sound->second : _silence;
}

bool SoundsManager::Enabled() const {
    return IsSwitchedOn() && (!_features || _features->IsSoundsEnabled());
}

void SoundsManager::SetSwitchedOn(bool on) {
    PlainPreferences::SetBool(SoundsKey, on);
    ApplySwitch();
}

void SoundsManager::ApplySwitch() {
    // Looks at the player's switch alone. The features setting takes effect in Find, when a sound
    // is next requested.
    if (IsSwitchedOn()) {
        UnMute();
    } else {
        Mute();
    }
}

void SoundsManager::Mute() {
    for (const std::string& parameter : soundVolumeParameters) {
        AudioMixer::Current().SetFloat(parameter, AudioMixer::SilentDecibels);
    }
}

void SoundsManager::UnMute() {
    for (const std::string& parameter : soundVolumeParameters) {
        AudioMixer::Current().SetFloat(parameter, _defaultVolumes[parameter]);
    }
}

} // namespace korvath
