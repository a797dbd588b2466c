/*
 * Names skill models and describes their data fields for reflection.
 */
#include "units/contracts/skill_models.h"

#include "engine/core/log.h"
#include "engine/reflection/describe.h"

namespace korvath {

const std::string& SkillModel::ComposeName(std::string_view infix) const {
    // Built on the first call and then kept, so a later change of `key` or another `infix` has no
    // effect on the name.
    if (_skillName.empty()) {
        _skillName = fmt::format("{}{}{}", key.empty() ? AssetId() : key, infix,
                                 ReadableName(typeid(*this)));
    }
    return _skillName;
}

KORVATH_ENUM(ButtonState, PRESS, RELEASE, HOLD, None);

KORVATH_DESCRIBE(SkillModel) {
    type.Field("key", &Self::key);
}

KORVATH_DESCRIBE(PassiveSkillModel) {
    type.Field("duration", &Self::duration);
}

} // namespace korvath
