#pragma once

#include "play/whole_game.h"

#include <string>

namespace korvath {

/// The whole game, for tests of the windows that it opens between fights.
class ScreensTest : public WholeGameTest {
public:
    static void GiveCash(int amount);
    static bool Shows(std::string_view widget);
    static std::string TextOf(std::string_view widget);
    static int NumberOn(std::string_view widget) { return std::stoi(TextOf(widget)); }
    /// Checks the layout at every aspect ratio; see window_inspection.h.
    void Inspect(std::string_view name);
    /// Taps twice in successive frames, wherever the widget was at first.
    void DoubleTap(std::string_view widget);
    /// Returns once the placeholder advertisement has come and gone.
    void WatchAd();
    /// Waits for the flying cash, and expects the counter to show what the player has.
    void ExpectCounterToSettle();
};

} // namespace korvath
