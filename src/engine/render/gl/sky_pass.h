#pragma once

#include "engine/render/gl/illumination.h"
#include "engine/render/gl/resources.h"
#include "engine/render/mesh.h"

namespace korvath::gl {

/// Fills whatever nothing opaque has covered with the sky, the sun and clouds.
class SkyPass {
public:
    explicit SkyPass(Resources& resources);

    void Draw(const View& view, const Illumination& illumination);

private:
    Resources& _resources;
    Program _skyProgram;
    Program _cloudProgram;
    std::shared_ptr<Mesh> _dome;
    Mesh _clouds;
};

} // namespace korvath::gl
