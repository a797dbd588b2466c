#pragma once

#include "engine/assets/image_data.h"
#include "engine/core/math.h"

#include <memory>
#include <string>

namespace korvath {

class Display;

/// Pictures of a fight from the side, on one sheet. It does nothing unless the environment variable
/// KORVATH_SHOTS names a folder, where it then writes "<name>.png" as it is destroyed.
class FrameStrip {
public:
    static constexpr int Columns = 6;
    static constexpr int Rows = 2;

    /// The camera takes in `width` metres along z, round `centre`.
    FrameStrip(std::string name, Vec3 centre, float width);
    /// Pictures through the scene's own main camera, over the same floor.
    explicit FrameStrip(std::string name);
    ~FrameStrip();

    /// Adds the present frame, until the sheet is full.
    void Take();

private:
    std::string _path;
    std::unique_ptr<Display> _display;
    ImageData _sheet;
    int _taken = 0;
};

} // namespace korvath
