/*
 * Builds the object to view from an id, which is either a template in the content library or a
 * model, then switches nodes, attaches held models and applies a clip's pose. Templates are first
 * rewritten in the current ContentLibrary without the components whose class TypeInfo can't find,
 * and only then instantiated. Time moves separately, in fixed engine steps.
 */
#include "subjects.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "engine/assets/asset_store.h"
#include "engine/assets/clip_data.h"
#include "engine/content/object_template.h"
#include "engine/core/engine.h"
#include "engine/render/model.h"

namespace korvath::viewer {
namespace {

// Anything from '#' on is ignored, so "Light#2" is looked up as "Light"; without a '#', the whole
// key is used.
bool IsKnownClass(std::string_view key) {
    return TypeInfo::Find(key.substr(0, key.find('#'))) != nullptr;
}

void Strip(Json& object) {
    // Only keys that start with a capital count as class names, so "template" or "children"
    // survives. The cast is needed because isupper is undefined for negative char values.
    std::erase_if(object.Members(), [](const Json::Member& member) {
        return std::isupper(static_cast<unsigned char>(member.first[0])) &&
               !IsKnownClass(member.first);
    });
    for (auto& [key, value] : object.Members()) {
        if (key == "template") {
            // A nested template is a document of its own, so it is rewritten under its own id
            // while this object keeps the reference.
            KeepOnlyEngineComponents(value.AsString());
        } else if (key == "components") {
            std::erase_if(value.Items(),
                          [](const Json& each) { return !IsKnownClass(each["$type"].AsString()); });
        } else if (key == "children" || key == "objects") {
            std::ranges::for_each(value.Items(), Strip);
        } else if (key == "overrides") {
            // The override keys are left alone; each value is stripped like an object.
            std::ranges::for_each(value.Members(), Strip, &Json::Member::second);
        }
    }
}

bool IsTemplate(const std::string& id) {
    ContentLibrary& content = ContentLibrary::Current();
    return content.Contains(id) && content.Document(id)["$type"] == Json("ObjectTemplate");
}

/// "model[@node[,x,y,z]]": the model goes under the node, turned by those degrees.
void PutInHand(SceneObject& subject, const std::string& held) {
    // "sword@Hand,0,90,0" gives model "sword", node "Hand" and a turn of 90 degrees about y. Plain
    // "sword" keeps RightHand and no turn.
    const std::size_t at = held.find('@');
    const std::string model = held.substr(0, at);
    std::string node = "RightHand";
    Vec3 turn{0.0f};
    if (at != std::string::npos) {
        const std::string rest = held.substr(at + 1);
        const std::size_t comma = rest.find(',');
        node = rest.substr(0, comma);
        if (comma != std::string::npos &&
            std::sscanf(rest.c_str() + comma + 1, "%f,%f,%f", &turn.x, &turn.y, &turn.z) != 3) {
            throw std::invalid_argument("Write a held model as model@node,x,y,z: " + held);
        }
    }
    const Handle<SceneObject> hand = subject.FindDescendant(node);
    if (!hand) {
        throw std::invalid_argument(fmt::format("{} has no node \"{}\"", subject.Name(), node));
    }
    Engine::Get<AssetStore>().Model(model);
    const Handle<SceneObject> item = SceneObject::Create(model);
    item->Add<Model>(model);
    item->SetParent(hand);
    item->SetLocalTransform({}, Euler(turn.x, turn.y, turn.z), Vec3{1.0f});
}

} // namespace

void KeepOnlyEngineComponents(const std::string& id) {
    ContentLibrary& content = ContentLibrary::Current();
    Json document = content.Document(id);
    Strip(document);
    content.AddText(id, document.Dump());
}

Handle<SceneObject> PlaceSubject(const std::string& id, const ViewOptions& options) {
    AssetStore& assets = Engine::Get<AssetStore>();
    Handle<SceneObject> subject;
    if (IsTemplate(id)) {
        // Must come before Instantiate, which is given just the id.
        KeepOnlyEngineComponents(id);
        subject = Instantiate(id, {.active = true});
    } else {
        assets.Model(id);
        subject = SceneObject::Create(id);
        subject->Add<Model>(id);
    }
    // Unknown names are skipped, and a name listed twice ends up as it began. Held models aren't
    // attached yet, so they can't be toggled here.
    for (const std::string& name : options.toggled) {
        if (const Handle<SceneObject> node = subject->FindDescendant(name)) {
            node->SetActive(!node->IsActiveSelf());
        }
    }
    for (const std::string& held : options.held) {
        PutInHand(*subject, held);
    }
    if (!options.poseClip.empty()) {
        Pose(*subject, *assets.Clip(options.poseClip), options.seconds);
    }
    return subject;
}

void Pose(SceneObject& subject, const ClipData& clip, float time) {
    for (const ClipTrack& track : clip.tracks) {
        if (const Handle<SceneObject> node = subject.FindDescendant(track.node)) {
            const NodePose pose = track.Sample(time);
            // A track without position or scale keys leaves the node's own values; rotation is
            // always taken from the sample.
            node->SetLocalTransform(track.position.Empty() ? node->LocalPosition() : pose.position,
                                    pose.rotation,
                                    track.scale.Empty() ? node->LocalScale() : pose.scale);
        }
    }
}

void LetTimePass(float seconds) {
    constexpr float Frame = 1.0f / 60.0f;
    // Rounds to whole frames: 0.5 seconds runs 30, 0.005 runs none, and a negative time runs none.
    for (int frame = RoundHalfAwayToInt(seconds / Frame); frame > 0; --frame) {
        Engine::Current().Step(Frame);
    }
}

} // namespace korvath::viewer
