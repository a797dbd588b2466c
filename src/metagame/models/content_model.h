#pragma once

#include "metagame/entities/game.h"

#include <functional>

namespace korvath {

class Container;

/// Gives content to the player; the caller saves. A skill of a character that is not held is
/// dropped. A list is given whole or not at all: when one of its contents can't be given, nothing
/// of it is.
class IContentModel {
public:
    virtual ~IContentModel() = default;

    virtual void ApplyContent(metagame::Game game, const IContent& content) = 0;
    void ApplyContent(metagame::Game game, const std::vector<std::shared_ptr<IContent>>& contents);
    void ApplyContent(metagame::Game game, const std::vector<ContentItem>& items);

    /// Throws what ApplyContent would throw, and changes nothing: content that names a character
    /// or a skill the configuration doesn't know or hides, even one the player holds. Whatever
    /// takes something in exchange for content asks this first.
    virtual void RequireApplicable(metagame::Game game, const IContent& content) const = 0;
    void RequireApplicable(metagame::Game game,
                           const std::vector<std::shared_ptr<IContent>>& contents) const;
    void RequireApplicable(metagame::Game game, const std::vector<ContentItem>& items) const;
    /// Whether RequireApplicable would pass. Content that can't be given is not offered either.
    bool CanApply(metagame::Game game, const std::vector<ContentItem>& items) const;
};

class IChestModel {
public:
    virtual ~IChestModel() = default;

    /// Called with what a chest holds before the chest is spent; what it throws keeps the chest.
    using DropCheck = std::function<void(const ChestDropResult&)>;

    virtual bool CanOpen(Inventory inventory, const ChestId& chestId) const = 0;
    /// Spends one chest and returns what was in it. If that fails, the chest is kept.
    virtual ChestDropResult Open(Inventory inventory, const ChestId& chestId,
                                 const DropCheck& check = {}) = 0;
};

/// Binds both of the above.
void BindContentModels(Container& container);

} // namespace korvath
