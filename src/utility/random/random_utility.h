#pragma once

#include "engine/core/random.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

namespace korvath {

/// Picks made with the engine's generator. Picking from nothing throws std::out_of_range.
class RandomUtility {
public:
    template <class T>
    static T GetRandom(const std::vector<T>& items) {
        return items.at(Random::Shared().Index(items.size()));
    }
    /// From -value to value.
    static float GetRandom(float value) { return Random::Shared().Range(-value, value); }

    /// `count` different values of `items`.
    template <class T>
    static std::vector<T> GetRandomSet(const std::vector<T>& items, int count) {
        std::vector<T> candidates;
        for (const T& item : items) {
            if (std::find(candidates.begin(), candidates.end(), item) == candidates.end()) {
                candidates.push_back(item);
            }
        }
        std::vector<T> chosen;
        for (int round = 0; round < count; ++round) {
            chosen.push_back(GetRandom(candidates));
            std::erase(candidates, chosen.back());
        }
        return chosen;
    }

    /// An index, as likely as its share of the weights; 0 when there are none.
    static int GetWeightedRandomIndex(std::span<const float> weights);
};

class ListUtility {
public:
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (std::size_t remaining = list.size(); remaining > 1; --remaining) {
            std::swap(list[Generator().Index(remaining)], list[remaining - 1]);
        }
    }

    /// Moves the last item to the front, `steps` times.
    template <class T>
    static void MoveForward(std::vector<T>& list, int steps) {
        if (steps <= 0) {
            return;
        }
        if (list.empty()) {
            throw std::out_of_range("An empty list has no item to move");
        }
        std::rotate(list.rbegin(), list.rbegin() + steps % list.size(), list.rend());
    }

private:
    /// Apart from the engine's, so that shuffling leaves other draws as they were.
    static Random& Generator();
};

} // namespace korvath
