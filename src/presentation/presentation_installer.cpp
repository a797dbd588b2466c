/*
 * Fills the container with the presentation's services in three ways: assets loaded by id, scene
 * objects instantiated from templates, and types that are bound without an instance being made
 * here. The two templates BindAsset and BindObject carry the first two ways, and
 * InstallPresentation runs the input and effects groups before it adds the camera settings and the
 * sound. Camera creation is a separate installer, because its template is a field that has to be
 * filled in before InstallBindings runs.
 */
#include "presentation/presentation_installer.h"

#include "engine/content/object_template.h"
#include "engine/injection/container.h"
#include "engine/injection/signal_bus.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/reflection/describe.h"
#include "metagame/core/resources.h"
#include "presentation/audio/global_audio_player.h"
#include "presentation/audio/music_manager.h"
#include "presentation/audio/sounds_manager.h"
#include "presentation/cameras/scene_camera_manager.h"
#include "presentation/cameras/third_person_camera_config.h"
#include "presentation/effects/effects_pools_manger.h"
#include "presentation/effects/loot.h"
#include "presentation/input/input_manager.h"
#include "presentation/input/input_switches.h"
#include "presentation/web_strands/math_web.h"
#include "services/timing/running_time_logger.h"
#include "units/contracts/unit_presentation.h"
#include "utility/pools/pools_manager.h"

namespace korvath {
namespace {

// Lets units ask for sounds and loot through IUnitFeedback without knowing the classes behind it.
// Sound goes through a static call, so the loot manager is the one dependency to hold.
class UnitFeedback final : public IUnitFeedback {
public:
    explicit UnitFeedback(Handle<SpawnLootManager> loot) : _loot(loot) {}

    void PlaySound(std::string_view key, Vec3 position) override {
        GlobalAudioPlayer::PlaySFXAtPosition(key, position);
    }

    void SpawnLoot(const IResource& resource, Vec3 position, Handle<SceneObject> target,
                   Vec3 targetOffset) override {
        // The amount is taken from the resource itself, so one call asks for the whole of it.
        _loot->Spawn(resource, position, resource.Amount(), target, targetOffset);
    }

private:
    Handle<SpawnLootManager> _loot;
};

template <class Class>
Binding BindAsset(Container& container, std::string_view id) {
    return container.BindInstance<Class>(ContentLibrary::Current().Load<Class>(id));
}

// Instantiates the template at once, during installation, and hands it this container for
// injection. The template must carry a Class component on the object that Instantiate returns,
// since that component is what gets bound.
template <class Class>
Binding BindObject(Container& container, std::string_view templateId) {
    const Handle<SceneObject> object = Instantiate(templateId, {.container = &container});
    object->SetSurvivesSceneLoad(true);
    return container.BindInstance<Class>(object->Get<Class>());
}

void InstallInput(Container& container) {
    Engine::Get<Input>();
    container.Signals().Declare<ButtonInputSignal>();
    container.Signals().Declare<DirectionInputSignal>();
    BindAsset<PlayerInputSettings>(container, "player_input_settings");
    // The choice is made once, here: a change of isTouch after installation does not swap the
    // bound manager.
    if (Engine::Get<Screen>().isTouch) {
        container.BindInterfaces<ScreenInputManager>();
    } else {
        container.BindInterfaces<KeyboardInputManager>();
    }
    BindObject<InputLocker>(container, "input_locker");
}

void InstallEffects(Container& container) {
    BindAsset<EffectsDictionaryStorage>(container, "EffectsDictionary");
    container.Bind<EffectsPoolsManger>();
    BindObject<PoolsManager>(container, "pools_manager");
    BindObject<SpawnLootManager>(container, "loot_manager");
    BindObject<MathWebSpawner>(container, "web_spawner").As<IWebSpawner>();
    // UnitFeedback's constructor takes the SpawnLootManager that is bound above.
    container.Bind<IUnitFeedback, UnitFeedback>();
}

} // namespace

void InstallPresentation(Container& container) {
    InstallInput(container);
    InstallEffects(container);
    BindAsset<ThirdPersonCameraConfig>(container, "third_person_camera_config")
        .As<IThirdPersonCameraConfig>();
    BindObject<SoundsManager>(container, "sounds_manager").As<ISoundsManager>();
    BindObject<MusicManager>(container, "music_manager").As<IMusicManager>();
}

void CameraManagerInstaller::InstallBindings(Container& container) {
    RunningTimeLogger::WriteEvent("CameraManagerInstaller.Begin");
    const auto manager =
        CameraManager->Instantiate<korvath::CameraManager>({.container = &container});
    manager->Object().SetSurvivesSceneLoad(true);
    container.BindInstance<korvath::CameraManager>(manager).As<ICameraManager>();
    RunningTimeLogger::WriteEvent("CameraManagerInstaller.End");
}

KORVATH_DESCRIBE(CameraManagerInstaller) {
    type.Field("CameraManager", &Self::CameraManager);
}

} // namespace korvath
