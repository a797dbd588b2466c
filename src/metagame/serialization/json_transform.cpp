/*
 * Applies one JSON document to another by walking both together. Transform handles a pair of nodes
 * and passes each member to MergeMember, or to ApplyVerb when its name begins with "@"; both may
 * come back to Transform for what lies deeper. The target is changed in place, in the order in
 * which the transform lists its members, so a later member sees the result of earlier ones.
 */
#include "metagame/serialization/json_transform.h"

#include <algorithm>
#include <fmt/format.h>

namespace korvath {
namespace {

void Transform(Json& node, const Json& transform);

bool IsVerb(const Json::Member& member) {
    return member.first.starts_with('@');
}

// Only the value true means this; a string or a list under "@remove" names members instead. The
// caller that holds the parent must ask, because a node can't take itself out.
bool RemovesItself(const Json& transform) {
    return transform["@remove"] == Json(true);
}

void RemoveMembers(Json& node, const Json& names) {
    if (names.IsString()) {
        node.Remove(names.AsString());
        return;
    }
    for (const Json& name : names.Items()) {
        node.Remove(name.AsString());
    }
}

void RenameMembers(Json& node, const Json& newNames) {
    for (const auto& [oldName, newName] : newNames.Members()) {
        if (const Json* member = node.Find(oldName)) {
            // Copied before the removal, which would leave `member` dangling. Removing before
            // setting keeps a member that is renamed to its own name. Renames run in order: {"a":
            // "b", "b": "c"} turns {"a": 1} into {"c": 1}.
            Json value = *member;
            node.Remove(oldName);
            node.Set(newName.AsString(), std::move(value));
        }
    }
}

// Both selectors must agree when both are given, and an edit with neither selects every item.
// Positions count from 0, and a negative one matches nothing because cmp_equal respects the sign.
bool Selects(const Json& edit, const Json& item, std::size_t index) {
    if (const Json* position = edit.Find("@at");
        position && !std::cmp_equal(position->AsInt(), index)) {
        return false;
    }
    const Json* wanted = edit.Find("@where");
    return !wanted || std::ranges::all_of(wanted->Members(), [&](const Json::Member& member) {
        return item[member.first] == member.second;
    });
}

void EditItems(std::vector<Json>& items, const Json& edit) {
    Json change = Json::Object(edit.Members());
    // The selectors have done their work once an item is chosen; left in, Transform would reject
    // them as unknown verbs.
    change.Remove("@at");
    change.Remove("@where");
    // From the back, so that a removal does not shift the items still to be looked at.
    for (std::size_t index = items.size(); index-- > 0;) {
        if (!Selects(edit, items[index], index)) {
            continue;
        }
        if (RemovesItself(change)) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            Transform(items[index], change);
        }
    }
}

void ApplyVerb(Json& node, const std::string& verb, const Json& argument) {
    if (verb == "@replace") {
        node = argument;
    } else if (verb == "@remove") {
        RemoveMembers(node, argument);
    } else if (verb == "@rename") {
        RenameMembers(node, argument);
    } else if (verb == "@merge") {
        for (const Json& edit : argument.Items()) {
            // Each edit sees the list as the previous one left it: removing position 0 twice from
            // [a, b, c] leaves [c].
            EditItems(node.Items(), edit);
        }
    } else {
        throw JsonError(fmt::format("unknown verb \"{}\"", verb));
    }
}

void MergeMember(Json& node, const std::string& name, const Json& change) {
    if (RemovesItself(change)) {
        node.Remove(name);
    } else if (Json* existing = node.Find(name)) {
        Transform(*existing, change);
    } else {
        // A new member starts as null and is transformed, not simply assigned, so that verbs
        // inside the change are carried out and not stored as data.
        Transform(node.Set(name, nullptr), change);
    }
}

void Transform(Json& node, const Json& transform) {
    if (node.IsArray() && transform.IsArray()) {
        // [1, 2] with [3] gives [1, 2, 3]. To swap the whole list, a transform uses "@replace".
        for (const Json& item : transform.Items()) {
            node.Add(item);
        }
        return;
    }
    if (!transform.IsObject()) {
        node = transform;
        return;
    }
    // Plain members need an object to go into, so 5 with {"a": 1} becomes {"a": 1}. When there is
    // a verb the node is kept, because "@merge" works on the array that is there.
    if (!node.IsObject() && std::ranges::none_of(transform.Members(), IsVerb)) {
        node = Json::Object();
    }
    for (const Json::Member& member : transform.Members()) {
        if (IsVerb(member)) {
            ApplyVerb(node, member.first, member.second);
        } else {
            MergeMember(node, member.first, member.second);
        }
    }
}

} // namespace

Json ApplyJsonTransform(Json document, const Json& transform) {
    // Deeper down an array or a plain value is a valid transform; only the outermost one must be
    // an object.
    if (!transform.IsObject()) {
        throw JsonError(fmt::format("a transform is an object, not {}", transform.KindName()));
    }
    Transform(document, transform);
    return document;
}

} // namespace korvath
