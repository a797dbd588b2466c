/*
 * Turns the statements of a script into the linked tables of a Plan, in one pass from first to
 * last. Read picks a member function by the statement's command and takes a command it does not
 * know as a shape of the prop being described. Later entries point at earlier ones: districts at
 * facades, blocks at districts, the map at blocks. So a thing has to be described before it is
 * named, and the tables are of a kind whose entries keep their address as more are added.
 */
#include "plan.h"

namespace korvath::asset_builder::city {
namespace {

// Returns the entry itself and not a copy, so callers may keep its address as long as the table
// lives. Fail must not return here, since the last line would then read the end of the map.
template <class T>
const T& Named(const std::map<std::string, T>& known, const std::string& name, const Words& asker) {
    const auto found = known.find(name);
    if (found == known.end()) {
        asker.Fail(fmt::format("\"{}\" has not been described", name));
    }
    return found->second;
}

std::string Required(Words& words, std::string_view key) {
    const std::optional<std::string> text = words.Text(key);
    if (!text) {
        words.Fail(fmt::format("\"{}\" is missing", key));
    }
    return *text;
}

std::vector<std::string> List(Words& words, std::string_view key) {
    const std::optional<std::string> text = words.Text(key);
    return text ? Split(*text, ',') : std::vector<std::string>();
}

// The fallback is script text and goes through the same ToPair as a written value.
Vec2 Pair(Words& words, std::string_view key, std::string_view fallback) {
    return words.ToPair(words.Text(key).value_or(std::string(fallback)));
}

class PlanReader {
public:
    explicit PlanReader(Plan& plan) : _plan(plan) {}

    void Read(Statement& statement) {
        using Reader = void (PlanReader::*)(Statement&);
        static const std::map<std::string, Reader> readers = {
            {"colour", &PlanReader::ReadColour},
            {"facade", &PlanReader::ReadFacade},
            {"letter", &PlanReader::ReadLetter},
            {"prop", &PlanReader::ReadProp},
            {"solid", &PlanReader::ReadSolid},
            {"zip", &PlanReader::ReadZip},
            {"district", &PlanReader::ReadDistrict},
            {"block", &PlanReader::ReadBlock},
            {"map", &PlanReader::ReadMap},
            {"streets", &PlanReader::ReadStreets},
            {"landmarks", &PlanReader::ReadLandmarks}};
        const auto reader = readers.find(statement.command);
        if (reader == readers.end()) {
            // Stored with its words unread and without Finish. Once a prop has begun, a misspelt
            // command therefore passes as a shape; before the first prop it is refused.
            CurrentProp(statement).shapes.push_back(statement);
            return;
        }
        (this->*reader->second)(statement);
        statement.Finish();
        std::ranges::for_each(statement.rows, &Words::Finish);
    }

private:
    Paint Colour(Words& words, std::string_view key) const {
        return _plan.palette.Find(Required(words, key), words);
    }

    std::vector<Paint> Colours(const std::string& names, const Words& asker) const {
        std::vector<Paint> paints;
        for (const std::string& name : Split(names, ',')) {
            paints.push_back(_plan.palette.Find(name, asker));
        }
        return paints;
    }

    // The lookup serves as a check alone. The names are kept as text, while a district's facades
    // are kept as pointers.
    std::vector<std::string> Props(Words& words, std::string_view key) const {
        const std::vector<std::string> names = List(words, key);
        for (const std::string& name : names) {
            Named(_plan.props, name, words);
        }
        return names;
    }

    // A prop stays current until the next "prop" statement; a colour or a district in between does
    // not end it.
    Prop& CurrentProp(const Statement& statement) const {
        if (_prop == nullptr) {
            statement.Fail(fmt::format("\"{}\" is not part of a prop", statement.command));
        }
        return *_prop;
    }

    void ReadColour(Statement& statement) { _plan.palette.Define(statement); }

