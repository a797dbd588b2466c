#pragma once

#include "works.h"

namespace korvath::asset_builder::city {

/// Fills each lot with a building. A side that no other lot touches gets shops.
void AddBuildings(Works& works, const District& district, std::span<const Rect> lots,
                  float heightFactor);

/// A bare building that is only ever seen from far away.
void AddDistantBuilding(Works& works, CityMesh& mesh, const District& district, const Rect& lot,
                        float height);

} // namespace korvath::asset_builder::city
