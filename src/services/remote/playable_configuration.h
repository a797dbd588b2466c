#pragma once

namespace korvath {

struct GameConfig;
class ICharacterSkinCatalog;

/// Throws std::invalid_argument, naming the record, when the configuration could not carry a game
/// from its start to the first fight: a hero without his levels from 0 (to obtain him) to at least
/// 1 (where he starts), a starting hero or the first skill of his tree missing or hidden, a skill
/// that unlocks one that cannot be found, no single default unlock sequence, or a hero that can be
/// had without a single default skin, found in `skins` when it is given. The numbers are kept
/// playable by their ranges (see PlausibleRange).
void RequirePlayable(const GameConfig& config, const ICharacterSkinCatalog* skins = nullptr);

} // namespace korvath
