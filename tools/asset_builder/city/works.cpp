/*
 * Gathers the city in two outputs: a model of nodes, meshes and materials, and groups of JSON
 * objects by kind, which Layout joins into one template. Placing a prop feeds both, adding nodes
 * to the model and marking its colliders and zip points. MarkBox also remembers solid boxes,
 * against which HasRoomFor tests later props, so the order of placing matters. Tints and stack
 * heights come from the public random generator, which other builders share. GiveWayToPerches must
 * run after the last zip point is marked and before Layout.
 */
#include "works.h"

namespace korvath::asset_builder::city {
namespace {

Json ToJson(Vec3 vector) {
    // Rounds to a thousandth, which keeps the written numbers short.
    const Vec3 tidy = glm::round(vector * 1000.0f) / 1000.0f;
    return Json::Array({tidy.x, tidy.y, tidy.z});
}

/// Replaces every string that is exactly `placeholder`.
void Substitute(Json& json, std::string_view placeholder, const Json& value) {
    if (json.IsString() && json.AsString() == placeholder) {
        // The new value is not searched in turn, so a placeholder inside it would stay.
        json = value;
    } else if (json.IsArray()) {
        for (Json& item : json.Items()) {
            Substitute(item, placeholder, value);
        }
    } else if (json.IsObject()) {
        for (Json::Member& member : json.Members()) {
            Substitute(member.second, placeholder, value);
        }
    }
}

// Takes the statement by value because reading uses up its words, while a prop's shapes are read
// again for every tint.
void AddShape(CityMesh& mesh, Statement statement, const Palette& palette) {
    std::optional<Shape> shape = ReadShape(statement, {palette});
    if (!shape) {
        // The shape is dereferenced below, so this relies on Fail not returning.
        statement.Fail(fmt::format("unknown command \"{}\"", statement.command));
    }
    const Mat4 placement = Compose(statement.Vector("at", {}), Euler(statement.Vector("turn", {})),
                                   statement.Vector("scale", Vec3(1.0f)));
    const float crease = statement.Flag("flat") ? 0.0f : shape->crease;
    const bool mirrored = statement.Flag("mirror");
    const int copies = statement.Count("copies", 1, 1, 64);
    const Vec3 step = statement.Vector("step", {});
    statement.Finish();

    for (int copy = 0; copy < copies; ++copy) {
        Surface surface = shape->surface;
        // Starts from the untouched shape each time, so placements do not pile up. The step is
        // applied last and is therefore neither turned nor scaled: a step of 2 along x puts three
        // copies at 0, 2 and 4.
        surface.Transform(glm::translate(Mat4(1.0f), step * static_cast<float>(copy)) * placement);
        mesh.Add(surface, crease);
        if (mirrored) {
            // Mirrors about the prop's own x = 0, not the shape's middle, so a shape at x 3 gains
            // a twin at -3.
            surface.Transform(glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f)));
            mesh.Add(surface, crease);
        }
    }
}

} // namespace

// Keeps a reference to the plan, which must outlive this object.
Works::Works(const Plan& plan, std::string id, Json objectKinds, const Rect& limits)
    : plan(plan), _objectKinds(std::move(objectKinds)), _limits(limits) {
    _model.materials = {
        {.name = "Scenery/plain"},
        {.name = "Unlit/neon", .unlit = true},
        {.name = "Unlit/halo", .texture = "@glow", .unlit = true, .transparent = true},
        {.name = "Scenery/ground"},
        {.name = "Scenery/paving", .texture = id + "_paving"},
        {.name = "Water/sea"}};
    // Facades occupy the slots from FirstFacade on. Each facade's material is its index in this
    // list, so it must lie within the range made here.
    _model.materials.resize(FirstFacade + plan.facades.size());
    for (const auto& [name, facade] : plan.facades) {
        _model.materials[facade.material] = {
            .name = "Facade/" + name, .texture = id + "_" + name, .gloss = facade.gloss};
    }
}

void Works::Show(const CityMesh& mesh) {
    if (const int index = AddMesh(mesh); index >= 0) {
        _model.nodes.push_back({.name = "Part", .mesh = index});
    }
}

