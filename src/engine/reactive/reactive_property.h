#pragma once

#include <concepts>

#include "engine/core/event.h"

namespace korvath {

class Json;

/// A reactive property of any type. With the type table it lets a binding follow a field by name:
/// the field's TypeInfo::Element() is the type of the value at ValueAddress().
class ReactivePropertyBase {
public:
    virtual const void* ValueAddress() const = 0;
    /// `value` must point at the property's own type.
    virtual void SetFromAddress(const void* value) = 0;
    /// Raised after each change.
    const Event<>& OnChanged() const { return _onChanged; }
    /// Tells the listeners although nothing was set.
    void Notify() { _onChanged.Invoke(); }

protected:
    ~ReactivePropertyBase() = default;

private:
    Event<> _onChanged;
};

/// A value that tells its listeners when it changes; setting an equal value tells nobody. Hand out
/// a const reference to make it read-only. A copy has the value and none of the listeners.
/// In data it is just its value.
template <class T>
class ReactiveProperty final : public ReactivePropertyBase {
public:
    using ValueType = T;

    ReactiveProperty() = default;
    ReactiveProperty(T value) : _value(std::move(value)) {}
    ReactiveProperty(const ReactiveProperty& other)
        : ReactivePropertyBase(), _value(other._value) {}
    ReactiveProperty& operator=(const ReactiveProperty& other) {
        SetValue(other._value);
        return *this;
    }

    const T& Value() const { return _value; }

    void SetValue(T value) {
        if (!Holds(value)) {
            SetValueAndNotify(std::move(value));
        }
    }
    /// Tells the listeners even if the value is the same.
    void SetValueAndNotify(T value) {
        _value = std::move(value);
        Notify();
    }

    /// Calls `listener` with the value now, and after every change until the token is destroyed.
    template <class Listener>
    Subscription Subscribe(Listener listener) const {
        const auto shared = std::make_shared<Listener>(std::move(listener));
        Subscription subscription = OnChanged().Subscribe([this, shared] { (*shared)(_value); });
        (*shared)(_value);
        return subscription;
    }
    /// The same, without the first call.
    template <class Listener>
    Subscription SubscribeToChanges(Listener listener) const {
        return OnChanged().Subscribe(
            [this, listener = std::move(listener)]() mutable { listener(_value); });
    }

    const void* ValueAddress() const override { return &_value; }
    void SetFromAddress(const void* value) override { SetValue(*static_cast<const T*>(value)); }

    template <class Reader>
    void ReadData(const Json& json, Reader& reader) {
        reader.Read(json, _value);
        Notify();
    }
    template <class Writer>
    auto WriteData(Writer& writer) const {
        return writer.Write(_value);
    }

private:
    /// A container claims to be comparable even when its elements are not.
    template <class U>
    static constexpr bool IsComparable() {
        if constexpr (requires { typename U::value_type; }) {
            return std::equality_comparable<U> && IsComparable<typename U::value_type>();
        } else {
            return std::equality_comparable<U>;
        }
    }

    bool Holds([[maybe_unused]] const T& value) const {
        if constexpr (IsComparable<T>()) {
            return _value == value;
        } else {
            return false;
        }
    }

    T _value = T();
};

} // namespace korvath
