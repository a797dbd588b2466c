#pragma once

#include <map>
#include <string>
#include <vector>

#include "../source_lines/source_line.h"
#include "engine/audio/wave_data.h"
#include "voice.h"

namespace korvath::asset_builder::sounds {

/// A phrase of notes on a grid of equal steps. Positions and lengths are in bars.
struct Pattern {
    struct Entry {
        float position = 0.0f;
        float length = 0.0f;
        float frequency = 1.0f; ///< 1 for a drum, whose layers give their pitch in hertz.
        float loudness = 1.0f;
    };

    std::vector<Entry> entries;
    float length = 0.0f;
};

/// What a source file has defined so far.
struct Repertoire {
    std::map<std::string, Voice> instruments;
    std::map<std::string, Pattern> patterns;
};

Pattern ReadPattern(const SourceLine& block);
/// Stereo. The tail of a looping song is mixed into its beginning, so that the seam cannot be
/// heard.
WaveData RenderSong(const SourceLine& block, const Repertoire& repertoire);

} // namespace korvath::asset_builder::sounds
