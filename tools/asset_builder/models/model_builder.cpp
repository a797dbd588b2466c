/*
 * Reads a script one statement at a time into a rig, a palette and a list of parts, then turns
 * these into a binary glTF model. Statements act in order, so colours, bones, growth and lofts
 * have to come before the shapes and patches that use them, whereas the scale is applied at the
 * end. Shapes gather, unscaled, in the current part until Model() makes nodes, skin, meshes and
 * materials from them. A model with bones is read twice more, in coarse and light style, and those
 * meshes are stored beside the full ones.
 */
#include "model_builder.h"

#include "engine/assets/gltf.h"
#include "shapes.h"
#include "skinning.h"

namespace korvath::asset_builder {
namespace {

/// Where a shape goes and what carries it.
struct Placement {
    // Leads from the shape's own space to the model's.
    Mat4 matrix{1.0f};
    // Bone indices in the order the chain runs. Empty for a shape that is fixed to its part.
    std::vector<int> chain;
    bool mirrored = false; ///< A second copy goes on the other side.
};

/// A shape that patches can lie on.
struct PatchBase {
    Loft loft;
    Placement placement;
};

/// A node that is not a bone: a part with a mesh, or a bare marker.
struct Part {
    std::string name;
    std::string parent;
    NodePose pose; ///< In the model's space.
    bool hidden = false;
    // Without bones the vertices lie in the part's own space, with bones in the model's. Each
    // `material` holds a Finish number until GiveLastNodeMesh() replaces it.
    MeshData mesh;
};

MaterialData MaterialOf(Finish finish) {
    switch (finish) {
    case Finish::Gloss:
        return {.name = "Gloss", .gloss = 0.7f};
    case Finish::Glow:
        return {.name = "Glow", .unlit = true};
    case Finish::Sheer:
        return {.name = "Sheer", .transparent = true};
    case Finish::Matte:
        break;
    }
    return {.name = "Matte"};
}

NodePose ReadPose(Words& words) {
    return {words.Vector("at", Vec3(0.0f)), Euler(words.Vector("turn", Vec3(0.0f)))};
}

Mat4 Mirror() {
    return glm::scale(Mat4(1.0f), Vec3(-1.0f, 1.0f, 1.0f));
}

class ModelSource {
public:
    explicit ModelSource(ShapeStyle style) : _style(std::move(style)) {}

    void Read(Statement& statement) {
        const std::string& command = statement.command;
        if (command == "colour") {
            _style.palette.Define(statement);
        } else if (command == "scale") {
            _scale = statement.ToNumber(statement.Next("a factor"));
        } else if (command == "grow") {
            // Growth is kept for the first bone of the chain. AddShape() looks it up while
            // reading, so shapes read earlier keep their size.
            const std::vector<int> bones = _rig.Chain(statement.Next("a bone"), statement);
            _growth[bones.front()] = statement.ToNumber(statement.Next("a factor"));
        } else if (command == "part" || command == "node") {
            ReadPart(statement);
        } else if (command == "patch") {
            AddPatch(statement);
        } else if (std::optional<Shape> shape = ReadShape(statement, _style)) {
            AddShape(statement, std::move(*shape));
        } else if (!_rig.Read(statement)) {
            statement.Fail(fmt::format("unknown command \"{}\"", command));
        }
        statement.Finish();
    }

