/*
 * Each time its countdown runs out, gathers the buttons that have a tap point, drops those ruled
 * out by name or path, and taps the one with the lowest reluctance. That score joins the kind of
 * name with the taps counted in _taps, which last until Reset(), so a button that leads nowhere
 * gives way to the others.
 */
#include "window_presser.h"

#include "../hands.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/widgets/button.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace korvath {
namespace {

constexpr int FramesBetweenTaps = 24;

// Parts of buttons' names.
// A hero is hired for the parts that levels give, so that is not spending.
constexpr std::string_view Spending[] = {"Buy", "Learn", "Upgrade"};
constexpr std::string_view Wanted[] = {"Buy",   "Learn",   "Hire", "Unlock", "Upgrade",
                                       "Claim", "Collect", "Case", "Retry"};
constexpr std::string_view WaysOn[] = {"Accept", "Continue", "Next",  "Resume",
                                       "Skip",   "Done",     "Close", "Back"};
// These win over the other lists: a "CloseShop" is dropped, though it mentions "Close".
constexpr std::string_view Avoided[] = {"Settings", "Pause", "Shop",     "Lobby", "Restart",
                                        "Privacy",  "Terms", "Language", "Early", "Fail"};

bool Mentions(const std::string& name, std::span<const std::string_view> words) {
    return std::ranges::any_of(
        words, [&name](std::string_view word) { return name.find(word) != std::string::npos; });
}

/// The lower, the sooner a button is tried. Each tap sets it back.
int Reluctance(const std::string& name, int taps) {
    if (Mentions(name, Wanted)) {
        return taps * 4;
    }
    // Four a tap outweighs the kind of name, so a "Buy" tapped once scores 4 and waits behind an
    // untouched "Close" at 2.
    return (Mentions(name, WaysOn) ? 2 : 1) + taps * 4;
}

} // namespace

std::vector<ReachableButton> ReachableButtons() {
    std::vector<ReachableButton> reachable;
    for (const Handle<Button>& button : World::Current().FindAll<Button>()) {
        if (const std::optional<Vec2> position =
                Engine::Get<CanvasSystem>().TapPoint(button->Object())) {
            reachable.push_back({button->Object(), *position});
        }
    }
    return reachable;
}

void WindowPresser::Play() {
    if (--_framesUntilTap > 0) {
        return;
    }
    // Set even when nothing turns out to be tappable, so the next look also comes 24 calls later.
    _framesUntilTap = FramesBetweenTaps;

    std::vector<ReachableButton> buttons = ReachableButtons();
    std::erase_if(buttons, [this](const ReachableButton& button) {
        return Mentions(button.object->Name(), Avoided) ||
               (!_isSpending && Mentions(button.object->Name(), Spending)) ||
               button.object->Path().find("battle_screen") != std::string::npos;
    });
    // The cards of a list share their path.
    const auto tapsOn = [this](const ReachableButton& button) -> int& {
        // Cards side by side are told apart by x in steps of 50: 120 gives 2, 180 gives 4. Cards
        // one above another share a count.
        return _taps[fmt::format("{} {:.0f}", button.object->Path(), button.position.x / 50.0f)];
    };
    // Among equals the first in hierarchy order wins.
    const auto chosen = std::ranges::min_element(buttons, {}, [&](const ReachableButton& button) {
        return Reluctance(button.object->Name(), tapsOn(button));
    });
    if (chosen != buttons.end()) {
        ++tapsOn(*chosen);
        _hands.Tap(chosen->position);
    }
}

} // namespace korvath
