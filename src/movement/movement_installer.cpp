/*
 * Fills the container it is given in one pass. Three content assets are loaded at once: one
 * configures the current physics world and is not bound, the other two are bound as ready
 * instances. The remaining bindings name a type or a factory.
 */
#include "movement/movement_installer.h"

#include "engine/content/content_library.h"
#include "engine/injection/container.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "movement/movement_settings.h"
#include "movement/states/movement_state_machine.h"
#include "movement/units_movement_manager.h"
#include "movement/web_points/web_handles.h"
#include "movement/web_points/web_interaction_config.h"
#include "movement/web_points/web_position_provider.h"
#include "presentation/cameras/camera_manager.h"
#include "presentation/input/input_manager.h"

namespace korvath {

void InstallMovement(Container& container) {
    // Content and physics are both reached through Current(), so each needs a current instance
    // before this runs.
    ContentLibrary& content = ContentLibrary::Current();
    PhysicsWorld::Current().Configure(content.Load<PhysicsSettings>("physics_settings"));
    container.BindInstance<ILayersConfig>(content.Load<LayersConfig>("movement_layers"));
    container.BindInstance<WebInteractionConfig>(
        content.Load<WebInteractionConfig>("web_interaction"));

    container.Bind<IAbstractMovementStateMachineFactory, AbstractMovementStateMachineFactory>();
    container.Bind<IWebHandlesProvider, WebHandlesProvider>();
    container.Bind<IWebPositionProvider, WebPositionProvider>();
    container.BindInterfaces<WebHandlesScanner>();
    // The deleter does nothing, so the container's pointer does not keep the component alive. The
    // host survives scene loads, as a pointer into an unloaded scene would dangle.
    container
        .BindFactory<UnitsMovementManager>([](Container& scope) {
            const Handle<SceneObject> host = SceneObject::Create("UnitsMovementManager");
            host->SetSurvivesSceneLoad(true);
            // The scene owns the driver.
            return std::shared_ptr<UnitsMovementManager>(
                scope.AddComponent<UnitsMovementManager>(*host).Get(), [](auto*) {});
        })
        .NonLazy();
}

} // namespace korvath
