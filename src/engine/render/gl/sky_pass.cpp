/*
 * Builds one mesh of cloud quads when constructed, then for each view paints the dome unblended
 * and the clouds blended over it. Both programs share one source, with CLOUDS defined for the
 * second. Neither draw writes depth. Draw leaves culling and depth writes off and blending on, so
 * whatever is drawn next has to set its own state.
 */
#include "engine/render/gl/sky_pass.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/effects/sprites.h"
#include "engine/render/gl/shader_sources.h"

namespace korvath::gl {
namespace {

// The quad stands on a plane one unit from the origin, its lower edge at the elevation, and is a
// quarter as high as it is wide: a width of 0.4 rises 0.1. Its v range picks one of
// `CloudVariants` strips stacked in the texture.
void AddCloud(Mesh& mesh, float heading, float elevation, float width, int variant) {
    const Quat facing = Euler(-elevation, heading, 0.0f);
    const auto corner = [&](float across, float down) {
        const Vec3 place((across - 0.5f) * width, (1.0f - down) * width * 0.25f, 1.0f);
        const float row = (static_cast<float>(variant) + down) / CloudVariants;
        return mesh.AddVertex({.position = facing * place, .uv = {across, row}});
    };
    const std::uint32_t first = corner(0.0f, 1.0f);
    corner(0.0f, 0.0f);
    corner(1.0f, 0.0f);
    corner(1.0f, 1.0f);
    mesh.AddQuad(first, first + 1, first + 2, first + 3);
}

} // namespace

SkyPass::SkyPass(Resources& resources)
    : _resources(resources), _skyProgram({AtmosphereGlsl, SkyGlsl}),
      _cloudProgram({"#define CLOUDS\n", AtmosphereGlsl, SkyGlsl}),
      _dome(MakePrimitive(Primitive::Cube)) {
    constexpr int CloudCount = 21;
    constexpr float Elevations[] = {4.0f, 25.0f, 13.0f};
    // A fixed seed repeats the same sky; adding or reordering draws from it moves the clouds.
    Random random(5);
    for (int cloud = 0; cloud < CloudCount; ++cloud) {
        const float heading =
            (static_cast<float>(cloud) + random.Value() * 0.6f) * 360.0f / CloudCount;
        // Neighbours take different heights, even where the ring closes, because 21 is a multiple
        // of 3.
        const float elevation = Elevations[cloud % 3] * random.Range(0.8f, 1.3f);
        AddCloud(_clouds, heading, elevation, random.Range(0.26f, 0.52f), cloud % CloudVariants);
    }
}

void SkyPass::Draw(const View& view, const Illumination& illumination) {
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    _skyProgram.Use();
    illumination.Apply(_skyProgram, view);
    _resources.Draw(*_dome);

    glEnable(GL_BLEND);
    _cloudProgram.Use();
    illumination.Apply(_cloudProgram, view);
    _resources.Bind(MainUnit, *Engine::Get<TextureLibrary>().Get("@clouds"));
    _resources.Draw(_clouds);
}

} // namespace korvath::gl
