/*
 * Feeds random keys, taps and drags to a running game for a given number of seconds. One
 * generator, seeded from the game's options, is behind each choice made here.
 */
#include "bot/window_presser.h"
#include "commands.h"
#include "driven_game.h"
#include "engine/core/random.h"
#include "engine/platform/screen.h"
#include "game_view.h"
#include "presentation/input/input_settings.h"

namespace korvath {
namespace {

/// Does something at random, about ten times a second.
class Monkey {
public:
    Monkey(Hands& hands, std::uint64_t seed) : _hands(hands), _random(seed) {}

    void Play() {
        const float roll = _random.Value();
        // One roll picks one action or none: 0.05 presses a control, 0.121 presses Escape, 0.13
        // points unless the hands are pointing already, and 0.5 does nothing.
        if (roll < 0.12f) {
            const auto& controls =
                game_view::Resolve<PlayerInputSettings>().keyboardConfig->keyboardControls;
            _hands.Press(controls[_random.Index(controls.size())].key, _random.Range(1, 60));
        } else if (roll < 0.122f) {
            _hands.Press(Key::Escape);
        } else if (roll < 0.16f && !_hands.IsPointing()) {
            Point();
        }
    }

private:
    void Point() {
        // A fight has few buttons and they all leave it, so they are aimed at less often.
        const float aimingChance = game_view::IsFighting() ? 0.04f : 0.7f;
        const std::vector<ReachableButton> buttons = ReachableButtons();
        if (!buttons.empty() && _random.Value() < aimingChance) {
            _hands.Tap(buttons[_random.Index(buttons.size())].position);
        } else {
            const Vec2 from = Anywhere();
            // Negative draws become 0, which makes a touch that stays at `from`. A draw of 12
            // gives a drag of 12 frames to a second random place.
            const int frames = std::max(_random.Range(-20, 30), 0);
            _hands.Drag(from, frames > 0 ? Anywhere() : from, frames);
        }
    }

    Vec2 Anywhere() {
        return Engine::Get<Screen>().Size() * Vec2{_random.Value(), _random.Value()};
    }

    Hands& _hands;
    Random _random;
};

} // namespace

void PlayMonkey(DrivenGame& game, float seconds) {
    Monkey monkey(game.hands, game.Options().seed);
    game.RunFor(seconds, [&monkey] { monkey.Play(); });
}

} // namespace korvath
