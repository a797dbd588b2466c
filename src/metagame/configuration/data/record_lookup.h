#pragma once

#include "metagame/configuration/configuration_exception.h"
#include "metagame/core/lookup.h"

namespace korvath {

// What the look-ups of the configuration records have in common.

/// `*record`, or a ConfigurationException that reads "Can't find <what> <key>".
template <class Record, class Key>
const Record& RequireRecord(const Record* record, std::string_view what, const Key& key) {
    if (!record) {
        throw ConfigurationException(fmt::format("Can't find {} {}", what, key));
    }
    return *record;
}

/// The last record whose CampaignLevel has been reached, or null.
template <class Record>
const Record* FindLastReached(const std::vector<Record>& records, int campaignLevel) {
    const Record* last = nullptr;
    for (const Record& record : records) {
        if (record.CampaignLevel <= campaignLevel) {
            last = &record;
        }
    }
    return last;
}

} // namespace korvath
