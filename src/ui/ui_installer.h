#pragma once

#include "engine/injection/container.h"
#include "ui/bindings/view_factories.h"

namespace korvath {

/// Binds the view factories, the window providers and the navigator. It sits on the interface's
/// canvas, the template "user_interface".
class UIInstaller final : public Component, public IInstaller {
public:
    AssetRef<ScreensConfig> screensConfig;
    AssetRef<PopupsConfig> popupsConfig;
    AssetRef<ComponentsConfig> componentsConfig;
    Handle<SceneObject> popupsParent;
    Handle<SceneObject> screensParent;

    void InstallBindings(Container& container) override;
};

} // namespace korvath
