/*
 * Fills the list of choices by calling a method found by name through reflection.
 */
#include "metagame/core/string_data_source_attribute.h"

#include "engine/core/log.h"
#include "engine/reflection/value.h"

namespace korvath {

StringDataSourceAttribute::StringDataSourceAttribute(const TypeInfo& type,
                                                     std::string_view methodName,
                                                     std::span<const Value> arguments) {
    const MemberInfo* method = type.FindMethod(methodName);
    if (!method) {
        Log::Error("Public static method {} is not found in type {}", methodName, type.Name());
        return;
    }
    const Value source = type.Create();
    const Value result = method->Invoke(source.Held(), arguments);
    // `texts` points into `result`, so the list is copied out before that goes away. An empty list
    // still counts as data, unlike a result of another type.
    if (const auto* texts = result.Held().As<std::vector<std::string>>()) {
        _data = *texts;
    }
}

} // namespace korvath
