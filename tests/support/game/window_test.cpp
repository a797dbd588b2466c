/*
 * Sets up the interface with a container of its own instead of a running game. The constructor
 * puts the language controller and the view anchors into `scope` before the installer adds its
 * bindings there, and windows are then resolved from that same scope. A test opens a window, fills
 * its model and looks at the result by widget name or through Inspect.
 */
#include "support/game/window_test.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/text/text_label.h"
#include "engine/content/object_template.h"
#include "engine/render/camera.h"
#include "support/game/window_inspection.h"
#include "ui/ui_installer.h"
#include "ui/views/style/view_anchors.h"
#include "utility/localization/language_controller.h"

namespace korvath {

WindowTest::WindowTest() {
    camera = SceneObject::Create("Camera")->Add<Camera>();
    camera->Object().SetPosition({0.0f, 2.0f, 0.0f});
    languages = Instantiate("localization")->Get<LanguageController>();
    scope.BindInstance<LanguageController>(languages);
    scope.Bind<IViewAnchorProviderService, ViewAnchorProviderService>();
    canvas = Instantiate("user_interface");
    canvas->Get<UIInstaller>()->InstallBindings(scope);
}

WindowModel WindowTest::OpenWindow(const std::type_info& model, bool isScreen) {
    const IWindowProvider& windows = scope.Resolve<IWindowProvider>();
    // Screens and popups are held apart, so a wrong `isScreen` searches the wrong set; Open
    // derives it from the model's base class.
    const WindowModel opened =
        isScreen ? windows.Screens().GetByType(model) : windows.Popups().GetByType(model, true);
    opened->Show.Execute();
    return opened;
}

void WindowTest::Inspect(std::string_view name) {
    RunFor(0.4f);
    InspectWindows(*this, *languages, name);
}

Handle<SceneObject> WindowTest::Widget(std::string_view name) {
    return Engine::Get<CanvasSystem>().FindWidget(name);
}

std::string WindowTest::TextOf(std::string_view name) {
    // The widget must be on show, with a label on it or below it.
    return Widget(name)->GetInChildren<TextLabel>()->Text();
}

} // namespace korvath
