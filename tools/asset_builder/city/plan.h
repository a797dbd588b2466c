#pragma once

#include "../models/shapes.h"
#include "city_mesh.h"

/// A .city source as plain data; docs/formats/city.md explains every field.
namespace korvath::asset_builder::city {

/// A pattern of windows, one bay wide and one storey high.
struct Facade {
    struct Patch {
        enum class Kind { Wall, Stone, Glass, Lamp };
        Kind kind = Kind::Wall;
        Rect area; ///< Shares of the bay, from its bottom left corner.
        float shade = 1.0f;
        float chance = 1.0f;
    };

    std::string name;
    int material = 0;
    Vec2 size{3.0f, 3.4f};
    float gloss = 0.0f;
    float litShare = 0.0f;
    Vec2 bricks; ///< How many across and up, or none.
    std::vector<Patch> patches;
};

struct Prop {
    struct Solid {
        Bounds box;
        bool isWall = false;    ///< Can be run along and swung from.
        bool isParapet = false; ///< Low enough to be vaulted by a hero who runs into it.
        /// Too thin to hide a hero or to keep the camera off: it stops bodies only.
        bool isPost = false;
    };

    std::vector<Statement> shapes;
    std::vector<Solid> solids;
    std::vector<Vec3> zipPoints;
    std::vector<Paint> tints; ///< Each copy takes one as its colour "tint".
    float height = 0.0f;      ///< From one copy in a stack to the next.
};

struct District {
    std::vector<const Facade*> facades;
    const Facade* shopFront = nullptr;
    std::vector<Paint> walls;
    std::vector<Paint> accents;
    Paint trim;
    Paint roof;
    Paint paving;
    Paint inlay;
    Vec2 storeys;
    int tiers = 1; ///< The most that a building has.

    // Shares of the buildings or shops that have each.
    float mansards = 0.0f;
    float fins = 0.0f;
    float awnings = 0.0f;
    float neon = 0.0f;
    float billboards = 0.0f;

    std::vector<std::string> words;
    std::vector<std::string> roofProps;
    std::vector<std::string> crownProps;
    std::vector<std::string> wallProps;
    std::vector<std::string> kerbProps;
    std::vector<std::string> parkedProps;
    std::string streetSpan;
    std::string perch;
};

/// Copies of a prop, or markers, in a grid.
struct Placing {
    std::string what;
    Vec3 position;
    float heading = 0.0f;
    glm::ivec2 count{1, 1};
    Vec2 step;
    Vec2 stack{1.0f}; ///< The least and the most on top of one another.
};

struct Block {
    const District* district = nullptr;
    glm::ivec2 lots{0, 0};
    std::string builtSides; ///< Of a plaza: letters of `Wall::Compass`.
    std::string site;       ///< A plaza's name.
    float heightFactor = 1.0f;
    std::optional<Vec2> storeys;   ///< Of its houses, in place of the district's.
    std::vector<Placing> placings; ///< From the middle of its open ground.
};

/// Lines through points from (0, 0) to (2, 4).
using Letter = std::vector<std::vector<Vec2>>;

/// Its parts point at one another, so it stays where it is made.
struct Plan {
    /// Throws with the file and line of any fault.
    explicit Plan(std::vector<Statement> script);
    Plan(const Plan&) = delete;

    Palette palette;
    std::map<std::string, Facade> facades;
    std::map<std::string, Prop> props;
    std::map<std::string, District> districts;
    std::map<std::string, Block> blocks;
    std::map<char, Letter> letters;
    std::vector<std::vector<const Block*>> map; ///< Square; rows from south to north.
    std::vector<Placing> landmarks;

    Paint road;
    Paint marking;
    Paint centreLine;
    Paint kerb;
    Paint sea;
    Paint signBoard;
    std::string railing;
};

} // namespace korvath::asset_builder::city
