/*
 * Interns layer names in one list for the whole process, where a name's position is its layer
 * index. Names are only ever appended, so an index keeps its meaning.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <deque>
#include <fmt/format.h>
#include <stdexcept>

namespace korvath {
namespace {

// A deque, because appending leaves references returned by Name valid.
std::deque<std::string>& Names() {
    static std::deque<std::string> names{"Default"};
    return names;
}

} // namespace

Layer Layer::Named(std::string_view name) {
    // With three names, an unknown one gives 3, equal to Count(), and is appended there. With 64
    // it gives 64 and throws.
    const auto index = static_cast<int>(std::ranges::find(Names(), name) - Names().begin());
    if (index == MaxCount) {
        throw std::length_error(fmt::format("There is no room for the layer '{}'", name));
    }
    if (index == Count()) {
        Names().emplace_back(name);
    }
    return FromIndex(index);
}

Layer Layer::FromIndex(int index) {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range(fmt::format("There is no layer {}", index));
    }
    Layer layer;
    layer._index = static_cast<std::uint8_t>(index);
    return layer;
}

int Layer::Count() {
    return static_cast<int>(Names().size());
}

const std::string& Layer::Name() const {
    return Names()[_index];
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) {
        mask = mask | Layer::Named(name);
    }
    return mask;
}

} // namespace korvath
