/*
 * Picks a preset's name: the localized one when set, else that of its skin template.
 */
#include "units/factory/unit_preset.h"

#include "engine/content/object_template.h"

namespace korvath {

std::string UnitPreset::Name() const {
    return localizedName ? localizedName->Value() : skin.skin->Name();
}

} // namespace korvath
