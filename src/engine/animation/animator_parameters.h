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
class AnimatorParameters {
public:
    /// 0 until it has been set.
    float Get(ParameterId id) const;
    void Set(ParameterId id, float value);

    void SetTrigger(ParameterId id);
    void ResetTrigger(ParameterId id) { std::erase(_triggers, id); }
    /// From the oldest to the newest.
    std::span<const ParameterId> PendingTriggers() const { return _triggers; }

private:
    std::vector<std::pair<ParameterId, float>> _values;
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
