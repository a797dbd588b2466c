/*
 * Builds a city from its source script and the .json of the same name beside it. Everything is
 * gathered in one Works: roads, surroundings and landmarks first, then one block for each cell of
 * the map. GiveWayToPerches runs once all of it is placed, and only then are the model and layout
 * taken from it and written.
 */
#include "city_builder.h"

#include "blocks.h"
#include "engine/assets/gltf.h"
#include "streets.h"
#include "surroundings.h"
#include "textures.h"

namespace korvath::asset_builder {

void BuildCity(BuildJob& job) {
    using namespace city;
    const std::string id = job.Id();
    const Plan plan(ReadScript(job, job.Source()));
    const Grid grid{static_cast<int>(plan.map.size())};
    const std::filesystem::path objects =
        std::filesystem::path(job.Source()).replace_extension(".json");
    Works works(plan, id, Json::Parse(job.Read(objects)), grid.Limits());

    AddRoads(works, grid);
    AddSurroundings(works, grid);
    for (const Placing& landmark : plan.landmarks) {
        works.Place(landmark, {});
    }
    for (int row = 0; row < grid.blocks; ++row) {
        // The number of rows also serves as the number of columns, so each row needs at least that
        // many entries. It enters the seed as well: row 2, column 3 gets 113 with 5 blocks a side
        // but 115 with 6.
        for (int column = 0; column < grid.blocks; ++column) {
            // Each block has its own dice, so that changing one leaves the others as they were.
            works.random = Random(row * grid.blocks + column + 100);
            AddBlock(works, *plan.map[row][column], grid.BlockArea(column, row));
        }
    }
    works.GiveWayToPerches();

    job.Write(fmt::format("models/{}.glb", id), gltf::EncodeModel(works.Model()));
    job.Write(fmt::format("models/{}_barrier.glb", id), gltf::EncodeModel(MakeBarrier(grid)));
    job.Write(fmt::format("content/{}_layout.json", id), works.Layout().Dump());
    job.Write(fmt::format("textures/{}_paving.png", id), EncodePng(DrawPaving()));
    for (const auto& [name, facade] : plan.facades) {
        job.Write(fmt::format("textures/{}_{}.png", id, name), EncodePng(DrawFacade(facade)));
    }
}

} // namespace korvath::asset_builder
