#pragma once

namespace korvath {

class IBrainConfig;
struct LevelsGeneratorConfig;

/// Throws DataError for content that would make a level that cannot be won or lost: a point that
/// its scene lacks, a mission without a scheme, an enemy whose group no brain names.
void CheckCampaigns(const LevelsGeneratorConfig& config, const IBrainConfig& baseBrain);

} // namespace korvath
