#pragma once

#include <span>

#include "engine/audio/wave_data.h"
#include "voice.h"

namespace korvath::asset_builder::sounds {

/// The echo of a room, as long as `dry`. `size` is the seconds it takes to die away; two channels
/// with different `stagger` (in samples) sound wide.
Signal Reverberation(const Signal& dry, float size, int stagger = 0);

/// Adds `signal` to `mix` from `offset` on. What runs past the end comes round to the beginning.
void MixInto(Signal& mix, const Signal& signal, std::size_t offset, float gain);

/// Interleaves the channels and scales them so that the loudest sample is `peak` of full scale.
/// `squeeze` above 0 first rounds off the loudest moments, which leaves the rest louder.
WaveData Master(std::span<const Signal> channels, float peak, float squeeze = 0.0f);

} // namespace korvath::asset_builder::sounds