    ModelData Model() const {
        ModelData model{.nodes = _rig.Nodes()};
        SkinData skin;
        // Model-space poses, parallel to `model.nodes`: the bones come first, then the parts. This
        // needs _rig.Nodes() to hold one node per bone in the order of Bones().
        std::vector<NodePose> places;
        for (const Rig::Bone& bone : _rig.Bones()) {
            skin.joints.push_back(static_cast<int>(places.size()));
            // Undoes the bone's position alone, as bones have no rotation at rest. It is scaled
            // here because the vertices it meets are scaled too.
            skin.inverseBindMatrices.push_back(glm::translate(Mat4(1.0f), -bone.position * _scale));
            places.push_back({bone.position});
        }
        if (!skin.joints.empty()) {
            model.skins.push_back(std::move(skin));
        }
        for (const Part& part : _parts) {
            const int parent = model.FindNode(part.parent);
            const NodePose origin = parent < 0 ? NodePose() : places[parent];
            // Parts are posed in the model's space but nodes relative to their parent, so the
            // parent's pose is taken off. With an unturned parent at y = 2, a part at y = 3 gets a
            // local y of 1.
            const Quat back = glm::inverse(origin.rotation);
            model.nodes.push_back(
                {.name = part.name,
                 .parent = parent,
                 .pose = {back * (part.pose.position - origin.position), back * part.pose.rotation},
                 .active = !part.hidden});
            places.push_back(part.pose);
            if (!part.mesh.parts.empty()) {
                GiveLastNodeMesh(model, part.mesh);
            }
        }
        // Scaling waits until all nodes exist, since the loop above subtracts unscaled places.
        // With a scale of 0.5, the local y of 1 becomes 0.5.
        for (ModelNode& node : model.nodes) {
            node.pose.position *= _scale;
        }
        return model;
    }

private:
    void ReadPart(Statement& statement) {
        Part part{.name = statement.Next("a name"),
                  .parent = statement.Text("parent").value_or(""),
                  .pose = ReadPose(statement),
                  .hidden = statement.Flag("hidden")};
        // A parent has to be a bone or a part read earlier. FindPart() is called here just for its
        // failure.
        if (!part.parent.empty() && _rig.Find(part.parent) < 0) {
            FindPart(part.parent, statement);
        }
        if (const auto like = statement.Text("like")) {
            // Copies the mesh as it stands now, so shapes added to the other part later do not
            // show up here.
            part.mesh = FindPart(*like, statement).mesh;
        }
        part.mesh.name = part.name;
        // A "node" does not become current, so shapes after it still go to the part before it.
        if (statement.command == "part") {
            _current = _parts.size();
        }
        _parts.push_back(std::move(part));
    }

    const Part& FindPart(const std::string& name, const Words& asker) const {
        const auto found = std::ranges::find(_parts, name, &Part::name);
        if (found == _parts.end()) {
            asker.Fail(fmt::format("there is no part \"{}\"", name));
        }
        return *found;
    }

    void AddShape(Statement& statement, Shape shape) {
        NodePose pose = ReadPose(statement);
        pose.scale = statement.Vector("scale", Vec3(1.0f));
        Placement placement{.matrix = pose.Matrix(), .mirrored = statement.Flag("mirror")};
        if (const auto bones = statement.Text("on")) {
            placement.chain = _rig.Chain(*bones, statement);
        }
        // Growth applies to shapes on a single bone and keeps the joint in place. With a joint at
        // y = 2 and a factor of 1.5 the shift is -1, so y = 2 stays at 2 and y = 4 moves to 5.
        if (placement.chain.size() == 1 && _growth.contains(placement.chain.front())) {
            const Vec3 joint = _rig.Bones()[placement.chain.front()].position;
            const float factor = _growth[placement.chain.front()];
            placement.matrix =
                NodePose{.position = joint * (1.0f - factor), .scale = Vec3(factor)}.Matrix() *
                placement.matrix;
        }
        if (statement.Flag("left")) {
            placement = Opposite(placement);
        }
        if (statement.Flag("flat")) {
            shape.crease = 0.0f;
        }
        if (shape.loft) {
            // Stored before Place(), so that patches find their base even when a "near" shape is
            // left out of the coarse pass. A nameless loft replaces just the latest one.
            _bases[""] = _bases[statement.Text("name").value_or("")] = {*shape.loft, placement};
        }
        Place(shape, placement, statement);
    }

    void AddPatch(Statement& statement) {
        const auto base = _bases.find(statement.Text("on").value_or(""));
        if (base == _bases.end()) {
            statement.Fail("there is no such loft or ball for the patch to lie on");
        }
        const Shape shape = ReadPatch(statement, _style, base->second.loft);
        Placement placement = base->second.placement;
        if (statement.Flag("left")) {
            placement = Opposite(placement);
            placement.mirrored = false;
        }
        // A patch follows its base to both sides by default. On a mirrored base, "right" keeps the
        // side the base was described on and "left" keeps the other one.
        placement.mirrored =
            statement.Flag("mirror") || (placement.mirrored && !statement.Flag("right"));
        Place(shape, placement, statement);
    }

