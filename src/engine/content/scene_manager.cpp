/*
 * Swaps one scene for another, either at once through Load or by a queue served one request a
 * frame. Load clears the old objects, unused assets and scope, then builds, injects and activates
 * the new objects before it starts the scope and tells the listeners.
 */
#include "engine/content/scene_manager.h"

#include "engine/assets/asset_store.h"
#include "engine/audio/audio.h"
#include "engine/content/content_library.h"
#include "engine/content/object_builder.h"
#include "engine/content/scene_asset.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/render/model_library.h"
#include "engine/scene/world.h"

namespace korvath {

namespace {

// Gathers the components of all roots first, then goes over them twice. Installers are injected
// and add their bindings in the first pass, so the rest can receive those bindings in the second,
// whichever root they are on. An installer itself can count only on the parent scope and on
// installers before it.
void InstallAndInject(const std::vector<Handle<SceneObject>>& roots, Container& scope) {
    std::vector<Handle<Component>> components;
    for (const Handle<SceneObject> root : roots) {
        std::ranges::copy(root->GetAllInChildren<Component>(Inactive::Include),
                          std::back_inserter(components));
    }
    for (const Handle<Component> component : components) {
        if (auto* installer = dynamic_cast<IInstaller*>(component.Get())) {
            scope.Inject(*component);
            installer->InstallBindings(scope);
        }
    }
    for (const Handle<Component> component : components) {
        if (!dynamic_cast<IInstaller*>(component.Get())) {
            Guarded(component->Object().Name(), [&] { scope.Inject(*component); });
        }
    }
}

} // namespace

SceneManager::SceneManager() {
    // The game-wide scope is made first so that it outlives the scene's.
    Container::Root();
    _frame = Engine::Current().OnPhase(FramePhase::Input, [this] { ServeNextRequest(); });
}

// Defined here because the unique_ptr needs the complete Container type to delete it.
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    return Engine::Get<SceneManager>();
}

Container& SceneManager::Scope() const {
    return _scope ? *_scope : Container::Root();
}

std::shared_ptr<const SceneLoad> SceneManager::LoadAsync(std::string name) {
    return _requests.emplace_back(std::make_shared<SceneLoad>(std::move(name)));
}

void SceneManager::ServeNextRequest() {
    if (_requests.empty()) {
        return;
    }
    // Holds the request even if the caller has dropped it. It leaves the queue before loading, so
    // a failed load is not tried again.
    const std::shared_ptr<SceneLoad> request = _requests.front();
    _requests.pop_front();
    try {
        Load(request->name);
    } catch (const std::exception& error) {
        request->hasFailed = true;
        Log::Exception(error, "loading the scene " + request->name);
    }
    // Set last, and after a failure too, so whoever sees isDone can rely on hasFailed.
    request->isDone = true;
}

void SceneManager::ForgetUnusedAssets() {
    if (Audio* audio = Engine::Find<Audio>()) {
        audio->ForgetUnused();
    }
    if (ModelLibrary* models = Engine::Find<ModelLibrary>()) {
        models->ForgetUnused();
    }
    if (AssetStore* store = Engine::Find<AssetStore>()) {
        store->ForgetUnheldClips();
    }
}

void SceneManager::ForgetLevelAssets() {
    if (ModelLibrary* models = Engine::Find<ModelLibrary>()) {
        models->ForgetUnshown();
    }
    ForgetUnusedAssets();
}

void SceneManager::Load(const std::string& name) {
    // Read first, so that a missing scene leaves the present one standing.
    const SceneAsset& scene = ContentLibrary::Current().Load<SceneAsset>(name);
    // The old scene cannot be brought back from here on, even if building the new one throws.
    World::Current().DestroySceneObjects();
    World::Current().FinishDestruction();
    ForgetUnusedAssets();
    // Reset first, or the new scope would be created while the old one still existed.
    _scope.reset();
    _scope = Container::Root().CreateChild();
    _activeName = name;

    const std::vector<Handle<SceneObject>> roots = BuildObjects(scene.objects, {});
    InstallAndInject(roots, *_scope);
    // Roots match the recipes by index. None is activated until injection has been through them
    // all.
    for (std::size_t index = 0; index < roots.size(); ++index) {
        roots[index]->SetActive(scene.objects[index].active);
    }
    _scope->Start();
    _onLoaded.Invoke(_activeName);
}

} // namespace korvath
