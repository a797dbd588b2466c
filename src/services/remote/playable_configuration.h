#pragma once

namespace korvath {

struct GameConfig;

/// Throws std::invalid_argument, naming the record, when the configuration could not carry a game
/// from its start to the first fight: a hero without his levels from 0 (to obtain him) to at least
/// 1 (where he starts), or a starting hero or the first skill of his tree missing or hidden. The
/// numbers are kept playable by their ranges (see PlausibleRange).
void RequirePlayable(const GameConfig& config);

} // namespace korvath
