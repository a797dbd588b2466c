#pragma once

#include "engine/injection/container.h"
#include "engine/scene/component.h"

namespace korvath {

/// Binds every window's mediator, under its own class and its interfaces.
///
/// The loading screen's and the health bars' start with the container. The rest are
/// `INeedInitialize`, and are made when those are first resolved.
void InstallViewMediators(Container& container);

/// The same, as a component of a scene.
class ViewMediatorInstaller final : public Component, public IInstaller {
public:
    void InstallBindings(Container& container) override { InstallViewMediators(container); }
};

} // namespace korvath
