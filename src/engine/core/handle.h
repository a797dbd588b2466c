#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace korvath {

/// Thrown on use of a handle that is empty or whose target is gone.
class DeadHandleError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// One life of one object. Slots are reused but never freed, so an identity is always safe to test.
struct Identity {
    const std::uint32_t* slot = nullptr;
    std::uint32_t generation = 0;

    bool IsAlive() const { return slot != nullptr && *slot == generation; }
    bool operator==(const Identity&) const = default;
};

/// Base of everything that a Handle can point at. Derive from it virtually, so that a class can
/// implement several tracked interfaces. A copy is a different object with its own identity.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    Identity TrackedIdentity() const { return {_slot, _generation}; }

protected:
    /// Makes every handle to this object dead ahead of its destructor, including those made later.
    void InvalidateHandles();

private:
    std::uint32_t* _slot;
    std::uint32_t _generation;
};

namespace detail {
[[noreturn]] void ThrowDeadHandle(const char* function, bool wasSet);
}

/// A non-owning reference that tests false once its target is destroyed, and throws
/// DeadHandleError if it is used then. `T` may be incomplete except where a handle is made.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* target) : _target(target) {
        if (target != nullptr) {
            _identity = target->TrackedIdentity();
        }
    }

    Handle(T& target) : Handle(&target) {}
    /// For code that knows the target's identity but not its class.
    Handle(T* target, Identity identity) : _target(target), _identity(identity) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : _target(other.Get()), _identity(other.TargetIdentity()) {}

    explicit operator bool() const { return _identity.IsAlive(); }

    /// The target, or null when there is none. Do not keep the pointer across frames.
    T* Get() const { return _identity.IsAlive() ? _target : nullptr; }

    T* operator->() const {
        if (!_identity.IsAlive()) {
            detail::ThrowDeadHandle(__PRETTY_FUNCTION__, _identity.slot != nullptr);
        }
        return _target;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a `U`; empty when it is gone or is no `U`.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    Identity TargetIdentity() const { return _identity; }

    /// Handles compare by identity, so a dead one can still be found in a list and removed.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return _identity == other.TargetIdentity();
    }
    bool operator==(const Handle& other) const { return _identity == other._identity; }
    template <class U>
    bool operator==(U* other) const {
        return other != nullptr ? _identity == other->TrackedIdentity() : !_identity.IsAlive();
    }
    bool operator==(std::nullptr_t) const { return !_identity.IsAlive(); }

private:
    T* _target = nullptr;
    Identity _identity;
};

template <class T>
Handle(T*) -> Handle<T>;

} // namespace korvath
