#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace korvath {

// Characters and skills are each kept in two lists: those the player owns, and those only lent.

template <class Record>
using HeldRecords = std::vector<std::shared_ptr<Record>>;

/// Null when it is in neither list.
template <class Record, class Id>
std::shared_ptr<Record> FindHeld(const HeldRecords<Record>& owned, const HeldRecords<Record>& lent,
                                 const Id& id) {
    for (const HeldRecords<Record>* records : {&owned, &lent}) {
        if (const auto found = std::ranges::find(*records, id, &Record::Id);
            found != records->end()) {
            return *found;
        }
    }
    return nullptr;
}

/// Returns whether it was there.
template <class Record, class Id>
bool RemoveHeld(HeldRecords<Record>& records, Id id) {
    return std::erase_if(records, [&](const std::shared_ptr<Record>& record) {
               return record->Id == id;
           }) > 0;
}

/// Makes `given` owned, and returns the record that is kept. If it is held already, that record
/// stays, at the higher of the two levels; a loan becomes a possession.
template <class Record>
Record& AddOwned(HeldRecords<Record>& owned, HeldRecords<Record>& lent,
                 const std::shared_ptr<Record>& given) {
    const std::shared_ptr<Record> held = FindHeld(owned, lent, given->Id);
    if (!held) {
        return *owned.emplace_back(given);
    }
    if (RemoveHeld(lent, given->Id) && !FindHeld(owned, lent, given->Id)) {
        owned.push_back(held);
    }
    held->Level.SetValue(std::max(held->Level.Value(), given->Level.Value()));
    return *held;
}

} // namespace korvath
