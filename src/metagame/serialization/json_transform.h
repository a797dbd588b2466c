#pragma once

#include "engine/reflection/json.h"

namespace korvath {

/// Lays `transform` over `document`: objects merge member by member, arrays are appended to, and
/// anything else is replaced. The verbs "@replace", "@remove", "@rename" and "@merge" do the rest;
/// see docs/content.md. Throws JsonError for a transform that makes no sense.
Json ApplyJsonTransform(Json document, const Json& transform);

} // namespace korvath
