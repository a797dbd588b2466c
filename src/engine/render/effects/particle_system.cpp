/*
 * Simulates particles and turns them into one mesh of cards for the view. OnLateUpdate moves and
 * ages them, then AdvanceEmitter turns elapsed time into Emit calls, which take their starts from
 * PickStart; Collect rebuilds _mesh from what lives. Positions and velocities are in the object's
 * space with followsObject and in the world's without, so Emit and AddToMesh must convert alike,
 * and changing the flag while particles live would misplace them. The mesh is in world space
 * either way.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/view.h"

namespace korvath {
namespace {

// Hands each new system its own seed. It starts from a fixed value, so systems made in the same
// order get the same seeds.
struct ParticleSeeds {
    Random random{0x5eed};
};

} // namespace

KORVATH_ENUM(EmitterShape, Sphere, Hemisphere, Cone, Ring, Box);
KORVATH_ENUM(ParticleFacing, Camera, Velocity, Ground, Forward);

KORVATH_DESCRIBE(ParticleSystem) {
    type.Field("duration", &Self::duration)
        .Field("looping", &Self::looping)
        .Field("playOnEnable", &Self::playOnEnable)
        .Field("delay", &Self::delay)
        .Field("burst", &Self::burst)
        .Field("rate", &Self::rate)
        .Field("maxParticles", &Self::maxParticles)
        .Field("shape", &Self::shape)
        .Field("radius", &Self::radius)
        .Field("angle", &Self::angle)
        .Field("box", &Self::box)
        .Field("followsObject", &Self::followsObject)
        .Field("lifetime", &Self::lifetime)
        .Field("speed", &Self::speed)
        .Field("size", &Self::size)
        .Field("rotation", &Self::rotation)
        .Field("spin", &Self::spin)
        .Field("gravity", &Self::gravity)
        .Field("drag", &Self::drag)
        .Field("color", &Self::color)
        .Field("otherColor", &Self::otherColor)
        .Field("colorOverLife", &Self::colorOverLife)
        .Field("sizeOverLife", &Self::sizeOverLife)
        .Field("facing", &Self::facing)
        .Field("stretch", &Self::stretch)
        .Field("sprite", &Self::sprite)
        .Field("additive", &Self::additive)
        .Field("realTime", &Self::realTime)
        .Method("Play", &Self::Play)
        .Method("Stop", &Self::Stop)
        .Method("Clear", &Self::Clear);
}

ParticleSystem::ParticleSystem() : _random(Engine::Get<ParticleSeeds>().random.NextBits()) {
    castsShadow = false;
}

// Particles already in flight stay; Clear removes them.
void ParticleSystem::Play() {
    for (const auto& system : Object().GetAllInChildren<ParticleSystem>()) {
        system->Restart();
    }
}

void ParticleSystem::Stop() {
    for (const auto& system : Object().GetAllInChildren<ParticleSystem>()) {
        system->_emitting = false;
    }
}

void ParticleSystem::Clear() {
    for (const auto& system : Object().GetAllInChildren<ParticleSystem>()) {
        system->_particles.clear();
    }
}

void ParticleSystem::Emit(int count) {
    if (!Engine::Current().IsDrawn()) {
        // Placing a particle reads where the emitter is, which can mean posing a whole figure for
        // it, and nobody would see where it went.
        for (count = std::min(count, maxParticles - ParticleCount()); count > 0; --count) {
            // Colour, size and motion are fillers, but the lifetime is real, so IsAlive and
            // ParticleCount still run their course.
            _particles.push_back({.position = Vec3(0.0f),
                                  .velocity = Vec3(0.0f),
                                  .color = color,
                                  .size = 0.0f,
                                  .rotation = 0.0f,
                                  .spin = 0.0f,
                                  .lifetime = std::max(Pick(lifetime), 0.001f),
                                  .isPlaced = false});
            _holdsUnplaced = true;
        }
        return;
    }
    // With followsObject, TransformPoint applies the scale to positions when drawing, so only a
    // world-space velocity takes it here. The size is not transformed later and takes it in both
    // cases.
    const float scale = std::abs(Object().WorldScale().x);
    // The room under maxParticles caps the count: with 190 alive of 200, a burst of 30 starts 10
    // and the rest are lost. With no room the loop does not run.
    for (count = std::min(count, maxParticles - ParticleCount()); count > 0; --count) {
        const Ray start = PickStart();
        const Vec3 origin =
            followsObject ? Object().InverseTransformPoint(start.origin) : start.origin;
        const Vec3 direction = followsObject ? Object().InverseTransformDirection(start.direction)
                                             : start.direction * scale;
        // The floor under the lifetime keeps age / lifetime in AddToMesh from dividing by zero.
        _particles.push_back({.position = origin,
                              .velocity = direction * Pick(speed),
                              .color = Lerp(color, otherColor.value_or(color), _random.Value()),
                              .size = Pick(size) * scale,
                              .rotation = Pick(rotation),
                              .spin = Pick(spin),
                              .lifetime = std::max(Pick(lifetime), 0.001f)});
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) {
        Restart();
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::OnLateUpdate() {
    const float seconds = realTime ? Time::RealDelta() : Time::Delta();
    // An exponential gives the same loss however the time is split: drag 1 keeps 0.607 of the
    // speed over half a second and 0.368 over two halves.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : _particles) {
        particle.velocity = particle.velocity * kept + axis::Down * gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        particle.age += seconds;
    }
    // Expiry comes before emission, which frees room under maxParticles. New particles miss this
    // frame's step, so they are first drawn at their start, with age 0.
    std::erase_if(_particles, [](const Particle& each) { return each.age >= each.lifetime; });
    if (_emitting) {
        AdvanceEmitter(seconds);
    }
}

void ParticleSystem::Restart() {
    // Negative time is the delay still to run. Later loops start from 0, so the delay is not
    // repeated.
    _time = -delay;
    _owed = 0.0f;
    _emitting = true;
    _burstDue = true;
}

void ParticleSystem::AdvanceEmitter(float seconds) {
    _time += seconds;
    if (_time < 0.0f) {
        return;
    }
    if (std::exchange(_burstDue, false)) {
        Emit(burst);
    }
    // The fraction carries over: rate 90 at 0.016 seconds is 1.44 a frame, so 1, 1 and then 2
    // particles start, while 0.44, 0.88 and 0.32 stay owed.
    _owed += rate * seconds;
    const int due = FloorToInt(_owed);
    _owed -= static_cast<float>(due);
    Emit(due);
    // The next burst waits for the next call and the overshoot is dropped, so a frame longer than
    // several loops still gives one burst.
    if (_time >= duration) {
        _time = 0.0f;
        _emitting = looping;
        _burstDue = true;
    }
}

Ray ParticleSystem::PickStart() {
    if (emittingMesh) {
        return emittingMesh->RandomSurfacePoint(_random);
    }
    Ray local;
    switch (shape) {
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere:
        local.direction = _random.OnUnitSphere();
        if (shape == EmitterShape::Hemisphere) {
            local.direction.y = std::abs(local.direction.y);
        }
        // The cube root spreads starts evenly through the volume: a draw of 0.125 lands at half
        // the radius, and the ball within that holds an eighth of the space.
        local.origin = local.direction * radius * std::cbrt(_random.Value());
        break;
    case EmitterShape::Cone: {
        // The tilt grows with the distance from the disc's centre, so the flights fan out: with
        // angle 20, spot (0.5, 0) turns by 10 degrees.
        const Vec2 spot = _random.InsideUnitCircle();
        local = {Vec3(spot * radius, 0.0f),
                 Euler(-spot.y * angle, spot.x * angle, 0.0f) * axis::Forward};
        break;
    }
    case EmitterShape::Ring: {
        const float heading = _random.Range(0.0f, 360.0f);
        local = {Euler(0.0f, heading, 0.0f) * axis::Forward * radius,
                 Euler(-angle, heading, 0.0f) * axis::Forward};
        break;
    }
    case EmitterShape::Box:
        local = {(Vec3{_random.Value(), _random.Value(), _random.Value()} - 0.5f) * box, axis::Up};
        break;
    }
    return {Object().TransformPoint(local.origin), Object().TransformDirection(local.direction)};
}

Material ParticleSystem::DefaultMaterial() const {
    Material material("Unlit", additive ? BlendMode::Additive : BlendMode::Alpha);
    material.doubleSided = true;
    material.SetTextureId("_MainTex", sprite);
    return material;
}

void ParticleSystem::Collect(const View& view, std::vector<DrawItem>& items) {
    // Unplaced particles have no real position, so they must go before the mesh is built. The flag
    // spares later calls the search.
    if (std::exchange(_holdsUnplaced, false)) {
        std::erase_if(_particles, [](const Particle& each) { return !each.isPlaced; });
    }
    if (_particles.empty()) {
        return;
    }
    _mesh.Clear();
    for (const Particle& particle : _particles) {
        AddToMesh(particle, view);
    }
    if (view.Sees(_mesh.LocalBounds())) {
        items.push_back({&_mesh, &MaterialOfPart(0), _mesh.LocalBounds()});
    }
}

void ParticleSystem::AddToMesh(const Particle& particle, const View& view) {
    const float life = particle.age / particle.lifetime;
    // The default fade is slow at first: opacity is still 0.75 at half life.
    const Color fade = colorOverLife.keys.empty() ? Color::White().WithAlpha(1.0f - life * life)
                                                  : colorOverLife.Evaluate(life);
    const PackedColor tint = Pack(particle.color * fade);
    const float half =
        particle.size * 0.5f * (sizeOverLife.keys.empty() ? 1.0f : sizeOverLife.Evaluate(life));
    const Vec3 center =
        followsObject ? Object().TransformPoint(particle.position) : particle.position;

    if (facing == ParticleFacing::Velocity) {
        const Vec3 velocity =
            followsObject ? Object().TransformDirection(particle.velocity) : particle.velocity;
        const Vec3 across = Normalized(Cross(center - view.position, velocity));
        // Both card axes are half lengths: size 0.3, speed 5 and stretch 0.04 give a streak of 0.3
        // + 0.2 = 0.5.
        _mesh.AddCard(center, Normalized(velocity) * half + velocity * stretch * 0.5f,
                      across * half, tint);
        return;
    }
    Quat plane = facing == ParticleFacing::Camera ? view.rotation : Object().Rotation();
    if (facing == ParticleFacing::Ground) {
        plane *= AngleAxis(90.0f, axis::Right);
    }
    // Multiplying on the right turns the card about its own normal, so this must follow the Ground
    // tilt.
    plane *= AngleAxis(particle.rotation, axis::Forward);
    _mesh.AddCard(center, plane * axis::Right * half, plane * axis::Up * half, tint);
}

} // namespace korvath
