#pragma once

#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "units/attributes/attribute_conditions.h"

namespace korvath {

/// Lets data give a condition as an object with a "$type" or, through `parse`, as an expression.
template <class Interface>
void DescribeConditionRef(TypeBuilder<ConditionRef<Interface>>& type,
                          ConditionRef<Interface> (*parse)(std::string_view) = nullptr) {
    type.Convert([parse](ConditionRef<Interface>& self, const Json& json, DataReader& reader) {
        if (parse != nullptr && json.IsString()) {
            self = parse(json.AsString());
        } else {
            reader.Read(json, self.condition);
        }
    });
}

} // namespace korvath
