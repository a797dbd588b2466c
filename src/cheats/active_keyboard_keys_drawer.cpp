/*
 * On each update, gathers the names of the configured controls that are held and merges them into
 * a list kept between updates, which then becomes the label's text. Without a config or a label it
 * does nothing.
 */
#include "engine/canvas/text/text_label.h"
#include "engine/core/engine.h"
#include "engine/platform/input.h"
#include "engine/reflection/describe.h"
#include "presentation/input/input_settings.h"

#include <algorithm>

namespace korvath {

/// Lists the game's keys that are held, in the order they went down. For recording a test.
class ActiveKeyboardKeysDrawer final : public Component {
public:
    bool useKeycodes = true; ///< Otherwise it names their actions.
    AssetRef<KeyboardInputConfig> inputConfig;
    Handle<TextLabel> label;

private:
    void OnUpdate() override {
        if (!inputConfig || !label) {
            return;
        }
        std::vector<std::string> held;
        for (const KeyboardInputControl& control : inputConfig->keyboardControls) {
            if (Engine::Get<Input>().IsHeld(control.key)) {
                held.emplace_back(useKeycodes ? KeyName(control.key) : control.Action);
            }
        }
        // Released names go first and new ones join at the end, which keeps the order of pressing:
        // with A and D held, letting go of A and pressing W gives "D, W, ".
        std::erase_if(_activeKeys,
                      [&](const std::string& name) { return std::ranges::count(held, name) == 0; });
        for (const std::string& name : held) {
            // Two held controls with the same name are listed once.
            if (std::ranges::count(_activeKeys, name) == 0) {
                _activeKeys.push_back(name);
            }
        }
        label->SetText({});
        for (const std::string& name : _activeKeys) {
            label->SetText(label->Text() + name + ", ");
        }
    }

    std::vector<std::string> _activeKeys;
};

KORVATH_DESCRIBE(ActiveKeyboardKeysDrawer) {
    type.Field("useKeycodes", &Self::useKeycodes)
        .Field("inputConfig", &Self::inputConfig)
        .Field("label", &Self::label);
}

} // namespace korvath
