/*
 * Checks the JSON parser and the type table against a small family of sample types. The types are
 * described once near the top, and the tests then reach them through those descriptions: text
 * becomes Json, DataReader turns that into objects, and DataWriter turns them back. Later tests
 * skip JSON and use members, casts and Value conversions directly. Expected error texts and totals
 * depend on the field names, their order and the defaults declared here, so a change to a sample
 * type can alter several tests.
 */
#include <cmath>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/color.h"
#include "engine/core/curve.h"
#include "engine/core/date_time.h"
#include "engine/reflection/class_hierarchy.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/data_writer.h"
#include "engine/reflection/describe.h"

namespace korvath {

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// Gold's number differs from its place in the list, so reading 5 as Gold shows that the number
// counts and not the position.
enum class Metal { Tin, Gold = 5 };

// Serves as a map key that is not a plain string. The two JSON functions turn it into an object's
// member name and back, and the comparison gives std::map its order.
struct ShelfId {
    std::string text;

    static ShelfId FromJson(const Json& json) { return {json.AsString()}; }
    Json ToJson() const { return text; }
    auto operator<=>(const ShelfId&) const = default;
};

// Abstract, so a reader can only fill a pointer to it when the JSON names a concrete type in
// "$type". The virtual base, shared with Weighed, leaves a Coin with a single Tracked.
struct IWare : virtual Tracked {
    virtual int Worth() const = 0;
};

struct Weighed : virtual Tracked {
    float weight = 1.0f;
};

// The order of the bases matters to the cast test: with Weighed first, IWare lies at an offset
// inside the object.
class Coin : public Weighed, public IWare {
public:
    // Three gold coins are worth 3 * 10 = 30, while seven tin ones are worth 7.
    int Worth() const override { return _count * (_metal == Metal::Gold ? 10 : 1); }
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }
    float Compare(const IWare& other, float factor) const {
        return float(Worth() - other.Worth()) * factor;
    }

private:
    // Lets the description below name the private _metal and _count.
    KORVATH_REFLECTED;

    Metal _metal = Metal::Tin;
    int _count = 1;
};

struct Shelf {
    std::uint8_t height = 3;
    std::string label = "shelf";
    Vec3 place;
    Color paint;
    Curve sag;
    std::optional<DateTime> built;
    std::array<int, 2> size{};
    std::vector<std::unique_ptr<IWare>> wares;
    std::map<ShelfId, std::shared_ptr<Coin>> hidden;
    std::map<int, bool> slots;
};

} // namespace

KORVATH_ENUM(Metal, Tin, Gold);

// Coin's description does not mention weight; it is found there through this base.
KORVATH_DESCRIBE(Weighed) {
    type.Field("weight", &Self::weight);
}

KORVATH_DESCRIBE(Coin) {
    type.Field("metal", &Self::_metal)
        .Property("Count", &Self::Count, &Self::SetCount)
        .Tag("Shown", "Amount")
        .Method("Compare", &Self::Compare)
        .Method("Name",
                [](const Self&, std::string_view prefix) { return std::string(prefix) + "coin"; })
        .Validate([](const Self& coin) {
            // SetCount accepts a negative number, so the check comes from here. Its message is
            // reported under the path of the whole coin, "hidden.a", not under that of Count.
            if (coin._count < 0) {
                throw std::invalid_argument("the count is negative");
            }
        });
}

// An unknown field's error lists the known names starting with height, so height has to stay
// first.
KORVATH_DESCRIBE(Shelf) {
    type.Field("height", &Self::height)
        .Field("label", &Self::label)
        .Field("place", &Self::place)
        .Field("paint", &Self::paint)
        .Field("sag", &Self::sag)
        .Field("built", &Self::built)
        .Field("size", &Self::size)
        .Field("wares", &Self::wares)
        .Field("hidden", &Self::hidden)
        .Field("slots", &Self::slots);
}

TEST(JsonTest, KeepsOrderAndTheKindOfNumbers) {
    // 2.0 must keep its fraction, and 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // it has to stay an integer.
    const std::string text =
        R"({"z":1,"a":[2.0,0.1,9007199254740993,null,true],"s":"é\n\"","e":{}})";
    EXPECT_EQ(Json::Parse(text).Dump(), text);
    EXPECT_EQ(Json::Parse(Json::Parse(text).Dump(2)), Json::Parse(text));
    // Widened to double, 0.1f would print as 0.10000000149011612; the shortest text for the float
    // is wanted.
    EXPECT_EQ(Json(0.1f).Dump(), "0.1");
}

