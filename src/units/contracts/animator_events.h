#pragma once

#include <string_view>

namespace korvath {

/// The names of the clip events that skills wait for.
namespace AnimatorEventsConfig {

inline constexpr std::string_view CHECK_FOR_HIT = "check4Hit";
inline constexpr std::string_view CHECK_FOR_SPECIAL_HIT = "check4Special";
/// These two open and close a window in which the long attack's box hits whatever it touches.
inline constexpr std::string_view CHECK_FOR_HIT_START = "check4HitStart";
inline constexpr std::string_view CHECK_FOR_HIT_END = "check4HitEnd";
inline constexpr std::string_view WEB_SPAWN = "spawnWeb";
inline constexpr std::string_view WEB_DESPAWN = "despawnWeb";
inline constexpr std::string_view WEB_SHOOT = "webShoot";
inline constexpr std::string_view THROW = "throw";
inline constexpr std::string_view PICKUP = "pickUp";
inline constexpr std::string_view START_EVASION = "addEvasion";
inline constexpr std::string_view STOP_EVASION = "removeEvasion";
inline constexpr std::string_view START_MOVE = "startMove";
inline constexpr std::string_view START_JUMP = "startJump";
inline constexpr std::string_view STOP_MOVE = "stopMove";
inline constexpr std::string_view SHOOT = "shoot";

} // namespace AnimatorEventsConfig

} // namespace korvath
