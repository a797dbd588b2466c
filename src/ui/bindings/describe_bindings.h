#pragma once

#include "engine/reflection/describe.h"
#include "ui/bindings/binding_marks.h"

namespace korvath {

/// Lists the members of a view model that bind to its view, in the order their values are to
/// arrive:
///
///     KORVATH_DESCRIBE(ShopViewModel) {
///         Bindings(type).Data("Cash", &Self::Cash).Data("Product", &Self::Products)
///                       .Command("Clear", &Self::Clear);
///     }
///
/// The name is that of the view's described property or method; for a collection, what follows
/// "Add" and "Remove". Every view model needs a description, even an empty one.
template <class Model>
class Bindings {
public:
    explicit Bindings(TypeBuilder<Model>& type) : _type(type) {}

    template <class Member>
    Bindings& Data(std::string_view targetName, Member member) {
        _type.Field(targetName, member).Tag(DataBindingAttribute, targetName);
        return *this;
    }
    template <class Member>
    Bindings& Command(std::string_view targetName, Member member) {
        _type.Field(targetName, member).Tag(CommandBindingAttribute, targetName);
        return *this;
    }

private:
    TypeBuilder<Model>& _type;
};

} // namespace korvath
