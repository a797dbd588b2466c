/*
 * Sets up the presentation services alone on the root container and gives tests short ways to
 * resolve them and to build scene objects. Derived fixtures may do both in their field
 * initializers, since this base is constructed first.
 */
#pragma once

#include "engine/content/object_template.h"
#include "engine/injection/container.h"
#include "presentation/presentation_installer.h"
#include "support/engine/engine_test.h"

namespace korvath {

/// The shipped cameras, input, sound and effects, with no game around them.
class PresentationTest : public EngineTest {
protected:
    PresentationTest() {
        InstallPresentation(Container::Root());
        ContentLibrary::Current()
            .Load<CameraManagerInstaller>("camera_manager_installer")
            .InstallBindings(Container::Root());
        // Comes after both sets of bindings, those made in code and those of the loaded camera
        // installer.
        Container::Root().Start();
    }

    template <class Service>
    static Service& Get() {
        return Container::Root().Resolve<Service>();
    }

    /// Builds an object from a template's text.
    static Handle<SceneObject> Build(const std::string& json) {
        return DataReader().Read<TemplateRef>(Json::Parse(json))->Instantiate();
    }

    static Handle<SceneObject> MarkerAt(Vec3 position) {
        const Handle<SceneObject> marker = SceneObject::Create("marker");
        marker->SetPosition(position);
        return marker;
    }

    // The size is applied as scale to a unit box: centred at z = 50.5 with a depth of 1, its near
    // face is at 50.
    static Handle<SceneObject> Block(Vec3 center, Vec3 size) {
        const Handle<SceneObject> block = Build(R"({"layer": "stage", "BoxCollider": {}})");
        block->SetLocalTransform(center, {}, size);
        return block;
    }
};

} // namespace korvath
