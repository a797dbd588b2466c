#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace korvath {

/// A named group of objects, for collisions, physics queries and camera culling.
///
/// Names are interned on first use, 64 at most, and mean the same for the life of the process: a
/// Layer or LayerMask may be kept in a constant. Never save an index.
class Layer {
public:
    static constexpr int MaxCount = 64;

    /// The layer "Default".
    constexpr Layer() = default;
    static Layer Named(std::string_view name);
    static Layer FromIndex(int index);
    /// How many names are in use.
    static int Count();

    const std::string& Name() const;
    constexpr int Index() const { return _index; }
    bool operator==(const Layer&) const = default;

private:
    std::uint8_t _index = 0;
};

/// A set of layers; empty by default.
struct LayerMask {
    std::uint64_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint64_t bits) : bits(bits) {}
    constexpr LayerMask(Layer layer) : bits(std::uint64_t{1} << layer.Index()) {}

    static constexpr LayerMask All() { return ~LayerMask(); }
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(Layer layer) const { return (bits >> layer.Index() & 1) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits | other.bits); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(bits & other.bits); }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    bool operator==(const LayerMask&) const = default;
};

} // namespace korvath
