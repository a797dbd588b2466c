#pragma once

#include "engine/injection/container.h"
#include "units/unit.h"

#include <string>

namespace korvath {

/// What the driver may read of the running game. Nothing here changes it.
namespace game_view {

template <class Service>
Service& Resolve() {
    return Container::Root().Resolve<Service>();
}

/// The class of the game flow's active state, such as "GameLoopState".
std::string StateName();
/// A level is being played, and no window is in the way.
bool IsFighting();
/// Where a tap would reach the widget now; nothing when it is hidden or covered.
std::optional<Vec2> TapPointOf(std::string_view widget);
/// The widget is on screen, whether or not a tap would reach it: a prompt, a label.
bool IsShown(std::string_view widget);

/// Empty between levels' heroes.
Handle<IUnit> Hero();
UnitList LivingEnemies();
/// Where the level's marker stands.
Vec3 MissionPosition();

/// Both are 0 until there is a saved game.
int LevelNumber();
int CashAmount();

} // namespace game_view

} // namespace korvath
