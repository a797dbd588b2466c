/*
 * Moves pooled elements between a list of those handed out and a list of free ones. Retrieving
 * takes a free copy or instantiates a template, lets the caller prepare it while it is off, then
 * switches it on and runs its hooks. Returning runs the opposite hooks and parks the copy under
 * the holder. Listed objects can be destroyed from outside, so empty handles are pruned along the
 * way.
 */
#include "utility/pools/pool_container.h"

#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/injection/container.h"
#include "engine/reflection/describe.h"

namespace korvath {
namespace {

bool IsGone(const Handle<PoolElement>& element) {
    return !element || !element->IsExist();
}

// The result of std::hash may differ between standard libraries; this hash gives a name the same
// seed with each of them. The cast keeps letters above 127 from being sign-extended.
std::uint64_t SeedOf(std::string_view name) {
    std::uint64_t hash = 0xcbf29ce484222325; // FNV-1a
    for (const char letter : name) {
        hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001b3;
    }
    return hash ^ Engine::Current().Options().seed;
}

} // namespace

KORVATH_DESCRIBE(PoolElement) {
    type.Method("ReturnElement", &Self::ReturnElement);
}

void PoolElement::ReturnElement() {
    if (_pool) {
        _pool->ReturnElement(this);
    }
    // Covers an element that has no pool or is not listed as handed out; otherwise the pool has
    // already switched it off.
    Deactivate();
}

PoolContainer::PoolContainer(std::string holderName, Handle<Container> container)
    : _container(container), _random(SeedOf(holderName)) {
    // The name is moved only here, after the initializer above has hashed it.
    _holder = SceneObject::Create(std::move(holderName));
    _holder->SetSurvivesSceneLoad(true);
}

Handle<PoolElement> PoolContainer::RetrieveElement(const Prepare& preCreate) {
    // The element leaves the free list before `preCreate` runs, so a nested retrieval cannot hand
    // out the same one.
    const Handle<PoolElement> element = TakeFreeElement();
    std::erase(_activeElements, nullptr);
    try {
        if (preCreate) {
            preCreate(*element);
        }
    } catch (...) {
        // Without this, an element whose preparation failed would be in neither list and never be
        // reused or destroyed by the pool.
        _inactiveElements.push_back(element);
        throw;
    }
    _activeElements.push_back(element);
    element->Activate();
    element->Subscribe();
    element->OnRetrieved();
    return element;
}

void PoolContainer::ReturnElement(Handle<PoolElement> element) {
    // Unlisted first, because any of its hooks may try to return it again.
    if (!element || std::erase(_activeElements, element) == 0) {
        return;
    }
    element->Unsubscribe();
    element->OnReturned();
    element->Deactivate();
    // A hook may have destroyed the element, and the holder may be gone; then nothing is kept.
    if (element->IsExist() && _holder) {
        element->Object().SetParent(
            _holder, /*keepWorldTransform=*/bool(element.As<AbstractPoolableElement>()));
        // Keeping the world transform under a new parent can change the local scale, so the
        // template's is put back.
        element->Object().SetLocalScale(element->_templateScale);
        _inactiveElements.push_back(element);
    }
}

void PoolContainer::ReturnAllElements() {
    // Walks a copy, because each return erases from the active list.
    for (const Handle<PoolElement>& element : GetActiveElements()) {
        ReturnElement(element);
    }
}

std::vector<Handle<PoolElement>> PoolContainer::GetActiveElements() const {
    std::vector<Handle<PoolElement>> elements = _activeElements;
    std::erase(elements, nullptr);
    return elements;
}

void PoolContainer::DestroyElements() {
    for (auto* list : {&_activeElements, &_inactiveElements}) {
        // The list is emptied before anything is destroyed, so code that runs during destruction
        // cannot change the one being walked.
        for (const Handle<PoolElement>& element : std::exchange(*list, {})) {
            if (element) {
                element->Object().Destroy();
            }
        }
    }
}

Handle<PoolElement> PoolContainer::TakeFreeElement() {
    std::erase_if(_inactiveElements, IsGone);
    if (_inactiveElements.empty()) {
        return CreateElement();
    }
    // The free copies may come from several templates, so this draw also picks the variant.
    const Handle<PoolElement> element = _inactiveElements[_random.Index(_inactiveElements.size())];
    std::erase(_inactiveElements, element);
    return element;
}

Handle<PoolElement> PoolContainer::CreateElement() {
    if (_elementPrefabs.empty()) {
        throw std::out_of_range("A pool without templates can make nothing");
    }
    const Handle<PoolElement> element =
        _elementPrefabs[_random.Index(_elementPrefabs.size())]->Instantiate<PoolElement>(
            {.parent = _holder,
             .container = &*_container,
             .position = Vec3(0.0f),
             .rotation = Quat()});
    auto* decorator = _container->TryResolve<IPooledObjectDecorator>();
    // Only the AbstractPoolableElement branch is decorated, once per copy and not at each
    // retrieval.
    if (decorator && element.As<AbstractPoolableElement>()) {
        decorator->Decorate(element->Object(), *_container);
    }
    element->Deactivate();
    element->InitPool(this);
    // Recorded before a user can rescale the copy; ReturnElement restores it.
    element->_templateScale = element->Object().LocalScale();
    return element;
}

} // namespace korvath
