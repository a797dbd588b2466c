#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvath {

// What the driver can be asked to do; see docs/driving.md. Each throws when it cannot finish.

class DrivenGame;

/// Fails once `patienceSeconds` of play pass without getting further: the longest that a level, or
/// an attempt at it begun again after a death, should take.
void PlayCampaign(DrivenGame& game, int levels, float patienceSeconds = 180.0f);
void PlayArena(DrivenGame& game, int enemies, float seconds);
void PlayMonkey(DrivenGame& game, float seconds);
void PlayScript(DrivenGame& game, const std::filesystem::path& file);
void MakeGallery(DrivenGame& game, const std::filesystem::path& folder);
/// A short looping video of each skill that the hero can buy and press, in that folder, and when
/// `strips` is not empty a sheet of pictures from each there; returns the ids of the other heroes.
std::vector<std::string> RecordPreviews(DrivenGame& game, const std::filesystem::path& folder,
                                        const std::filesystem::path& strips);

} // namespace korvath
