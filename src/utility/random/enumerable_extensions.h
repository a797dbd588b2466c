#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace korvath {

/// Anything whose `Range(min, max)` draws a whole number from min up to, but not including, max.
template <class Source>
concept RandomRangeSource = requires(Source& source) {
    { source.Range(0, 1) } -> std::convertible_to<int>;
};

/// Picks from lists with a random service of the caller's, so that a seed repeats them.
class IEnumerableExtensions {
public:
    /// -1 when no item fits.
    template <class T, class Predicate>
    static int FindIndex(const std::vector<T>& items, Predicate predicate) {
        const auto found = std::ranges::find_if(items, predicate);
        return found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }

    /// Nothing from an empty list.
    template <class T>
    static std::optional<T> SelectRandom(const std::vector<T>& items,
                                         RandomRangeSource auto& random) {
        return items.empty() ? std::nullopt
                             : std::optional<T>(items[random.Range(0, Count(items))]);
    }

    template <class T>
    static std::optional<T> SelectRandom(std::vector<T> items,
                                         std::predicate<const T&> auto selector,
                                         RandomRangeSource auto& random) {
        std::erase_if(items, std::not_fn(selector));
        return SelectRandom(items, random);
    }

    /// Items at `count` different places, in the order drawn; all, in order, if there are no more.
    template <class T>
    static std::vector<T> SelectRandom(const std::vector<T>& items, RandomRangeSource auto& random,
                                       int count) {
        if (count >= Count(items)) {
            return items;
        }
        std::vector<bool> taken(items.size());
        std::vector<T> chosen;
        while (Count(chosen) < count) {
            const int position = random.Range(0, Count(items));
            if (!taken[position]) {
                taken[position] = true;
                chosen.push_back(items[position]);
            }
        }
        return chosen;
    }

    /// An item, as likely as its share of the whole-number weights.
    /// Throws std::logic_error when there is no item, or no weight.
    template <class T, class Weight>
    static T SelectWeightedRandom(const std::vector<T>& items, Weight weight,
                                  RandomRangeSource auto& random) {
        return items[DrawWeighted(items, weight, random)];
    }

    /// `count` different items by weight; all that have any, in order, if there are no more.
    template <class T, class Weight>
    static std::vector<T> SelectWeightedRandom(std::vector<T> items, Weight weight,
                                               RandomRangeSource auto& random, int count) {
        std::erase_if(items, [&](const T& item) { return std::invoke(weight, item) == 0; });
        if (count >= Count(items)) {
            return items;
        }
        std::vector<T> chosen;
        while (Count(chosen) < count) {
            const auto pick = items.begin() + DrawWeighted(items, weight, random);
            chosen.push_back(std::move(*pick));
            items.erase(pick);
        }
        return chosen;
    }

    template <class T>
    static std::vector<T> Shuffle(std::vector<T> items, RandomRangeSource auto& random) {
        for (int remaining = Count(items); remaining > 1; --remaining) {
            std::swap(items[remaining - 1], items[random.Range(0, remaining)]);
        }
        return items;
    }

private:
    template <class T>
    static int Count(const std::vector<T>& items) {
        return static_cast<int>(items.size());
    }

    template <class T, class Weight>
    static int DrawWeighted(const std::vector<T>& items, Weight& weight,
                            RandomRangeSource auto& random) {
        if (items.empty()) {
            throw std::logic_error("The collection is empty");
        }
        int total = 0;
        for (const T& item : items) {
            total += std::invoke(weight, item);
        }
        if (total <= 0) {
            throw std::logic_error("The total weight of items is 0");
        }
        int rest = random.Range(0, total);
        int index = 0;
        while (index + 1 < Count(items) && rest >= std::invoke(weight, items[index])) {
            rest -= std::invoke(weight, items[index++]);
        }
        return index;
    }
};

} // namespace korvath
