#pragma once

namespace korvath {

struct DriveOptions;

/// Gives the saved game the hero, level, skills and quality that the options ask for. Call it once
/// the game exists, and before the first level is generated.
void PrepareSave(const DriveOptions& options);

} // namespace korvath
