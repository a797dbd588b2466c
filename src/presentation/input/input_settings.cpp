/*
 * Describes the input settings to the reflection system, with keys given by name, and looks up the
 * key of an action.
 */
#include "presentation/input/input_settings.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_ENUM(InputType, KEYBOARD, TOUCHSCREEN);

KORVATH_DESCRIBE(KeyboardInputControl) {
    // An unknown name throws with that name in the message, so a misspelt key does not pass
    // silently as Key::None.
    type.Field("Action", &Self::Action).Setter("key", [](Self& self, const std::string& name) {
        const std::optional<Key> key = KeyNamed(name);
        if (!key) {
            throw std::invalid_argument("there is no key '" + name + "'");
        }
        self.key = *key;
    });
}

KORVATH_DESCRIBE(KeyboardInputConfig) {
    type.Field("keyboardControls", &Self::keyboardControls);
}

KORVATH_DESCRIBE(PlayerInputSettings) {
    type.Field("inputType", &Self::inputType)
        .Field("keyboardConfig", &Self::keyboardConfig)
        .Field("holdDelay", &Self::holdDelay);
}

// The search runs in list order, so where an action has several keys, their order in the config
// decides which is returned.
Key KeyboardInputConfig::KeyOf(std::string_view action) const {
    const auto control = std::ranges::find(keyboardControls, action, &KeyboardInputControl::Action);
    return control == keyboardControls.end() ? Key::None : control->key;
}

} // namespace korvath
