/*
 * Plays themes on one chosen AudioSource and applies the player's music switch to all of the
 * sources. Play and SetVolume both go through CurrentSource, which picks a source at first use and
 * then keeps it. The switch is stored in the preferences, while muting acts on the sources alone
 * and leaves clip, volume and playback untouched.
 */
#include "presentation/audio/music_manager.h"

#include "engine/reflection/describe.h"
#include "utility/routines/coroutine_extention.h"
#include "utility/storage/stored_preferences.h"

namespace korvath {
namespace {

constexpr std::string_view MusicKey = "Music";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned char because std::tolower is undefined for other
    // negative values.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

KORVATH_DESCRIBE(MusicItem) {
    type.Field("name", &Self::name).Field("clip", &Self::clip);
}

KORVATH_DESCRIBE(MusicManager) {
    type.Field("Sources", &Self::Sources).Field("MusicItems", &Self::MusicItems);
}

void MusicManager::Play(std::string_view theme) {
    const auto item = std::ranges::find_if(MusicItems, [theme](const MusicItem& listed) {
        return EqualsIgnoringCase(listed.name, theme);
    });
    // A listed theme without a clip is treated like an unknown one: the current music goes on.
    if (item != MusicItems.end() && item->clip) {
        CurrentSource().clip = item->clip;
        CurrentSource().Play();
    }
}

void MusicManager::Stop() {
    for (const Handle<AudioSource>& source : Sources) {
        source->Stop();
    }
}

void MusicManager::SetVolume(float targetVolume, float switchDuration) {
    // The start is the volume at the time of the call, so a change that replaces another continues
    // from the level reached. Real time keeps it moving while the game's time scale is 0.
    const auto blend = [this, from = CurrentSource().volume, targetVolume](float progress) {
        CurrentSource().volume = Lerp(from, targetVolume, progress);
    };
    _setVolumeRoutine.Start(
        CoroutineExtention::StartLerp(switchDuration, blend, {}, /*useRealtime=*/true));
}

void MusicManager::SetAudio(std::string_view, float) {
    throw std::logic_error("set theme is not implemented");
}

bool MusicManager::Enabled() const {
    return PlainPreferences::GetBool(MusicKey, true);
}

void MusicManager::SetSwitchedOn(bool on) {
    PlainPreferences::SetBool(MusicKey, on);
    // Switching on while the component is disabled stores the choice but stays silent; OnEnable
    // applies it later.
    SetMuted(!on || !IsActiveAndEnabled());
}

void MusicManager::SetMuted(bool muted) const {
    for (const Handle<AudioSource>& source : Sources) {
        source->mute = muted;
    }
}

AudioSource& MusicManager::CurrentSource() {
    if (!_currentSource) {
        const auto idle =
            std::ranges::find_if(Sources, [](const auto& source) { return !source->IsPlaying(); });
        // With every source busy the first is taken over. An empty Sources makes at() throw
        // std::out_of_range.
        _currentSource = idle == Sources.end() ? Sources.at(0) : *idle;
    }
    return *_currentSource;
}

} // namespace korvath
