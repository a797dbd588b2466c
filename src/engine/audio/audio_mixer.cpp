/*
 * Keeps group volumes in decibels and turns them into the factor that `Audio` applies to a source.
 * Volumes are read and written by parameter, while `GainOf` goes by group name. `SetFloat` stores
 * any value, as silence is decided in `GainOf`.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/content/content_library.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"

#include <ranges>

namespace korvath {

KORVATH_DESCRIBE_AS(AudioMixer::Group, "AudioMixerGroup") {
    type.Field("name", &Self::name)
        .Field("parent", &Self::parent)
        .Field("volume", &Self::volume)
        .Field("parameter", &Self::parameter);
}

KORVATH_DESCRIBE(AudioMixer) {
    type.Field("groups", &Self::groups);
}

AudioMixer& AudioMixer::Current() {
    AudioMixer* configured = ContentLibrary::Current().TryLoad<AudioMixer>("audio_mixer");
    return configured ? *configured : Engine::Get<AudioMixer>();
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    const auto group = std::ranges::find(groups, parameter, &Group::parameter);
    return group == groups.end() ? std::nullopt : std::optional(group->volume);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const auto group = std::ranges::find(groups, parameter, &Group::parameter);
    if (group != groups.end()) {
        group->volume = decibels;
    }
    return group != groups.end();
}

float AudioMixer::GainOf(std::string_view name) const {
    float decibels = 0.0f;
    // Parents are listed earlier, so one backward pass meets the group, then each ancestor. A
    // group at -14 under one at -6 gives -20, a factor of 0.1.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (group->name != name) {
            continue;
        }
        if (group->volume <= SilentDecibels) {
            // Silence anywhere in the chain wins; the formula would still give 0.0001 at -80.
            return 0.0f;
        }
        decibels += group->volume;
        name = group->parent;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace korvath
