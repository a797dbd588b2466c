/*
 * Declares the music list and the manager that plays it. Two things can silence the sources, the
 * stored switch and the component being disabled, and both end in SetMuted.
 */
#pragma once

#include "engine/audio/audio_source.h"
#include "presentation/audio/audio_managers.h"
#include "utility/routines/coroutine_container.h"
#include "utility/scenes/singletone.h"

namespace korvath {

struct MusicItem {
    std::string name;
    AudioClip clip;
};

/// The game's music. It survives scene loads, and is silent while the component is disabled, as
/// during an advertisement.
class MusicManager final : public Singletone<MusicManager>,
                           public IMusicManager,
                           public IAudioManager {
public:
    void Play(std::string_view theme) override;
    void Stop() override;
    void SetVolume(float targetVolume, float switchDuration) override;
    void SetAudio(std::string_view theme, float switchDuration) override;

    bool Enabled() const override;
    void SetSwitchedOn(bool on) override;
    void Mute() override { SetMuted(true); }
    void UnMute() override { SetMuted(false); }

    std::vector<Handle<AudioSource>> Sources; ///< At least one.
    std::vector<MusicItem> MusicItems;

private:
    void OnCreate() override { Object().SetSurvivesSceneLoad(true); }
    // Reads the stored switch rather than simply unmuting, so enabling the component does not
    // bring back music the player has turned off.
    void OnEnable() override { SetMuted(!Enabled()); }
    void OnDisable() override { Mute(); }
    // Can be const because it writes to the sources behind the handles, not to the manager.
    void SetMuted(bool muted) const;
    AudioSource& CurrentSource();

    // Empty until CurrentSource first runs.
    Handle<AudioSource> _currentSource;
    // One routine for volume, so two changes never compete.
    CoroutineContainer _setVolumeRoutine;
};

} // namespace korvath