void Works::Occlude(const Bounds& box) {
    // Has no mesh; the box travels in the node's position and scale.
    _model.nodes.push_back(
        {.name = "Occluder", .pose = {.position = box.Center(), .scale = box.Size()}});
}

void Works::Place(const std::string& name, Vec3 position, float heading, int stack) {
    if (!plan.props.contains(name)) {
        throw std::runtime_error(fmt::format("there is no prop \"{}\"", name));
    }
    const Prop& prop = plan.props.at(name);
    const Quat turn = Euler(0.0f, heading, 0.0f);
    for (int level = 0; level < stack; ++level) {
        // Each level draws its own tint, so a prop needs at least one.
        _model.nodes.push_back(
            {.name = name,
             .pose = {position + axis::Up * prop.height * static_cast<float>(level), turn},
             .mesh = PropMesh(name, random.Index(prop.tints.size()))});
    }
    // One stretched box covers the whole stack. Three props 1.2 high give an extra of 2.4: the box
    // grows by 2.4 and its middle rises by 1.2, so its underside stays put. Zip points move up by
    // the full 2.4, to the top prop.
    const Vec3 extra = axis::Up * prop.height * static_cast<float>(stack - 1);
    for (const Prop::Solid& solid : prop.solids) {
        MarkBox(solid.isWall      ? "Wall"
                : solid.isParapet ? "Parapet"
                : solid.isPost    ? "Post"
                                  : "Obstacle",
                Bounds::FromCenter(position + turn * solid.box.Center() + extra * 0.5f,
                                   solid.box.Size() + extra),
                heading);
    }
    for (const Vec3& point : prop.zipPoints) {
        MarkZipPoint(position + turn * point + extra);
    }
}

void Works::Place(const Placing& placing, Vec3 origin) {
    for (int x = 0; x < placing.count.x; ++x) {
        for (int z = 0; z < placing.count.y; ++z) {
            const Vec3 position = origin + placing.position + OnGround(placing.step * Vec2(x, z));
            // Drawn even for objects that ignore it. For props, 0 leaves the spot empty.
            const int stack =
                random.Range(FloorToInt(placing.stack.x), FloorToInt(placing.stack.y) + 1);
            if (!plan.props.contains(placing.what)) {
                // A name that is no kind of object either makes Mark throw.
                Mark(placing.what, position, {0.0f, placing.heading, 0.0f});
            } else if (stack > 0) {
                Place(placing.what, position, placing.heading, stack);
            }
        }
    }
}

Json& Works::Mark(const std::string& kind, Vec3 position, Vec3 degrees, std::string name) {
    // Looked up first, so an unknown kind throws before an empty group is created for it.
    Json object = KindNamed(kind)["each"];
    std::vector<Json>& group = _groups[kind];
    if (name.empty()) {
        name = fmt::format("{}{}", kind, group.size() + 1);
    }
    Substitute(object, "$name", name);
    object.Set("name", name);
    object.Set("position", ToJson(position));
    if (!IsZero(degrees)) {
        object.Set("rotation", ToJson(degrees));
    }
    // The reference lasts only until the next object of this kind is added, since the group may
    // then move in memory.
    return group.emplace_back(std::move(object));
}

namespace {

/// Round a box turned about its middle by `heading` degrees.
Bounds Turned(const Bounds& box, float heading) {
    const glm::mat3 turn = glm::mat3_cast(Euler(0.0f, heading, 0.0f));
    Vec3 half(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Adds up how far each turned edge reaches along the world's axes. A box of 4 by 2 by 2
        // turned by 90 degrees becomes 2 by 2 by 4; at 45 degrees it is about 4.24 wide both ways.
        half += glm::abs(turn[axis]) * box.Size()[axis] * 0.5f;
    }
    return Bounds::FromCenter(box.Center(), half * 2.0f);
}

} // namespace

void Works::MarkBox(const std::string& kind, const Bounds& box, float heading) {
    Substitute(Mark(kind, box.Center(), {0.0f, heading, 0.0f}), "$size", ToJson(box.Size()));
    if (kind == "Wall" || kind == "Obstacle" || kind == "Parapet" || kind == "Post") {
        // Stored with its turn already applied, because HasRoomFor compares boxes along the axes
        // only.
        _solids.push_back(Turned(box, heading));
    }
}

