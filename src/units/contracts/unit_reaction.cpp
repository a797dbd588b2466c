/*
 * Gives names to skill statuses and reaction data, compares counter reaction kinds, and describes
 * these types for reflection.
 */
#include "units/contracts/unit_reaction.h"

#include "engine/core/log.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"

#include <strings.h>

namespace korvath {

std::string_view ToString(SkillStatus status) {
    // Indexed by the enum's value, so the order must match SkillStatus: Running is 3 and gives the
    // fourth name.
    constexpr std::string_view names[] = {"Inactive", "Failed", "Success", "Running"};
    return names[static_cast<int>(status)];
}

std::string UnitReactionData::Name() const {
    const std::string name = ReadableName(typeid(*this));
    // Cuts at the last "ReactionData"; a class name without it is kept whole, as rfind then gives
    // npos.
    return name.substr(0, name.rfind("ReactionData"));
}

bool CounterReactionType::operator==(const CounterReactionType& other) const {
    return strcasecmp(name.c_str(), other.name.c_str()) == 0;
}

KORVATH_ENUM(SkillStatus, Inactive, Failed, Success, Running);

KORVATH_DESCRIBE(UnitReactionData) {
    type.Field("temporaryAttributes", &Self::temporaryAttributes);
}

KORVATH_DESCRIBE(CounterReactionType) {
    // Data gives the name itself, not an object with a `name` field.
    type.Convert(
        [](Self& self, const Json& json, DataReader& reader) { reader.Read(json, self.name); });
}

} // namespace korvath