    void ReadFacade(Statement& statement) {
        using enum Facade::Patch::Kind;
        static const std::map<std::string, Facade::Patch::Kind> kinds = {
            {"wall", Wall}, {"stone", Stone}, {"glass", Glass}, {"lamp", Lamp}};
        // Materials are numbered in script order: the first facade gets FirstFacade, the third
        // FirstFacade + 2. The initialisers run from top to bottom, so the name is taken from the
        // statement before the size.
        Facade facade{.name = statement.Next("a name"),
                      .material = FirstFacade + static_cast<int>(_plan.facades.size()),
                      .size = statement.ToPair(statement.Next("a size")),
                      .gloss = statement.Number("gloss", 0.0f),
                      .litShare = statement.Number("lit", 0.0f),
                      .bricks = Pair(statement, "bricks", "0")};
        for (Words& row : statement.rows) {
            const Facade::Patch::Kind kind = Named(kinds, row.Next("a kind"), row);
            const std::vector<float> edges = row.ToNumbers(row.Next("two corners"), 4, 4);
            facade.patches.push_back({kind,
                                      Rect::FromCorners({edges[0], edges[1]}, {edges[2], edges[3]}),
                                      row.Number("shade", 1.0f), row.Number("chance", 1.0f)});
        }
        // emplace leaves an existing facade untouched and reports false, so a repeated name is
        // caught here and no two facades share a material number.
        if (!_plan.facades.emplace(facade.name, facade).second) {
            statement.Fail("there is already a facade of that name");
        }
    }

    // Each further word is one line, written as pairs of digits, x before y: "002024" runs from
    // (0, 0) to (2, 0) and on to (2, 4). The first character of the name is the key.
    void ReadLetter(Statement& statement) {
        Letter& letter = _plan.letters[statement.Next("a letter").front()];
        while (const std::optional<std::string> digits = statement.NextIfAny()) {
            std::vector<Vec2>& line = letter.emplace_back();
            for (std::size_t at = 0; at + 1 < digits->size(); at += 2) {
                line.emplace_back((*digits)[at] - '0', (*digits)[at + 1] - '0');
            }
        }
    }

    // A name met again goes on with the same prop: tints and height are set anew, while shapes,
    // solids and zip points add to those it has. Without "tints" the list holds white, so that
    // there is one to take.
    void ReadProp(Statement& statement) {
        _prop = &_plan.props[statement.Next("a name")];
        _prop->tints = Colours(statement.Text("tints").value_or("#ffffff"), statement);
        _prop->height = statement.Number("height", 0.0f);
    }

    void ReadSolid(Statement& statement) {
        const Vec3 size = statement.ToVector(statement.Next("a size"));
        // Without "at" the box stands on the ground: a size 3 high puts its centre at 1.5.
        const Vec3 center = statement.Vector("at", axis::Up * size.y * 0.5f);
        CurrentProp(statement).solids.push_back({Bounds::FromCenter(center, size),
                                                 statement.Flag("wall"), statement.Flag("parapet"),
                                                 statement.Flag("post")});
    }

    void ReadZip(Statement& statement) {
        CurrentProp(statement).zipPoints.push_back(statement.ToVector(statement.Next("a point")));
    }

    void ReadDistrict(Statement& statement) {
        District& district = _plan.districts[statement.Next("a name")];
        for (const std::string& name : Split(Required(statement, "facades"), ',')) {
            district.facades.push_back(&Named(_plan.facades, name, statement));
        }
        district.shopFront = &Named(_plan.facades, Required(statement, "shops"), statement);
        district.walls = Colours(Required(statement, "walls"), statement);
        district.accents = Colours(Required(statement, "accents"), statement);
        district.trim = Colour(statement, "trim");
        district.roof = Colour(statement, "roof");
        district.paving = Colour(statement, "paving");
        district.inlay = Colour(statement, "inlay");
        district.storeys = glm::max(statement.ToPair(Required(statement, "storeys")), 1.0f);
        district.tiers = statement.Count("tiers", 1, 1, 4);
        district.mansards = statement.Number("mansards", 0.0f);
        district.fins = statement.Number("fins", 0.0f);
        district.awnings = statement.Number("awnings", 0.0f);
        district.neon = statement.Number("neon", 0.0f);
        district.billboards = statement.Number("billboards", 0.0f);
        district.words = Split(Required(statement, "words"), ',');
        district.roofProps = Props(statement, "onRoofs");
        district.crownProps = Props(statement, "crowns");
        district.wallProps = Props(statement, "onWalls");
        district.kerbProps = Props(statement, "onKerbs");
        district.parkedProps = Props(statement, "parked");
        // Empty means none, which AddSpans tests for before it hangs anything.
        district.streetSpan = statement.Text("span").value_or("");
        district.perch = Required(statement, "perch");
        // Checked while the district is read, so the "zip" statements of the perch have to come
        // before the district, not just its "prop" line.
        if (Named(_plan.props, district.perch, statement).zipPoints.empty()) {
            statement.Fail("a perch needs a zip point to stand on");
        }
    }