TEST(JsonTest, ReadsCommentsEscapesAndNumbersOfEveryRange) {
    const Json json = Json::Parse("// a note\n{\"s\": \"\\u00e9\\ud83d\\ude00\\t\\/\", /* and */ "
                                  "\"i\": -9223372036854775808,\n"
                                  "\"big\": 9223372036854775808, \"tiny\": 1e-400, \"x\": -0.5e1}");
    EXPECT_EQ(json["s"].AsString(), "\u00e9\U0001F600\t/");
    EXPECT_EQ(json["i"].AsInt64(), std::numeric_limits<std::int64_t>::min());
    // One past the largest signed 64-bit integer, so the number falls back to a double, here
    // exactly 2^63.
    EXPECT_EQ(json["big"].GetKind(), Json::Kind::Double);
    EXPECT_EQ(json["big"].AsDouble(), 0x1p63);
    // Too small a number becomes zero, whereas one too large, such as 1e999, is refused in a later
    // test.
    EXPECT_EQ(json["tiny"].AsDouble(), 0.0);
    EXPECT_EQ(json["x"].AsDouble(), -5.0);
    // 128 levels are the deepest accepted; 129 are refused below.
    EXPECT_EQ(Json::Parse(std::string(128, '[') + std::string(128, ']')).Size(), 1u);
    // Zero bytes after the value, as a file cut short may end with, are left unread.
    EXPECT_EQ(Json::Parse(std::string("[1]\0\0", 5)).Size(), 1u);
}

TEST(JsonTest, DecimalsReadToTheNearestDouble) {
    // Short decimals take a quicker way than long ones; both must round as the C library does.
    for (const std::string text :
         {"0.1", "-154.2", "-0.0", "0.000123", "1.5e-22", "4.35e22", "1e23", "123456789012345.6",
          "9007199254740993.0", "9007199254740992.5", "0.30000000000000004",
          "2.2250738585072014e-308", "12345678901234567890.5", "7e+3", "5E-0003", "1e00022",
          "0.1e1", "3.0"}) {
        const Json json = Json::Parse(text);
        EXPECT_EQ(json.GetKind(), Json::Kind::Double) << text;
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(json.AsDouble(), expected) << text;
        // -0.0 equals 0.0, so only the sign bit shows that the minus was kept.
        EXPECT_EQ(std::signbit(json.AsDouble()), std::signbit(expected)) << text;
    }
}

TEST(JsonTest, RefusesMalformedAndHostileText) {
    for (const std::string& text :
         {std::string(), std::string("{\"a\":1,\"a\":2}"), std::string("[1] 2"),
          std::string("1e999"), std::string(100'000, '['), std::string("01"), std::string("[1,]"),
          std::string("/* open"), std::string("\"\\ud83d\""), std::string("\"\\ude00\""),
          std::string("\"\xed\xa0\x80\""), std::string("\"\xc0\xaf\""), std::string("\"\x01\""),
          std::string("{\"a\" 1}"), std::string("tru"), std::string("/* a \0 */ 1"),
          std::string(129, '[') + std::string(129, ']')}) {
        EXPECT_THROW(Json::Parse(text), JsonError) << text.substr(0, 20);
    }
    // The second line is "a" 1}, where the quoted name takes columns 1 to 3 and the 1 stands in
    // column 5, where a colon was due.
    EXPECT_THAT([] { Json::Parse("{\n\"a\" 1}"); },
                testing::ThrowsMessage<JsonError>(testing::HasSubstr("line 2, column 5")));
}

TEST(TypeTableTest, WritesBackWhatItRead) {
    // The coin in wares needs "$type" because its pointer is to IWare; the one in hidden is held
    // as a Coin and is written without it.
    const Json json = Json::Parse(R"({
        "height": 200, "label": "top", "place": [1, 2.5, 3], "paint": [1, 0, 0, 0.5],
        "sag": [[0, 1], [1, 0, -1, -2]], "built": "2024-05-01T10:20:30.25Z", "size": [4, 5],
        "wares": [{"$type": "Coin", "metal": "Gold", "Count": 3, "weight": 0.3}, null],
        "hidden": {"7": {"metal": "Tin", "Count": 1, "weight": 2}}, "slots": {"-4": true}})");
    const auto shelf = DataReader().Read<Shelf>(json);
    EXPECT_EQ(shelf.wares.front()->Worth(), 30);
    EXPECT_EQ(DataWriter().Write(shelf), json) << DataWriter().Write(shelf).Dump();
}

TEST(TypeTableTest, ErrorsNameTheSourceAndThePath) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"hieght": 1})", "f: hieght: unknown field of Shelf (known: height, "},
        {R"({"height": 256})", "f: height: 256 is out of range"},
        {R"({"height": 1.5})", "f: height: expected a whole number"},
        {R"({"place": [1, 2]})", "f: place: expected an array of 3"},
        {R"({"size": [1, 2, 3]})", "f: size[2]: too many items"},
        {R"({"wares": [{}]})", "f: wares[0]: IWare cannot be made"},
        {R"({"wares": [{"$type": "Shelf"}]})", "f: wares[0].$type: unknown type \"Shelf\""},
        {R"({"hidden": {"a": {"metal": "Lead"}}})", "f: hidden.a.metal: \"Lead\" is not a Metal"},
        {R"({"hidden": {"a": {"Count": -1}}})", "f: hidden.a: the count is negative"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { DataReader("f").Read<Shelf>(Json::Parse(text)); },
                    ThrowsMessage<DataError>(HasSubstr(message)));
    }
}

