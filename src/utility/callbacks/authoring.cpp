/*
 * Splits a comma-separated property list and pairs each name with the value at the same position.
 */
#include "utility/callbacks/authoring.h"

#include <sstream>

namespace korvath::authoring {

ConditionalFieldAttribute::ConditionalFieldAttribute(const std::string& properties,
                                                     const std::vector<Value>& values) {
    std::vector<std::string> names;
    std::istringstream list(properties);
    // Names are kept as written, spaces included: "a, b" gives "a" and " b".
    for (std::string name; std::getline(list, name, ',');) {
        names.push_back(name);
    }
    for (std::size_t index = 0; names.size() == values.size() && index < names.size(); ++index) {
        fields.push_back({names[index], values[index]});
    }
}

} // namespace korvath::authoring
