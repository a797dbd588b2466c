#pragma once

#include "engine/content/content_library.h"

namespace korvath {

/// Lets a long list be written as many small files: appends the `list` of every `Part` in that
/// folder of content/, in the order of their ids. An empty `folder` adds nothing. The asset that
/// gathers must lie outside the folder.
template <class Part, class Item>
void AppendFromFolder(std::vector<Item>& items, const std::string& folder,
                      std::vector<Item> Part::* list) {
    if (folder.empty()) {
        return;
    }
    ContentLibrary& content = ContentLibrary::Current();
    for (const std::string& id : content.IdsOf<Part>(folder)) {
        const std::vector<Item>& more = content.Load<Part>(id).*list;
        items.insert(items.end(), more.begin(), more.end());
    }
}

} // namespace korvath