TEST(TypeTableTest, ForgivingRulesReadOldDocuments) {
    DataReader reader("", {.ignoreUnknownMembers = true,
                           .ignoreCase = true,
                           .nullKeepsDefault = true,
                           .zeroMissingMembers = true,
                           .acceptEnumNumbers = true});
    const auto shelf = reader.Read<Shelf>(
        Json::Parse(R"({"gone": 1, "label": null, "HIDDEN": {"a": {"metal": 5, "count": 2}}})"));
    // Missing from the JSON, so it is zeroed instead of keeping its default of 3; label, given as
    // null, keeps its own.
    EXPECT_EQ(shelf.height, 0);
    EXPECT_EQ(shelf.label, "shelf");
    // 5 is read as Gold and "count" matches Count, which gives 2 * 10.
    EXPECT_EQ(shelf.hidden.at({"a"})->Worth(), 20);
}

TEST(TypeTableTest, NamesTypesAsWrittenLessTheNamespaces) {
    const std::pair<const std::type_info&, std::string_view> cases[] = {
        {typeid(Shelf), "Shelf"},
        {typeid(Json), "Json"},
        {typeid(DataReader::Step), "DataReader::Step"},
        {typeid(testing::Test), "testing::Test"},
        {typeid(std::vector<int>), "std::vector<int, std::allocator<int> >"},
        {typeid(std::exception), "std::exception"},
        {typeid(int), "int"},
        {typeid(Shelf*), "Shelf*"},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(class_hierarchy::ReadableName(type.name()), name) << type.name();
        // A type that is not described takes that name too, the first time it is asked for.
        EXPECT_EQ(TypeInfo::Of(type).Name(), name) << type.name();
    }
    EXPECT_EQ(TypeOf<std::string>().Name(), "string");
}

TEST(TypeTableTest, UsesMembersByNameThroughAnyBase) {
    Coin coin;
    Coin other;
    // Made from a base reference, yet the type found is that of the whole Coin, so weight from the
    // other base can be reached.
    const ObjectRef object = ObjectRef::Of(static_cast<IWare&>(coin));
    const TypeInfo& type = object.Type();

    type.FindValue("weight")->Set(object, 4);
    type.FindValue("Count")->Set(object, 7);
    EXPECT_EQ(coin.weight, 4.0f);
    EXPECT_EQ(type.FindValue("Count")->Get(object).As<int>(), 7);
    EXPECT_EQ(type.FindValue("metal")->Get(object).ToString(), "Tin");
    EXPECT_EQ(*type.FindValue("Count")->FindTag("Shown"), "Amount");
    EXPECT_THROW(type.FindValue("Count")->Set(object, "seven"), TypeError);

    // Compare takes an IWare, so the Weighed handle has to be cast across through its Coin. The
    // result is (7 - 1) * 0.5 = 3.
    const Value arguments[] = {Value(Handle<Weighed>(&other)), 0.5f};
    EXPECT_EQ(type.FindMethod("Compare")->Invoke(object, arguments).As<float>(), 3.0f);
    EXPECT_THROW(type.FindMethod("Compare")->Invoke(object), TypeError);
    const Value prefix[] = {"old "};
    EXPECT_EQ(type.FindMethod("Name")->Invoke(object, prefix).As<std::string>(), "old coin");
}

TEST(TypeTableTest, CastsToEachBaseWhereverItLies) {
    Coin coins[2];
    // Two coins over two rounds repeat each cast, so anything remembered from the first must also
    // hold for another object.
    for (int round = 0; round < 2; ++round) {
        for (Coin& coin : coins) {
            const ObjectRef object = ObjectRef::Of(static_cast<Weighed&>(coin));
            // The second base lies further in; the virtual one is found through the object.
            EXPECT_EQ(object.CastTo(TypeOf<IWare>()), static_cast<IWare*>(&coin));
            EXPECT_EQ(object.CastTo(TypeOf<Tracked>()), static_cast<Tracked*>(&coin));
            EXPECT_EQ(object.CastTo(TypeOf<Weighed>()), static_cast<Weighed*>(&coin));
            EXPECT_EQ(object.CastTo(TypeOf<Shelf>()), nullptr);
        }
    }
}

TEST(TypeTableTest, ValuesConvertBetweenReferencesToOneObject) {
    auto coin = std::make_shared<Coin>();
    const Value handles(std::vector<Handle<Weighed>>{coin.get()});
    EXPECT_EQ(handles.As<std::vector<IWare*>>().front(), coin.get());
    EXPECT_EQ(Value(coin).As<std::shared_ptr<IWare>>(), coin);
    // A plain pointer carries no share in the ownership, so no shared_ptr can be made from it.
    EXPECT_THROW(Value(coin.get()).As<std::shared_ptr<IWare>>(), TypeError);
    EXPECT_THROW(Value().As<int>(), TypeError);

    // The handles do not own the coin, so this destroys it, and the Value made earlier must then
    // yield empty elements.
    coin.reset();
    EXPECT_TRUE(handles.Elements().front().IsEmpty());
    EXPECT_FALSE(handles.Elements().front().As<Handle<IWare>>());
}

} // namespace korvath
