#pragma once

#include "engine/content/asset_ref.h"
#include "presentation/audio/audio_managers.h"
#include "presentation/audio/sound_controller.h"
#include "utility/scenes/singletone.h"

#include <map>

namespace korvath {

class IGameFeaturesConfiguration;

/// The game's sound effects. It survives scene loads.
class SoundsManager final : public Singletone<SoundsManager>,
                            public ISoundsManager,
                            public IAudioManager {
public:
    /// With no `features`, sounds are allowed.
    void Construct(IGameFeaturesConfiguration* features) { _features = features; }

    void Play(std::string_view sfxName) override;
    void Play(std::string_view sfxName, Vec3 position) override;
    void StopAll() override;

    /// The player's switch is on, and the game's features allow sounds.
    bool Enabled() const override;
    void SetSwitchedOn(bool on) override;
    void Mute() override;
    void UnMute() override;

    AssetRef<SoundsDatabase> database;
    TemplateRef SoundControllerTemplate;
    /// The mixer's parameters that the switch silences.
    std::vector<std::string> soundVolumeParameters;
    /// The key of what every button and toggle plays.
    std::string clickSound;

private:
    void OnCreate() override;
    void ApplySwitch();
    ISoundController& Find(std::string_view key);

    const IGameFeaturesConfiguration* _features = nullptr;
    std::map<std::string, float> _defaultVolumes;
    std::map<std::string, Handle<ISoundController>, std::less<>> _sounds;
    EmptySound _silence;
};

} // namespace korvath
