#pragma once

#include "engine/injection/container.h"
#include "support/engine/engine_test.h"
#include "support/engine/fingers.h"
#include "ui/navigation/window_providers.h"

namespace korvath {

class Camera;
class LanguageController;

/// The shipped interface with no game behind it: a test fills the view models itself. The camera
/// stands at (0, 2, 0) and looks along +z.
class WindowTest : public EngineTest {
public:
    WindowTest();

    /// Builds the window's view and makes it visible.
    template <class Model>
    Model& Open() {
        const auto model = std::static_pointer_cast<Model>(
            OpenWindow(typeid(Model), std::derived_from<Model, ScreenViewModelBase>));
        return *model;
    }
    WindowModel OpenWindow(const std::type_info& model, bool isScreen);

    /// Lets windows ease in, and then calls InspectWindows (window_inspection.h).
    void Inspect(std::string_view name);

    /// The topmost active object of that name; empty when there is none.
    static Handle<SceneObject> Widget(std::string_view name);
    /// The first text on or below that widget.
    static std::string TextOf(std::string_view name);

    Container scope;
    Handle<SceneObject> canvas;
    Handle<Camera> camera;
    Handle<LanguageController> languages;
    Fingers fingers{*this};
};

} // namespace korvath
