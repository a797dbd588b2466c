#pragma once

#include <string_view>

/// The animation events that skills and states listen for.
namespace korvath::AnimatorEventsConfig {

/// The strike lands now.
inline constexpr std::string_view CHECK_FOR_HIT = "check4Hit";
inline constexpr std::string_view CHECK_FOR_SPECIAL_HIT = "check4Special";
/// A window in which everything touched is hit.
inline constexpr std::string_view CHECK_FOR_HIT_START = "check4HitStart";
inline constexpr std::string_view CHECK_FOR_HIT_END = "check4HitEnd";
inline constexpr std::string_view WEB_SPAWN = "spawnWeb";
inline constexpr std::string_view WEB_DESPAWN = "despawnWeb";
inline constexpr std::string_view WEB_SHOOT = "webShoot";
inline constexpr std::string_view THROW = "throw";
inline constexpr std::string_view PICKUP = "pickUp";
/// The window in which a dodge avoids hits.
inline constexpr std::string_view START_EVASION = "addEvasion";
inline constexpr std::string_view STOP_EVASION = "removeEvasion";
inline constexpr std::string_view START_MOVE = "startMove";
inline constexpr std::string_view START_JUMP = "startJump";
inline constexpr std::string_view STOP_MOVE = "stopMove";
inline constexpr std::string_view SHOOT = "shoot";

} // namespace korvath::AnimatorEventsConfig
