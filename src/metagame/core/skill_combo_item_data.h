#pragma once

#include "metagame/core/ids.h"

namespace korvath {

/// One step of the button sequence that is shown with a skill.
struct SkillComboItemData {
    enum class ComboType { Tap, Hold };

    ComboType Type = ComboType::Tap;
    SpriteAssetId IconId;
    int Count = 0;
    bool UseCounter = false; ///< Whether the count is shown.
};

} // namespace korvath
