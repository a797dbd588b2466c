#pragma once

#include "engine/assets/image_data.h"
#include "engine/render/gl/overlay_pass.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/gl/shadow_maps.h"

namespace korvath {
class Camera;
class ReflectionProbe;
class RenderTexture;
} // namespace korvath

namespace korvath::gl {

/// Draws whole frames with the current context, which must outlive it.
class FrameRenderer {
public:
    /// Also fills in the graphics figures of the `Device`.
    FrameRenderer();

    /// New probes, the cameras with targets, the main camera and the overlays, in that order.
    void Draw();
    /// What Draw left on the screen.
    ImageData ReadScreen() const;
    /// What a camera left in its target, with straight alpha.
    ImageData ReadTarget(const RenderTexture& target);

private:
    Shot Prepare(const Camera& camera);
    void Bake(ReflectionProbe& probe);
    void DrawToTarget(const Camera& camera);
    void DrawToScreen(const Camera* camera, glm::ivec2 size);
    void SmoothEdges(const Framebuffer& picture);
    void Stretch(const Framebuffer& picture, glm::ivec2 size);
    void CollectOverlays();

    Resources _resources;
    SurfacePainter _painter{_resources};
    ShadowMaps _shadows{_painter};
    ScenePass _scene{_resources, _painter};
    OverlayPass _overlay{_resources};
    DrawList2D _shapes;

    /// With no graphics card, multisampling costs too much, and edges are blurred instead.
    bool _isSoftware = false;
    int _framesDrawn = 0;
    bool _overlaysCollected = false;
    /// Made when first needed: Low never smooths edges, nor do the others stretch.
    std::optional<Program> _edgeSmoothing;
    std::optional<Program> _stretching;
    std::optional<Framebuffer> _screenPicture;
    std::optional<Framebuffer> _resolvedPicture;
    std::optional<Framebuffer> _smallerPicture;
    std::optional<Framebuffer> _targetPicture;
};

} // namespace korvath::gl
