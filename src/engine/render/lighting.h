#pragma once

#include <memory>

#include "engine/content/asset_ref.h"
#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace korvath {

class Material;
class RenderTexture;

enum class LightType { Directional, Point };

/// The directional light that was enabled last is the sun, and shines along its object's forward
/// axis; with none there is a golden-hour sun. Of the point lights, the few nearest are used.
class Light final : public Component {
public:
    static constexpr Color DefaultColor{0.44f, 0.30f, 0.08f};

    LightType type = LightType::Directional;
    Color color = DefaultColor; ///< What it adds to the light of the sky.
    float intensity = 1.0f;
    float range = 10.0f; ///< Metres, for a point light.

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The scene's sky and the light that comes from it. The one enabled last counts; with none, these
/// defaults do.
class Atmosphere final : public Component {
public:
    static constexpr Color DefaultAmbient{0.73f, 0.76f, 0.91f};
    static constexpr Color DefaultBounce{0.70f, 0.60f, 0.58f};

    /// The scene's atmosphere, made on an object of its own if there is none.
    static Atmosphere& Current();

    Color ambient = DefaultAmbient; ///< Falls on what faces up.
    Color bounce = DefaultBounce;   ///< Falls on what faces down.
    /// May set the colours "_Zenith", "_Horizon" and "_Glow", and the float "_HazeDistance".
    AssetRef<Material> sky;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// A picture of the scenery all around its object, for the "Reflective" shader.
class ReflectionProbe final : public Component {
public:
    static constexpr int FaceSize = 64;

    ReflectionProbe();

    /// Six faces side by side. They are drawn once, in the first drawn frame after it is enabled.
    const std::shared_ptr<RenderTexture>& BakedCubemap() const { return _cubemap; }

    bool needsBaking = true;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<RenderTexture> _cubemap;
};

} // namespace korvath
