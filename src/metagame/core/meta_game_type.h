#pragma once

namespace korvath {

/// The mini game that follows a won level.
enum class MetaGameType { None, Cases, Chests, Skills, Cash, TrySkill };

} // namespace korvath
