#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

/// Names an animator parameter, by its name or by the hash of its name.
struct ParameterId {
    constexpr ParameterId() = default;
    constexpr ParameterId(int hash) : hash(hash) {}
    constexpr ParameterId(std::string_view name) {
        std::uint32_t bits = 2166136261u;
        for (const char character : name) {
            bits = (bits ^ static_cast<unsigned char>(character)) * 16777619u;
        }
        hash = name.empty() ? 0 : static_cast<int>(bits);
    }
    constexpr ParameterId(const char* name) : ParameterId(std::string_view(name)) {}
    constexpr ParameterId(const std::string& name) : ParameterId(std::string_view(name)) {}

    constexpr bool IsNone() const { return hash == 0; }
    constexpr bool operator==(const ParameterId&) const = default;

    int hash = 0;
};

enum class ParameterKind { Float, Int, Bool, Trigger };

struct ParameterInfo {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
};

/// An animator's values, all held as numbers, and the triggers that wait to be acted on.
///
/// The values are read and written many times a frame for every figure, so they sit in a table
/// that finds one by its hash in a step or two.
class AnimatorParameters {
public:
    /// 0 until it has been set.
    float Get(ParameterId id) const {
        if (id.IsNone()) {
            return _noneValue;
        }
        for (std::size_t slot = HomeOf(id);; slot = (slot + 1) & _mask) {
            const Slot& each = _slots[slot];
            if (each.id == id) {
                return each.value;
            }
            if (each.id.IsNone()) {
                return 0.0f;
            }
        }
    }
    void Set(ParameterId id, float value);

    void SetTrigger(ParameterId id);
    void ResetTrigger(ParameterId id) { std::erase(_triggers, id); }
    /// From the oldest to the newest.
    std::span<const ParameterId> PendingTriggers() const { return _triggers; }

private:
    /// A slot whose id is none is empty; the value named by none itself is kept apart.
    struct Slot {
        ParameterId id;
        float value = 0.0f;
    };
    static constexpr std::size_t FirstSize = 64;

    std::size_t HomeOf(ParameterId id) const {
        const auto bits = static_cast<std::uint32_t>(id.hash) * 0x9E3779B1u;
        return static_cast<std::size_t>(bits >> 16) & _mask;
    }
    void Grow();

    std::vector<Slot> _slots = std::vector<Slot>(FirstSize);
    std::size_t _mask = FirstSize - 1;
    std::size_t _count = 0;
    float _noneValue = 0.0f;
    std::vector<ParameterId> _triggers;
};

/// Tests that must all hold, written like "MovementSpeed>0.1 !IsCrouch WeaponType=2 Rotate".
class AnimatorCondition {
public:
    AnimatorCondition() = default;
    /// Throws std::invalid_argument for bad syntax or a parameter that is not among `known`.
    AnimatorCondition(std::string_view text, std::span<const ParameterInfo> known);

    bool IsEmpty() const { return _tests.empty(); }
    bool Holds(const AnimatorParameters& parameters) const;

private:
    struct Test {
        ParameterId parameter;
        char relation = '=';
        float value = 0.0f;
        bool negated = false;
    };

    std::vector<Test> _tests;
};

/// The id of `name`, which must be empty or among `known`; otherwise throws std::invalid_argument.
ParameterId RequireParameter(std::string_view name, std::span<const ParameterInfo> known);

} // namespace korvath
