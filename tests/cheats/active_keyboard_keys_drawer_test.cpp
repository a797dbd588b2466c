/*
 * Checks the text of the held-keys overlay, as key codes and as action names. A test fills
 * `presses`, then calls `Shown`, which builds the overlay, replays the presses and returns the
 * label's text.
 */
#include "engine/canvas/text/text_label.h"
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/platform/input.h"
#include "support/engine/engine_test.h"

namespace korvath {
namespace {

/// The overlay that lists the keys held, for recording a session.
class ActiveKeyboardKeysDrawerTest : public EngineTest {
protected:
    std::string Shown(bool useKeycodes) {
        // Doubled braces are literal ones for the formatter; the single pair takes the flag as a
        // bare JSON true or false.
        ContentLibrary::Current().AddText("keys_overlay", fmt::format(R"({{
            "ActiveKeyboardKeysDrawer": {{"useKeycodes": {}, "inputConfig": "keyboard_controls",
                                         "label": "Label"}},
            "children": [{{"name": "Label", "TextLabel": {{}}}}]}})",
                                                                      useKeycodes));
        const Handle<SceneObject> overlay = Instantiate("keys_overlay");
        Step();
        for (const auto& [key, isDown] : presses) {
            Engine::Get<Input>().SendKey(key, isDown);
            // A step after each event puts every press in a frame of its own, which fixes the
            // order.
            Step();
        }
        return overlay->Find("Label")->Get<TextLabel>()->Text();
    }

    std::vector<std::pair<Key, bool>> presses;
};

TEST_F(ActiveKeyboardKeysDrawerTest, ListsTheHeldKeysInTheOrderTheyWentDown) {
    presses = {{Key::J, true}, {Key::W, true}, {Key::Space, true}, {Key::W, false}};
    // W went down second but was released, so it drops out. The separator also follows the last
    // key.
    EXPECT_EQ(Shown(true), "J, Space, ");
}

TEST_F(ActiveKeyboardKeysDrawerTest, NamesActionsOnceEvenWhenAnotherOfTheirKeysIsUp) {
    presses = {{Key::W, true}, {Key::J, true}};
    EXPECT_EQ(Shown(false), "Up, Attack, ");
}

} // namespace
} // namespace korvath