    Placement Opposite(Placement placement) const {
        // Mirroring is applied last, in the model's space, so the copy lands across the x = 0
        // plane however the shape was turned. Surface::Transform() then corrects the winding.
        placement.matrix = Mirror() * placement.matrix;
        for (int& bone : placement.chain) {
            bone = _rig.Opposite(bone);
        }
        return placement;
    }

    void Place(const Shape& shape, const Placement& placement, Words& words) {
        const int damageStage = words.Count("stage", 0, 0, 4);
        // The flag is tested first so that it is read from the statement in every pass, not just
        // the coarse one.
        if (words.Flag("near") && _style.coarse) {
            return;
        }
        if (!_current) {
            // An index rather than a pointer, because _parts may reallocate as it grows.
            _current = _parts.size();
            _parts.push_back({.name = "Body", .mesh = {"Body"}});
        }
        Part& part = _parts[*_current];
        const bool isSkinned = !placement.chain.empty();
        // The first mesh part speaks for all of them. GiveLastNodeMesh() relies on this when it
        // picks one skin setting for the whole mesh.
        if (!part.mesh.parts.empty() && part.mesh.parts.front().joints.empty() == isSkinned) {
            words.Fail("either all shapes of a part are on bones, or none is");
        }
        const auto add = [&](const Placement& copy) {
            Surface surface = shape.surface;
            surface.damageStage = damageStage;
            // Skinned vertices stay in the model's space, where the inverse bind matrices expect
            // them. Others are brought into the part's space, so that the node's pose puts them
            // back.
            surface.Transform(isSkinned ? copy.matrix
                                        : glm::inverse(part.pose.Matrix()) * copy.matrix);
            AddToMesh(part.mesh, surface, shape.crease, _rig, copy.chain);
        };
        add(placement);
        if (placement.mirrored) {
            add(Opposite(placement));
        }
    }

    void GiveLastNodeMesh(ModelData& model, MeshData mesh) const {
        for (MeshPart& part : mesh.parts) {
            const MaterialData material = MaterialOf(static_cast<Finish>(part.material));
            auto known = std::ranges::find(model.materials, material.name, &MaterialData::name);
            if (known == model.materials.end()) {
                // Inserting at the end appends, so indices already given to other meshes stay
                // valid.
                known = model.materials.insert(known, material);
            }
            part.material = static_cast<int>(known - model.materials.begin());
            for (Vec3& position : part.positions) {
                position *= _scale;
            }
        }
        model.nodes.back().mesh = static_cast<int>(model.meshes.size());
        model.nodes.back().skin = mesh.parts.front().joints.empty() ? -1 : 0;
        model.meshes.push_back(std::move(mesh));
    }

    Rig _rig;
    ShapeStyle _style;
    float _scale = 1.0f;
    std::map<int, float> _growth; ///< By bone.
    std::vector<Part> _parts;
    std::optional<std::size_t> _current;
    std::map<std::string, PatchBase> _bases; ///< By name; the latest is also under "".
};

// Takes the statements by value because reading changes them, and BuildModel() reads the same
// script up to three times.
ModelData ReadModel(std::vector<Statement> statements, ShapeStyle style) {
    ModelSource source(std::move(style));
    for (Statement& statement : statements) {
        source.Read(statement);
    }
    return source.Model();
}

/// Adds the meshes of `other` as stand-ins for the model's own, named with `suffix`.
void AddStandIns(ModelData& model, ModelData other, std::string_view suffix) {
    for (MeshData& mesh : other.meshes) {
        mesh.name += suffix;
        for (MeshPart& part : mesh.parts) {
            const auto same = std::ranges::find(
                model.materials, other.materials[part.material].name, &MaterialData::name);
            part.material = static_cast<int>(same - model.materials.begin());
        }
        model.meshes.push_back(std::move(mesh));
    }
}

} // namespace

void BuildModel(BuildJob& job) {
    const std::vector<Statement> statements = ReadScript(job, job.Source());
    ModelData model = ReadModel(statements, {});
    if (!model.skins.empty()) {
        AddStandIns(model, ReadModel(statements, {.coarse = true}), FarMeshSuffix);
        AddStandIns(model, ReadModel(statements, {.light = true}), LightMeshSuffix);
    }
    job.Write(fmt::format("models/{}.glb", job.Id()), gltf::EncodeModel(model));
}

} // namespace korvath::asset_builder
