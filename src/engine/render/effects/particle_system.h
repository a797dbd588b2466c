#pragma once

#include <optional>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace korvath {

class SkinnedMeshRenderer;

/// Where particles start, and which way they fly.
enum class EmitterShape {
    Sphere,     ///< Within `radius`, outwards.
    Hemisphere, ///< The same, upwards only.
    Cone,       ///< On a disc of `radius`, within `angle` of the object's forward axis.
    Ring,       ///< On a level circle of `radius`, outwards and `angle` degrees up.
    Box,        ///< Within `box`, upwards.
};

enum class ParticleFacing {
    Camera,
    Velocity, ///< Drawn as a streak along its flight.
    Ground,   ///< Lies in the object's x and z axes, as a shock wave does.
    Forward,  ///< Stands in the object's x and y axes.
};

/// A pair is the range from which each particle draws its value. Lengths scale with the object.
struct ParticleSettings {
    float duration = 1.0f; ///< Seconds for which it emits, or of one loop.
    bool looping = false;
    bool playOnEnable = true;
    float delay = 0.0f;
    int burst = 0;     ///< Particles at the start of each loop.
    float rate = 0.0f; ///< Particles a second.
    int maxParticles = 200;

    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0.0f;
    float angle = 20.0f;
    Vec3 box{1.0f};
    bool followsObject = false; ///< Particles move with the object, and do not stay behind.

    Vec2 lifetime{0.5f};
    Vec2 speed{0.0f};
    Vec2 size{0.3f};
    Vec2 rotation{0.0f, 360.0f};
    Vec2 spin{0.0f};      ///< Degrees a second.
    float gravity = 0.0f; ///< Metres a second squared, downwards. Negative for smoke.
    float drag = 0.0f;    ///< The share of its speed that a particle loses, a second.

    Color color;
    std::optional<Color> otherColor; ///< Each particle takes a colour between the two.
    Gradient colorOverLife;          ///< Multiplies the colour. With no keys, it fades out.
    Curve sizeOverLife;              ///< Multiplies the size. With no keys, it stays.

    ParticleFacing facing = ParticleFacing::Camera;
    float stretch = 0.04f; ///< A streak is as long as its size and this many seconds of flight.
    /// These two make the material, unless one is given.
    std::string sprite = "@glow";
    bool additive = false;
    bool realTime = false; ///< Keeps going while the game is paused.
};

/// Sparks, dust, smoke and flashes. It plays the same whether or not anything is drawn, and its
/// random numbers are its own, so it never changes how the game plays. Particles that start while
/// nothing is drawn live out their time without being placed, and are not drawn.
class ParticleSystem final : public Renderer, public ParticleSettings {
public:
    ParticleSystem();

    /// These three also reach the systems on the objects below. Play starts from the beginning.
    void Play();
    /// Ends the emitting; the particles live on.
    void Stop();
    void Clear();
    /// Adds particles now, whether or not it is playing.
    void Emit(int count);

    bool IsEmitting() const { return _emitting; }
    /// It is emitting, or some particle still lives.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void Collect(const View& view, std::vector<DrawItem>& items) override;

    /// While it exists, particles start on this mesh's surface, whatever the shape.
    Handle<SkinnedMeshRenderer> emittingMesh;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float rotation;
        float spin;
        float lifetime;
        float age = 0.0f;
        bool isPlaced = true; ///< False when it started while nothing was drawn.
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    Material DefaultMaterial() const override;

    void Restart();
    void AdvanceEmitter(float seconds);
    Ray PickStart();
    float Pick(Vec2 range) { return _random.Range(range.x, range.y); }
    void AddToMesh(const Particle& particle, const View& view);

    Random _random;
    std::vector<Particle> _particles;
    Mesh _mesh;
    float _time = 0.0f;
    float _owed = 0.0f; ///< The fraction of a particle that `rate` has yet to emit.
    bool _emitting = false;
    bool _burstDue = false;
    bool _holdsUnplaced = false;
};

} // namespace korvath
