#pragma once

#include <map>
#include <optional>

#include "engine/render/gl/illumination.h"
#include "engine/render/gl/resources.h"
#include "engine/render/renderer.h"

namespace korvath {
class Outline;
}

namespace korvath::gl {

/// The shadow maps that are bound to their texture units.
struct ShadowLookup {
    /// From the world to each map's coordinates and depth. Nothing where there is no map.
    std::optional<Mat4> scenery;
    std::optional<Mat4> moving;
    /// Only what reaches into this box needs to look at the moving shadows.
    Bounds movingReach;
};

/// Draws meshes, compiling for each the cheapest variant of the surface shader that will do.
class SurfacePainter {
public:
    explicit SurfacePainter(Resources& resources) : _resources(resources) {}

    /// Sets the view and light of the draws that follow. Call it again after other drawing.
    void Begin(const View& view, const Illumination& illumination = {},
               const ShadowLookup& shadows = {});

    /// Of an item that fades, only its part that stays whole: draw the rest with `DrawSeenThrough`
    /// once all that is solid has been drawn.
    void Draw(const DrawItem& item);
    void DrawSeenThrough(const DrawItem& item);
    void DrawDepth(const DrawItem& item);
    /// After the item itself.
    void DrawOutline(const DrawItem& item, const Outline& outline);

    /// Counts the calls to Begin.
    int ViewNumber() const { return _viewNumber; }
    /// Lets go of the programs last used in views `first` to `last`, and in none since. Each takes
    /// over a megabyte on a software renderer.
    void ForgetProgramsLastUsedIn(int first, int last);

private:
    enum class Shading {
        Unlit,
        Figure,
        Scenery,
        Facade,
        Water,
        Reflective,
        Barrier,
        Outline,
        Depth
    };
    struct Variant {
        Shading shading = Shading::Unlit;
        int joints = 0;
        bool textured = false;
        bool blended = false;
        bool lamps = false;
        bool sceneryShadows = false;
        bool movingShadows = false;
        bool fades = false;

        auto operator<=>(const Variant&) const = default;
    };
    struct Compiled {
        std::unique_ptr<Program> program;
        int viewNumber = -1; ///< The Begin whose uniforms it has.
    };

    /// Uses the item's program, with its material.
    Program& Prepare(const DrawItem& item);
    static Shading ShadingOf(const Material& material);
    static std::string DefinesOf(const Variant& variant);
    Program& Use(Variant variant, const DrawItem& item);
    void ApplyMaterial(Program& program, const Material& material, Shading shading);

    Resources& _resources;
    std::map<Variant, Compiled> _programs;
    std::optional<View> _view;
    Illumination _illumination;
    ShadowLookup _shadows;
    int _viewNumber = 0;
    const Program* _programInUse = nullptr;
    const Material* _materialInUse = nullptr;
};

} // namespace korvath::gl
