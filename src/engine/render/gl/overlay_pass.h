#pragma once

#include <map>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gl/resources.h"

namespace korvath::gl {

/// Draws a list of flat shapes over whatever is in the bound framebuffer.
class OverlayPass {
public:
    explicit OverlayPass(Resources& resources) : _resources(resources) {}

    void Draw(const DrawList2D& list, Vec2 screenSize);

private:
    void Upload(const DrawList2D& list);
    Program& ProgramFor(const DrawList2D::Batch& batch);

    Resources& _resources;
    Geometry _geometry;
    std::map<std::pair<DrawList2D::Kind, bool>, std::unique_ptr<Program>> _programs;
};

} // namespace korvath::gl
