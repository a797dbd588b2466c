#pragma once

#include "metagame/core/assert_utils.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace korvath {

/// The one item that `fits`, or null. Two that fit are an InvalidOperationError.
template <class Items, class Predicate>
auto FindSingle(const Items& items, Predicate fits) -> decltype(&*items.begin()) {
    const auto found = std::find_if(items.begin(), items.end(), fits);
    if (found == items.end()) {
        return nullptr;
    }
    if (std::any_of(std::next(found), items.end(), fits)) {
        throw InvalidOperationError("Sequence contains more than one matching element");
    }
    return &*found;
}

/// The one item whose `member` equals `key`, or null.
template <class Items, class Member, class Key>
auto FindSingle(const Items& items, Member member, const Key& key) {
    return FindSingle(items, [&](const auto& item) { return std::invoke(member, item) == key; });
}

template <class Item, class Key>
bool Contains(const std::vector<Item>& items, const Key& key) {
    return std::find(items.begin(), items.end(), key) != items.end();
}

} // namespace korvath
