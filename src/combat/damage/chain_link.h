#pragma once

#include <memory>
#include <string>
#include <vector>

namespace korvath {

/// One link of a chain of `Link`s, which owns the links behind it.
template <class Link>
class ChainLink {
public:
    virtual ~ChainLink() = default;

    virtual std::string Name() const = 0;
    Link* Next() const { return _next.get(); }
    Link& Last() { return _next ? _next->Last() : static_cast<Link&>(*this); }

    /// Inserts `next`, with the links behind it, directly after this one. Null cuts the chain here.
    /// Returns the last link.
    Link& SetNext(std::unique_ptr<Link> next) {
        if (next) {
            next->Last()._next = std::move(_next);
        }
        _next = std::move(next);
        return Last();
    }

    /// From this link to the last.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const ChainLink* link = this; link != nullptr; link = link->Next()) {
            names.push_back(link->Name());
        }
        return names;
    }

private:
    std::unique_ptr<Link> _next;
};

} // namespace korvath
