#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text_label.h"
#include "engine/render/effects/particle_system.h"
#include "utility/pools/simple_pool.h"

namespace korvath {

/// Knows each object by its first component.
class ComponentPool final : public Pool<Component> {};
class ImagePool final : public UiPool<Image> {};
class TextPool final : public UiPool<TextLabel> {};

/// Plays a system from its beginning when it is spawned, and empties it when it is despawned.
class ParticlesPool final : public Pool<ParticleSystem> {
public:
    using Pool::Spawn;
    Handle<ParticleSystem> Spawn() override;

private:
    void DespawnComponent(Handle<Component> component) override;
};

} // namespace korvath
