#pragma once

namespace korvath {

/// An entity: a view of a saved record, through which changes go straight to that record.
template <class T>
class IHasState {
public:
    virtual ~IHasState() = default;
    virtual T& State() const = 0;
};

} // namespace korvath