// Considers a single prop, not a stack. A prop without solids always has room.
bool Works::HasRoomFor(const std::string& name, Vec3 position, float heading, float gap) const {
    const Quat turn = Euler(0.0f, heading, 0.0f);
    return std::ranges::none_of(plan.props.at(name).solids, [&](const Prop::Solid& solid) {
        const Bounds box = Turned(
            Bounds::FromCenter(position + turn * solid.box.Center(), solid.box.Size()), heading);
        return std::ranges::any_of(_solids, [&](const Bounds& other) {
            // Boxes clash only if they come closer than the gap on all three axes, height
            // included. With a gap of 1, a box ending at x 5 is clear of one starting at 6.
            return glm::all(glm::lessThan(box.min - gap, other.max)) &&
                   glm::all(glm::lessThan(other.min, box.max + gap));
        });
    });
}

void Works::MarkZipPoint(Vec3 position) {
    if (Inset(_limits, 0.5f).Contains({position.x, position.z})) {
        Mark("ZipPoint", position);
    }
}

void Works::GiveWayToPerches() {
    // How far from its fight the game looks for the highest zip point to restart on, in metres,
    // with a little more for rounding.
    constexpr float RestartReach = 30.5f;
    const auto outranksAPerch = [this](const Json& zipPoint) {
        const Json& at = zipPoint["position"];
        const Vec3 point(at[0].AsFloat(), at[1].AsFloat(), at[2].AsFloat());
        return std::ranges::any_of(_perches, [point](const std::pair<Vec3, Vec3>& perch) {
            // A zip point level with the seat stays. With the fight at the origin and the seat at
            // height 12, a point at (10, 15, 0) is about 18 away and higher, so it goes.
            return Distance(point, perch.first) <= RestartReach && point.y > perch.second.y;
        });
    };
    // Removal shortens the group, and new names are numbered by its size, so a zip point marked
    // afterwards could repeat a name.
    std::erase_if(_groups["ZipPoint"], outranksAPerch);
}

Json Works::Layout() const {
    Json layout = _objectKinds["root"];
    Json& groups = layout.Set("children", Json::Array());
    // The map sorts kinds by name, so the order of groups does not depend on the order of
    // building.
    for (const auto& [kind, objects] : _groups) {
        Json names = Json::Array();
        for (const Json& object : objects) {
            names.Add(object["name"]);
        }
        Json group = KindNamed(kind)["group"];
        Substitute(group, "$children", names);
        // Set after the substitution, so the objects themselves are not searched for "$children".
        group.Set("children", Json::Array(objects));
        groups.Add(std::move(group));
    }
    return layout;
}

int Works::AddMesh(const CityMesh& mesh) {
    MeshData data = mesh.Finished();
    if (data.parts.empty()) {
        // Tells Show that there is nothing to draw.
        return -1;
    }
    _model.meshes.push_back(std::move(data));
    return static_cast<int>(_model.meshes.size()) - 1;
}

int Works::PropMesh(const std::string& name, std::size_t tint) {
    // Props of the same name and tint share one mesh, built on first use.
    const auto [entry, isNew] = _propMeshes.try_emplace({name, tint});
    if (isNew) {
        const Prop& prop = plan.props.at(name);
        // A copy, so the tint does not reach the plan's palette.
        Palette palette = plan.palette;
        palette.Set("tint", prop.tints[tint]);
        CityMesh mesh;
        for (const Statement& shape : prop.shapes) {
            AddShape(mesh, shape, palette);
        }
        entry->second = AddMesh(mesh);
    }
    return entry->second;
}

const Json& Works::KindNamed(const std::string& kind) const {
    const Json* found = _objectKinds.Find(kind);
    if (found == nullptr) {
        throw std::runtime_error(
            fmt::format("\"{}\" is neither a prop nor a kind of object", kind));
    }
    return *found;
}

} // namespace korvath::asset_builder::city
