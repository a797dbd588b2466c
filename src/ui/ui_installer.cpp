/*
 * Registers the interface's services in the container and describes the installer's fields. What a
 * constructor takes is bound above the class that takes it: the models factory and the view
 * factories come before the providers, the providers before WindowProvider, and that before
 * UINavigator. Keep to this order when adding a service.
 */
#include "ui/ui_installer.h"

#include "engine/reflection/describe.h"
#include "services/timing/running_time_logger.h"
#include "ui/navigation/transition_rules.h"

namespace korvath {

void UIInstaller::InstallBindings(Container& container) {
    RunningTimeLogger::WriteEvent("UIInstaller.Begin");
    container.Bind<IWindowModelsFactory, WindowModelsFactory>();

    container.BindInstance<ComponentsConfig>(componentsConfig.Shared());
    container.Bind<IComponentViewFactory, ComponentViewFactory>();

    // Both parents are bound as SceneObject, so only the id tells the screens' parent from the
    // popups'.
    container.BindInstance<SceneObject>(screensParent).WithId(ScreenViewFactory::ParentId);
    container.BindInstance<ScreensConfig>(screensConfig.Shared());
    container.Bind<IScreenViewFactory, ScreenViewFactory>();
    container.Bind<IScreenProvider, ScreenProvider>();

    container.BindInstance<SceneObject>(popupsParent).WithId(PopupViewFactory::ParentId);
    container.BindInstance<PopupsConfig>(popupsConfig.Shared());
    container.Bind<IPopupViewFactory, PopupViewFactory>();
    container.Bind<IPopupProvider, PopupProvider>();

    container.Bind<IWindowProvider, WindowProvider>();

    // The rules are built here, during installation, and bound as one shared object.
    container.BindInstance<NavigatorConfig>(
        std::make_shared<NavigatorConfig>(GetNavigatorConfig()));
    container.Bind<IUINavigator, UINavigator>();
    RunningTimeLogger::WriteEvent("UIInstaller.End");
}

KORVATH_DESCRIBE(UIInstaller) {
    type.Field("screensConfig", &Self::screensConfig)
        .Field("popupsConfig", &Self::popupsConfig)
        .Field("componentsConfig", &Self::componentsConfig)
        .Field("popupsParent", &Self::popupsParent)
        .Field("screensParent", &Self::screensParent);
}

} // namespace korvath