    // The name is not looked up, as it may be a marker instead of a prop. Count is held between 1
    // and 100 each way, while stack may go down to 0.
    static std::vector<Placing> ReadPlacings(Statement& statement) {
        std::vector<Placing> placings;
        for (Words& row : statement.rows) {
            placings.push_back(
                {.what = row.Next("a prop or marker"),
                 .position = OnGround(row.ToPair(row.Next("a place")), row.Number("y", 0.0f)),
                 .heading = row.Number("turn", 0.0f),
                 .count = glm::clamp(Pair(row, "count", "1"), 1.0f, 100.0f),
                 .step = Pair(row, "step", "0"),
                 .stack = glm::clamp(Pair(row, "stack", "1"), 0.0f, 10.0f)});
        }
        return placings;
    }

    void ReadBlock(Statement& statement) {
        Block& block = _plan.blocks[statement.Next("a name")];
        // The whole block is assigned afresh, so a name met again replaces the earlier block, its
        // storeys included. Map rows that already point at the entry then see the new contents.
        block = {.district = &Named(_plan.districts, statement.Next("a district"), statement),
                 .lots = glm::clamp(Pair(statement, "lots", "0"), 0.0f, 4.0f),
                 .builtSides = statement.Text("built").value_or(""),
                 .site = statement.Text("site").value_or(""),
                 .heightFactor = statement.Number("tall", 1.0f),
                 .placings = ReadPlacings(statement)};
        if (const std::optional<std::string> storeys = statement.Text("storeys")) {
            block.storeys = glm::max(statement.ToPair(*storeys), 1.0f);
        }
    }

    void ReadMap(Statement& statement) {
        // Taken from the last row up, so that the script shows north at the top while map[0] is
        // the southernmost row.
        for (Words& row : statement.rows | std::views::reverse) {
            std::vector<const Block*>& blocks = _plan.map.emplace_back();
            while (const std::optional<std::string> name = row.NextIfAny()) {
                blocks.push_back(&Named(_plan.blocks, *name, row));
            }
            // The avenue is the road numbered half the blocks: with 4 blocks that is road 2, while
            // with 3 no road would pass Grid::IsAvenue. AddRoads also relies on equal rows when it
            // indexes the map.
            if (blocks.size() != statement.rows.size() || blocks.size() % 2 != 0) {
                row.Fail("the map must be square, with an even number of rows");
            }
        }
    }

    void ReadStreets(Statement& statement) {
        _plan.road = Colour(statement, "road");
        _plan.marking = Colour(statement, "marking");
        _plan.centreLine = Colour(statement, "centreLine");
        _plan.kerb = Colour(statement, "kerb");
        _plan.sea = Colour(statement, "sea");
        _plan.signBoard = Colour(statement, "signBoard");
        _plan.railing = Required(statement, "railing");
    }

    void ReadLandmarks(Statement& statement) { _plan.landmarks = ReadPlacings(statement); }

    Plan& _plan;
    Prop* _prop = nullptr;
};

} // namespace

Plan::Plan(std::vector<Statement> script) {
    PlanReader reader(*this);
    for (Statement& statement : script) {
        reader.Read(statement);
    }
    // Tested after the loop because the map follows the blocks it names. A "map" statement without
    // rows ends here too.
    if (map.empty()) {
        throw std::runtime_error("the city has no map");
    }
}

} // namespace korvath::asset_builder::city
