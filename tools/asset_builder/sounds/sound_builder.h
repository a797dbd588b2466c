#pragma once

#include "../driver/builder.h"

namespace korvath::asset_builder::sounds {

/// Synthesises every effect and song of a `.sound` file (docs/formats/sounds.md) into WAV files.
void BuildSounds(BuildJob& job);

} // namespace korvath::asset_builder::sounds
