/*
 * Describes the concrete pools and restarts particle systems as they come and go.
 */
#include "utility/pools/component_pools.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(ComponentPool) {}
KORVATH_DESCRIBE(ImagePool) {}
KORVATH_DESCRIBE(TextPool) {}
KORVATH_DESCRIBE(ParticlesPool) {}

Handle<ParticleSystem> ParticlesPool::Spawn() {
    // The base call has switched the object on before the system is cleared and played.
    const Handle<ParticleSystem> system = Pool::Spawn();
    system->Clear();
    system->Play();
    return system;
}

void ParticlesPool::DespawnComponent(Handle<Component> component) {
    if (const Handle<ParticleSystem> system = component.As<ParticleSystem>()) {
        system->Stop();
        system->Clear();
    }
    // Runs for an empty handle too, because the base then prunes destroyed entries.
    Pool::DespawnComponent(component);
}

} // namespace korvath
