#include "newcomer.h"

#include "../game_view.h"
#include "../hands.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_settings.h"
#include "units/unit_state/unit_state.h"

namespace korvath {
namespace {

// Metres.
/// Within this he stops running and strikes.
constexpr float StrikingDistance = 2.6f;
/// Nearer than this he stands still, rather than run past the enemy.
constexpr float StandingDistance = 1.4f;

} // namespace

std::array<Key, 6> Newcomer::Keys() {
    if (!_keys) {
        const KeyboardInputConfig& keyboard =
            *game_view::Resolve<PlayerInputSettings>().keyboardConfig;
        _keys = {keyboard.KeyOf("Up"),   keyboard.KeyOf("Down"),   keyboard.KeyOf("Right"),
                 keyboard.KeyOf("Left"), keyboard.KeyOf("Attack"), keyboard.KeyOf("WebSwing")};
    }
    return *_keys;
}

void Newcomer::Play(const IUnit& hero) {
    if (hero.Has(attr::OnPillar)) {
        Steer({});
        _hands.Press(Keys()[5]);
        return;
    }
    const UnitList enemies = game_view::LivingEnemies();
    const auto nearest = std::ranges::min_element(enemies, {}, [&hero](Handle<IUnit> enemy) {
        return Distance(enemy->Position(), hero.Position());
    });
    const Handle<IUnit> enemy = nearest != enemies.end() ? *nearest : nullptr;
    const Vec3 goal = enemy ? enemy->Position() : game_view::MissionPosition();
    const float distance = Length(Horizontal(goal - hero.Position()));
    if (distance > StrikingDistance) {
        Steer(_pathfinder.NextCorner(hero.Position(), goal) - hero.Position());
    } else {
        Steer(distance > StandingDistance ? goal - hero.Position() : Vec3());
    }
    // He taps whenever an enemy is near, at a pace a finger keeps up, and now and then on the way
    // in, as a newcomer does.
    if (--_framesUntilTap > 0 || !enemy || distance > 2.0f * StrikingDistance) {
        return;
    }
    _hands.Press(Keys()[4]);
    _framesUntilTap = _random.Range(8, 16);
}

void Newcomer::Steer(Vec3 direction) {
    const auto [upKey, downKey, rightKey, leftKey, strikeKey, leapKey] = Keys();
    _hands.SteerTowards(direction, game_view::Resolve<ICameraManager>().PlayerCamera()->Forward(),
                        upKey, downKey, rightKey, leftKey);
}

} // namespace korvath
