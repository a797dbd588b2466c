#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/event.h"

namespace korvath {

/// A reactive collection of any type. The events pass the address of the element, whose type is
/// the TypeInfo::Element() of the collection.
class ReactiveCollectionBase {
public:
    const Event<const void*>& OnAnyAdded() const { return _onAdded; }
    const Event<const void*>& OnAnyRemoved() const { return _onRemoved; }
    /// Clearing reports no removals.
    const Event<>& OnCleared() const { return _onCleared; }
    /// Raised after each addition, removal or clearing, with the new count.
    const Event<int>& OnCountChanged() const { return _onCountChanged; }

protected:
    ~ReactiveCollectionBase() = default;

    Event<const void*> _onAdded;
    Event<const void*> _onRemoved;
    Event<> _onCleared;
    Event<int> _onCountChanged;
};

/// A list that tells its listeners of each change once it is made. A new listener hears nothing of
/// what is already there. Hand out a const reference to make it read-only.
template <class T>
class ReactiveCollection final : public ReactiveCollectionBase {
public:
    using ValueType = T;

    const std::vector<T>& Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    /// This and the other methods that take an index throw std::out_of_range.
    const T& operator[](int index) const { return _items.at(static_cast<std::size_t>(index)); }
    /// -1 when it is not there.
    int IndexOf(const T& item) const {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(Count(), std::move(item)); }
    void Insert(int index, T item) {
        if (index < 0 || index > Count()) {
            throw std::out_of_range("Inserting outside a reactive collection");
        }
        // Listeners get this copy, which stays put even if one of them changes the list.
        _items.insert(begin() + index, item);
        _onAdded.Invoke(&item);
        _onCountChanged.Invoke(Count());
    }
    /// Removes the first equal item, and says whether there was one.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }
    void RemoveAt(int index) {
        const T removed = (*this)[index];
        _items.erase(begin() + index);
        _onRemoved.Invoke(&removed);
        _onCountChanged.Invoke(Count());
    }
    void Clear() {
        const std::vector<T> removed = std::exchange(_items, {});
        _onCleared.Invoke();
        if (!removed.empty()) {
            _onCountChanged.Invoke(Count());
        }
    }

    /// The listeners take the item.
    template <class Listener>
    Subscription SubscribeToAdd(Listener listener) const {
        return _onAdded.Subscribe(Typed(std::move(listener)));
    }
    template <class Listener>
    Subscription SubscribeToRemove(Listener listener) const {
        return _onRemoved.Subscribe(Typed(std::move(listener)));
    }

private:
    template <class Listener>
    static auto Typed(Listener listener) {
        return [listener = std::move(listener)](const void* item) mutable {
            listener(*static_cast<const T*>(item));
        };
    }

    std::vector<T> _items;
};

} // namespace korvath
