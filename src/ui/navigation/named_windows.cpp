/*
 * Turns the name of a view model's class into its window, by way of the type registry.
 */
#include "ui/navigation/named_windows.h"

#include "engine/reflection/type_of.h"

namespace korvath {

bool HasWindow(std::string_view viewModelName) {
    return TypeInfo::Find(viewModelName) != nullptr;
}

WindowModel GetWindowByName(IWindowProvider& windowProvider, std::string_view viewModelName) {
    const TypeInfo* type = TypeInfo::Find(viewModelName);
    if (!type) {
        throw TypeError(fmt::format("There is no window called {}", viewModelName));
    }
    // Whatever is not a screen is looked up among the popups, so the name has to be that of a
    // window.
    return type->IsA(TypeOf<ScreenViewModelBase>())
               ? windowProvider.Screens().GetByType(type->Id())
               : windowProvider.Popups().GetByType(type->Id(), true);
}

} // namespace korvath
