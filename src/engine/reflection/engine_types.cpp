// The forms in data of the engine's own value types, and the members of objects and components.
#include <fmt/format.h>

#include "engine/content/color_table.h"
#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/core/geometry.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/data_writer.h"
#include "engine/reflection/describe.h"
#include "engine/scene/component.h"

namespace korvath {

namespace {

/// Reads an array with one number for each field, or an object that names the fields.
template <class T>
void ReadNumbers(T& value, const Json& json, DataReader& reader) {
    const ObjectRef object = ObjectRef::Of(value);
    if (json.IsObject()) {
        reader.ReadMembers(json, object);
        return;
    }
    // The order of OwnMembers() is the order of the numbers in data. WriteNumbers walks the same
    // list, so the two must keep agreeing on it.
    const std::span<const MemberInfo> fields = object.Type().OwnMembers();
    // Size() is 0 for anything but an array or object, and the exact match keeps json[index] in
    // range below. Vec3 lists three fields, so it takes three numbers and no fewer.
    if (!json.IsArray() || json.Size() != fields.size()) {
        reader.Fail(fmt::format("expected an array of {} numbers", fields.size()));
    }
    for (std::size_t index = 0; index < fields.size(); ++index) {
        reader.ReadInto(json[index], fields[index].Address(object));
    }
}

// The counterpart of ReadNumbers. It gives an array even if the value was read from an object, and
// sends each field through the writer so that an override of WriteFrom still sees it.
template <class T>
Json WriteNumbers(const T& value, DataWriter& writer) {
    const ObjectRef object = ObjectRef::Of(value);
    Json json = Json::Array();
    for (const MemberInfo& field : object.Type().OwnMembers()) {
        json.Add(writer.WriteFrom(field.Address(object)));
    }
    return json;
}

// Unwraps the result of a parser that reports failure as an empty optional. `form` completes the
// message with what would have been accepted, next to the JSON that was found.
template <class T>
T Required(std::optional<T> parsed, const Json& json, std::string_view form) {
    if (!parsed) {
        throw JsonError(fmt::format("expected {}, found {}", form, json.Dump()));
    }
    return *parsed;
}

void ReadColor(Color& color, const Json& json, DataReader& reader) {
    // The leading '#' alone decides between hex digits and a name, so a name in the colour table
    // that began with '#' could not be reached from data.
    if (json.IsString() && !json.AsString().starts_with('#')) {
        color = Required(ColorTable::Find(json.AsString()), json, "a name from the colour table");
    } else if (json.IsString()) {
        color = Required(Color::FromHex(json.AsString()), json, "\"#rrggbb\" or \"#rrggbbaa\"");
    } else if (json.IsArray() && json.Size() == 3) {
        // ReadNumbers would insist on all four fields. Here the alpha comes from Color's own
        // default, not from what `color` held before.
        color = {json[0].AsFloat(), json[1].AsFloat(), json[2].AsFloat()};
    } else {
        // Takes four numbers or an object with named fields, and also reports every other kind of
        // value as an error.
        ReadNumbers(color, json, reader);
    }
}

template <class Key>
void RequireTimeOrder(const std::vector<Key>& keys) {
    // Equal times pass, so times of 0, 1, 1, 2 are accepted while 0, 2, 1 are refused. An empty
    // list counts as sorted.
    if (!std::ranges::is_sorted(keys, {}, &Key::time)) {
        throw JsonError("the keys are not in order of time");
    }
}

void ReadCurve(Curve& curve, const Json& json, DataReader& reader) {
    if (json.IsNumber()) {
        curve = Curve::Constant(json.AsFloat());
        return;
    }
    // The curve may already hold keys, and those in data replace them instead of joining them.
    curve.keys.clear();
    for (const Json& key : json.Items()) {
        // Items() throws if the key is not an array, so the Size() after it is a count of items.
        if (key.Items().size() < 2 || key.Size() > 4) {
            reader.Fail("a key is [time, value], [time, value, slope] or [time, value, in, out]");
        }
        Curve::Key& added = curve.keys.emplace_back(key[0].AsFloat(), key[1].AsFloat());
        // With three items, key[2] is also the last one, so a single slope serves both sides: [0,
        // 1, 0.5] gives 0.5 in and out, while [0, 1, 0.5, 2] gives 0.5 in and 2 out. With two,
        // both slopes keep their defaults.
        if (key.Size() > 2) {
            reader.Read(key[2], added.inSlope);
            reader.Read(key[key.Size() - 1], added.outSlope);
        }
    }
    RequireTimeOrder(curve.keys);
}

Json WriteCurve(const Curve& curve, DataWriter& writer) {
    Json json = Json::Array();
    for (const Curve::Key& key : curve.keys) {
        // `written` points into the array inside `json`, so it must not be used after the next Add
        // to `json`, which may move the items.
        Json& written = json.Add(Json::Array({key.time, key.value}));
        // Writes both slopes or neither. A key thus has two or four items, and the short form with
        // one shared slope is only ever read.
        if (key.inSlope || key.outSlope) {
            written.Add(writer.Write(key.inSlope));
            written.Add(writer.Write(key.outSlope));
        }
    }
    return json;
}

void ReadGradient(Gradient& gradient, const Json& json, DataReader& reader) {
    // Only a string can stand for a single colour. An array is taken for a list of keys, so [1, 0,
    // 0] fails because 1 is not a pair of time and colour.
    if (json.IsString()) {
        gradient.keys = {{0.0f, reader.Read<Color>(json)}};
        return;
    }
    gradient.keys.clear();
    for (const Json& key : json.Items()) {
        gradient.keys.push_back({key[0].AsFloat(), reader.Read<Color>(key[1])});
    }
    RequireTimeOrder(gradient.keys);
}

// Gives a list of pairs even for a single key, so a gradient read from a string does not come out
// as a string again.
Json WriteGradient(const Gradient& gradient, DataWriter& writer) {
    Json json = Json::Array();
    for (const Gradient::Key& key : gradient.keys) {
        json.Add(Json::Array({key.time, writer.Write(key.color)}));
    }
    return json;
}

/// Names apply in order: "*" adds every layer and "!Name" takes one away.
void ReadLayerMask(LayerMask& mask, const Json& json, DataReader&) {
    mask = {};
    // A lone string is viewed as a list of one, without a copy, so "Enemy" means the same as
    // ["Enemy"].
    for (const Json& item : json.IsString() ? std::span(&json, 1) : std::span(json.Items())) {
        const std::string_view name = item.AsString();
        if (name == "*") {
            mask = LayerMask::All();
        } else if (name.starts_with('!')) {
            // Can only take away what earlier items added: ["*", "!Enemy"] is every layer but
            // Enemy, while ["!Enemy", "*"] is every layer.
            mask = mask & ~LayerMask(Layer::Named(name.substr(1)));
        } else {
            mask = mask | Layer::Named(name);
        }
    }
}

// Lists the layers by name and never uses "*" or "!". A mask read from "*" is therefore written as
// the layers that exist now, and would not take in one added later.
Json WriteLayerMask(const LayerMask& mask, DataWriter&) {
    Json json = Json::Array();
    for (int index = 0; index < Layer::Count(); ++index) {
        if (const Layer layer = Layer::FromIndex(index); mask.Contains(layer)) {
            json.Add(layer.Name());
        }
    }
    return json;
}

} // namespace

// Passes the value through untouched in both directions, so a member of type Json can hold data of
// any shape.
KORVATH_DESCRIBE(Json) {
    type.Convert([](Json& value, const Json& json, DataReader&) { value = json; },
                 [](const Json& value, DataWriter&) { return value; });
}

// The fields serve twice: by name for the object form, and by position for the array form that the
// converter writes, such as [1, 2].
KORVATH_DESCRIBE(Vec2) {
    type.Copyable()
        .Field("x", &Self::x)
        .Field("y", &Self::y)
        .Convert(&ReadNumbers<Self>, &WriteNumbers<Self>);
}

KORVATH_DESCRIBE(Vec3) {
    type.Copyable().Field("x", &Self::x).Field("y", &Self::y).Field("z", &Self::z);
    type.Convert(&ReadNumbers<Self>, &WriteNumbers<Self>);
}

KORVATH_DESCRIBE(Vec4) {
    type.Copyable()
        .Field("x", &Self::x)
        .Field("y", &Self::y)
        .Field("z", &Self::z)
        .Field("w", &Self::w);
    type.Convert(&ReadNumbers<Self>, &WriteNumbers<Self>);
}

// Data holds Euler angles, not the four components. Different angles can describe one rotation, so
// those written may differ from those that were read.
KORVATH_DESCRIBE(Quat) {
    type.Copyable().Convert(
        [](Quat& value, const Json& json, DataReader& reader) {
            value = Euler(reader.Read<Vec3>(json));
        },
        [](const Quat& value, DataWriter& writer) { return writer.Write(ToEuler(value)); });
}

// Colours are written as four numbers, whichever form they were read from; names and hex digits do
// not come back.
KORVATH_DESCRIBE(Color) {
    type.Field("r", &Self::r).Field("g", &Self::g).Field("b", &Self::b).Field("a", &Self::a);
    type.Convert(&ReadColor, &WriteNumbers<Self>);
}

KORVATH_DESCRIBE(Rect) {
    type.Field("x", &Self::x)
        .Field("y", &Self::y)
        .Field("width", &Self::width)
        .Field("height", &Self::height);
    type.Convert(&ReadNumbers<Self>, &WriteNumbers<Self>);
}

// Has no converter, so it is written member by member, as an object with "min" and "max".
KORVATH_DESCRIBE(Bounds) {
    type.Field("min", &Self::min).Field("max", &Self::max);
}

KORVATH_DESCRIBE(Curve) {
    type.Copyable().Convert(&ReadCurve, &WriteCurve);
}

KORVATH_DESCRIBE(Gradient) {
    type.Copyable().Convert(&ReadGradient, &WriteGradient);
}

KORVATH_DESCRIBE(Layer) {
    type.Convert(
        [](Layer& layer, const Json& json, DataReader&) { layer = Layer::Named(json.AsString()); },
        [](const Layer& layer, DataWriter&) { return Json(layer.Name()); });
}

KORVATH_DESCRIBE(LayerMask) {
    type.Convert(&ReadLayerMask, &WriteLayerMask);
}

KORVATH_DESCRIBE(TimeSpan) {
    type.Convert(
        [](TimeSpan& span, const Json& json, DataReader&) {
            // A plain number counts seconds, so 90 means the same as "00:01:30". Writing gives the
            // text form.
            span = json.IsNumber()
                       ? TimeSpan::FromSeconds(json.AsDouble())
                       : Required(TimeSpan::Parse(json.AsString()), json, "\"[d.]hh:mm:ss\"");
        },
        [](const TimeSpan& span, DataWriter&) { return Json(span.ToString()); });
}

KORVATH_DESCRIBE(DateTime) {
    type.Convert(
        [](DateTime& time, const Json& json, DataReader&) {
            time = Required(DateTime::Parse(json.AsString()), json, "\"yyyy-MM-ddThh:mm:ssZ\"");
        },
        // Moments in data are UTC. The zero value stands for "never", and has no zone.
        [](const DateTime& time, DataWriter&) {
            return Json(time.ToString() + (time.ticks == 0 ? "" : "Z"));
        });
}

// `parent`, `forward`, `right` and `up` have no setter, so DataWriter leaves them out. SetActive
// is listed twice on purpose: as the setter of `active`, and as a method to call by name.
KORVATH_DESCRIBE(SceneObject) {
    type.Property("name", &Self::Name, &Self::SetName)
        .Property("active", &Self::IsActiveSelf, &Self::SetActive)
        .Property("parent", &Self::Parent)
        .Property("position", &Self::Position, &Self::SetPosition)
        .Property("rotation", &Self::Rotation, &Self::SetRotation)
        .Property("eulerAngles", &Self::EulerAngles, &Self::SetEulerAngles)
        .Property("localPosition", &Self::LocalPosition, &Self::SetLocalPosition)
        .Property("localRotation", &Self::LocalRotation, &Self::SetLocalRotation)
        .Property("localEulerAngles", &Self::LocalEulerAngles, &Self::SetLocalEulerAngles)
        .Property("localScale", &Self::LocalScale, &Self::SetLocalScale)
        .Property("forward", &Self::Forward)
        .Property("right", &Self::Right)
        .Property("up", &Self::Up)
        .Method("SetActive", &Self::SetActive)
        .Method("Destroy", &Self::Destroy);
}

// Described classes derived from Component inherit these. Only `enabled` reaches data, because
// `object` has no setter.
KORVATH_DESCRIBE(Component) {
    type.Property("enabled", &Self::IsEnabled, &Self::SetEnabled).Property("object", &Self::Object);
}

} // namespace korvath
