/*
 * Stores an animator's values in an open-addressed hash table, keeps its waiting triggers in order
 * of age, and parses and tests conditions on those values. A condition checks its names once, when
 * it is built, and from then on reads the table by hash. Triggers live in a list of their own, so
 * setting one leaves the value under the same id as it was.
 */
#include "engine/animation/animator_parameters.h"

#include <charconv>
#include <sstream>

namespace korvath {

// A NaN or infinite value is ignored, and the earlier one stays.
void AnimatorParameters::Set(ParameterId id, float value) {
    if (!std::isfinite(value)) {
        return;
    }
    if (id.IsNone()) {
        _noneValue = value;
        return;
    }
    for (std::size_t slot = HomeOf(id);; slot = (slot + 1) & _mask) {
        Slot& each = _slots[slot];
        if (each.id == id) {
            each.value = value;
            return;
        }
        if (each.id.IsNone()) {
            each = {id, value};
            // Kept at most half full, so that a search soon meets an empty slot.
            if (2 * ++_count > _slots.size()) {
                // The 33rd id in a table of 64 slots gives 66 > 64 and doubles it. `each` refers
                // to the old table after that, so it must not be used past this call.
                Grow();
            }
            return;
        }
    }
}

void AnimatorParameters::Grow() {
    const std::vector<Slot> old = std::exchange(_slots, std::vector<Slot>(2 * _slots.size()));
    _mask = _slots.size() - 1;
    // A slot's home depends on the mask, so entries are placed anew. Their ids differ from one
    // another, so the first empty slot will do.
    for (const Slot& each : old) {
        if (!each.id.IsNone()) {
            std::size_t slot = HomeOf(each.id);
            while (!_slots[slot].id.IsNone()) {
                slot = (slot + 1) & _mask;
            }
            _slots[slot] = each;
        }
    }
}

void AnimatorParameters::SetTrigger(ParameterId id) {
    // With A and B waiting, setting A again gives B, A: a single entry, now the newest.
    ResetTrigger(id);
    _triggers.push_back(id);
}

AnimatorCondition::AnimatorCondition(std::string_view text, std::span<const ParameterInfo> known) {
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        // "!" and a bare name both flip `negated`: "Rotate" becomes "not equal to 0", and
        // "!Rotate" becomes "equal to 0".
        Test test{.negated = word.starts_with('!')};
        const std::string_view body = std::string_view(word).substr(test.negated ? 1 : 0);
        const std::size_t relation = body.find_first_of("<>=");
        test.parameter = RequireParameter(body.substr(0, relation), known);
        if (relation == std::string_view::npos) {
            test.negated = !test.negated; // A bare name means "is not 0".
        } else {
            // The relation is one character, so "Speed>=1" throws on the "=1" left as its number.
            test.relation = body[relation];
            const char* const end = body.data() + body.size();
            const auto [stop, error] = std::from_chars(&body[relation] + 1, end, test.value);
            if (error != std::errc() || stop != end) {
                throw std::invalid_argument(fmt::format("\"{}\" is not a condition", word));
            }
        }
        _tests.push_back(test);
    }
}

bool AnimatorCondition::Holds(const AnimatorParameters& parameters) const {
    // A condition without tests holds.
    return std::ranges::all_of(_tests, [&](const Test& test) {
        const float value = parameters.Get(test.parameter);
        const bool isMet = test.relation == '<'   ? value < test.value
                           : test.relation == '>' ? value > test.value
                                                  : value == test.value;
        return isMet != test.negated;
    });
}

ParameterId RequireParameter(std::string_view name, std::span<const ParameterInfo> known) {
    if (!name.empty() && std::ranges::find(known, name, &ParameterInfo::name) == known.end()) {
        throw std::invalid_argument(fmt::format("there is no parameter \"{}\"", name));
    }
    return name;
}

} // namespace korvath
