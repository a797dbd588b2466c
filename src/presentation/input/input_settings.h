#pragma once

#include "engine/content/asset_ref.h"
#include "engine/platform/key.h"

#include <string>
#include <vector>

namespace korvath {

struct KeyboardInputControl {
    std::string Action; ///< A skill family, or "Left", "Right", "Up" or "Down".
    Key key = Key::None;
};

/// An action may have several keys.
struct KeyboardInputConfig {
    std::vector<KeyboardInputControl> keyboardControls;

    /// The action's first key, for its button to show; Key::None when it has none.
    Key KeyOf(std::string_view action) const;
};

enum class InputType { KEYBOARD, TOUCHSCREEN };

struct PlayerInputSettings {
    /// For information: the launch options decide which input manager is used.
    InputType inputType = InputType::KEYBOARD;
    AssetRef<KeyboardInputConfig> keyboardConfig;
    float holdDelay = 0.25f; ///< Game seconds after which a press counts as a hold.
};

} // namespace korvath
