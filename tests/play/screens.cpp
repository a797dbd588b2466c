/*
 * Gives window tests their shared steps, which look widgets up by name, let the game run for a
 * while, and set what is displayed against what the player holds.
 */
#include "play/screens.h"

#include "metagame/core/resources.h"
#include "metagame/services/inventory_service.h"
#include "support/game/window_inspection.h"
#include "support/game/window_test.h"
#include "utility/localization/language_controller.h"

namespace korvath {

using namespace game_view;

void ScreensTest::GiveCash(int amount) {
    Resolve<IInventoryService>().AddCash(Cash(amount));
    Resolve<IInventoryDecorator>().Reset();
}

bool ScreensTest::Shows(std::string_view widget) {
    return static_cast<bool>(WindowTest::Widget(widget));
}

std::string ScreensTest::TextOf(std::string_view widget) {
    return WindowTest::TextOf(widget);
}

void ScreensTest::Inspect(std::string_view name) {
    RunFor(0.4f);
    InspectWindows(*this, Resolve<LanguageController>(), name);
    Step();
}

void ScreensTest::DoubleTap(std::string_view widget) {
    ASSERT_TRUE(RunUntil([widget] { return TapPointOf(widget).has_value(); })) << widget;
    RunFor(0.4f);
    // Read once, after the pause, so the second tap needs no widget to be there any more.
    const Vec2 place = *TapPointOf(widget);
    Fingers(*this).Tap(place);
    Fingers(*this).Tap(place);
}

void ScreensTest::WatchAd() {
    ASSERT_TRUE(RunUntil([] { return Shows("CloseAd"); }));
    // This wait must come second: on its own it would pass at once, before the advertisement had
    // appeared.
    ASSERT_TRUE(RunUntil([] { return !Shows("CloseAd"); }));
    Step(2);
}

void ScreensTest::ExpectCounterToSettle() {
    RunFor(1.6f);
    EXPECT_EQ(NumberOn("CashAmount"), CashAmount());
}

} // namespace korvath
