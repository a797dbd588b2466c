#pragma once

#include "engine/reflection/json.h"

#include <vector>

namespace korvath {

/// A table of records. In data it is an array; as an asset of its own, an object whose "Items"
/// holds that array.
template <class T>
struct ListConfigAsset {
    using ValueType = T;

    std::vector<T> Items;

    int Count() const { return static_cast<int>(Items.size()); }
    /// Throws std::out_of_range.
    const T& operator[](int index) const { return Items.at(static_cast<std::size_t>(index)); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

    template <class Reader>
    void ReadData(const Json& json, Reader& reader) {
        if (json.IsObject()) {
            reader.AllowOnly(json, {"Items"});
            reader.ReadMember(json, "Items", Items);
        } else {
            reader.Read(json, Items);
        }
    }
    template <class Writer>
    Json WriteData(Writer& writer) const {
        return writer.Write(Items);
    }
};

} // namespace korvath
