#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

/// A tree of named groups, each with a volume that applies to everything routed through it.
struct AudioMixer {
    /// This volume and any below it are complete silence.
    static constexpr float SilentDecibels = -80.0f;

    struct Group {
        std::string name;
        std::string parent;    ///< Listed earlier; empty for a top group.
        float volume = 0.0f;   ///< Decibels.
        std::string parameter; ///< The name under which code reads and writes the volume.
    };
    std::vector<Group> groups;

    /// The content asset "audio_mixer", or a mixer without groups if there is none.
    static AudioMixer& Current();

    std::optional<float> GetFloat(std::string_view parameter) const;
    /// False when no group has that parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    /// The factor by which the group and its parents multiply a sound; 1 for an unknown group.
    float GainOf(std::string_view group) const;
};

} // namespace korvath
