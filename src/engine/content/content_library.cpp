/*
 * Finds asset files by their stems, parses each into a document when it is needed, and builds from
 * that one object which later loads share. Load leads through LoadCopy and Document to ParseText,
 * and each public step runs inside Reporting, so that a failure is recorded once, at the outermost
 * call. The parser threads work on slots, whose atomic state decides whether such a thread or the
 * caller parses a file. CheckAll takes the same path, but gathers the errors in a list while
 * `_references` is set.
 */
#include "engine/content/content_library.h"

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/installation.h"

namespace korvath {

namespace {

constexpr std::string_view shownFolder = "content/";

// On Linux a folder can be opened as a stream and fails only when read, so it is ruled out first.
std::string ReadFile(const std::filesystem::path& path) {
    std::error_code unknown;
    if (std::filesystem::is_directory(path, unknown)) {
        throw std::runtime_error("this is a folder, where a file should be");
    }
    const std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("the file cannot be opened");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

/// Sets `flag` for as long as the result lives; throws if it is set already.
Subscription GuardAgainstCycle(bool& flag, const std::string& file) {
    // When this throws, the flag stays set: it belongs to the outer call, whose own guard clears
    // it.
    if (std::exchange(flag, true)) {
        throw DataError(file + ": the asset is built from itself");
    }
    return Subscription([&flag] { flag = false; });
}

/// The start of the game asks for documents in no order that the list could follow: with two
/// threads ahead it still parses about 60 itself, with three about 12. Either way they are through
/// the list within the first few milliseconds.
constexpr std::size_t parsersAhead = 3;

} // namespace

/// A file that may be parsed on another thread. Whoever takes it first parses it.
struct ContentLibrary::AheadSlot {
    // A slot leaves `free` once. A parser thread takes it on to `parsed`; ParseText leaves a slot
    // that it took at `taken`, since nobody else waits for it.
    enum State : int { free, taken, parsed };

    std::filesystem::path path;
    std::atomic<int> state = free;
    /// Set before the state becomes `parsed`.
    std::optional<Json> json;
    std::exception_ptr error;
};

struct ContentLibrary::Ahead {
    explicit Ahead(std::size_t count) : slots(count) {}

    void Parse(const std::stop_token& stop) {
        // The shared counter gives each parser its own index, so the only rival for a slot is the
        // thread that wants the document. A request to stop is noticed between files, not within
        // one.
        for (std::size_t index = next++; index < slots.size() && !stop.stop_requested();
             index = next++) {
            AheadSlot& slot = slots[index];
            int expected = AheadSlot::free;
            if (!slot.state.compare_exchange_strong(expected, AheadSlot::taken)) {
                continue;
            }
            try {
                slot.json = Json::Parse(ReadFile(slot.path));
            } catch (...) {
                // An exception that left the thread would end the program. It is kept for
                // ParseText, which rethrows it where the document is asked for.
                slot.error = std::current_exception();
            }
            // The release pairs with the acquire in ParseText: whoever sees `parsed` must also see
            // `json` and `error`, which are not atomic themselves.
            slot.state.store(AheadSlot::parsed, std::memory_order_release);
            slot.state.notify_all();
        }
    }

    std::vector<AheadSlot> slots;
    std::atomic<std::size_t> next = 0;
    /// Last, so that they stop before the slots go.
    std::vector<std::jthread> parsers;
};

ContentLibrary::ContentLibrary() : ContentLibrary(installation::ContentFolder()) {
    // Both folders share one set of ids. A stem found in both counts as a clash, not as an
    // override. They are listed before ParseAhead, which hands out the entries it finds.
    const std::filesystem::path generated = installation::AssetFolder() / "content";
    if (std::filesystem::is_directory(generated)) {
        ListFolder(generated);
    }
    ParseAhead(parsersAhead);
}

ContentLibrary::ContentLibrary(const std::filesystem::path& folder) {
    if (std::filesystem::is_directory(folder)) {
        ListFolder(folder);
    }
}

// Stands here because destroying the unique_ptr needs the complete Ahead.
ContentLibrary::~ContentLibrary() = default;

void ContentLibrary::ParseAhead(std::size_t threads) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // Leaves a core for the calling thread: of 3 threads asked for, 2 cores allow 1. An unknown
    // core count is reported as 0, taken as 1, and so gives no threads.
    threads = std::min(threads, cores - 1);
    if (_ahead || threads == 0) {
        return;
    }
    // Picks the entries whose file is still to be read. Text from AddText needs no file, and an
    // entry with a rival is going to be refused anyway.
    const auto waiting = [](const Entry& entry) {
        return !entry.document && !entry.text && entry.rival.empty() && !entry.path.empty();
    };
    // Counted beforehand because the slots can't move: entries point at them, and their atomics
    // rule out growing the vector.
    std::size_t count = 0;
    for (const auto& [id, entry] : _entries) {
        count += waiting(entry) ? 1 : 0;
    }
    _ahead = std::make_unique<Ahead>(count);
    std::size_t index = 0;
    for (auto& [id, entry] : _entries) {
        if (waiting(entry)) {
            entry.ahead = &_ahead->slots[index++];
            entry.ahead->path = entry.path;
        }
    }
    // The threads start after every slot has its path, since they read the paths without a lock.
    _ahead->parsers.resize(threads);
    for (std::jthread& parser : _ahead->parsers) {
        parser = std::jthread(
            [ahead = _ahead.get()](const std::stop_token& stop) { ahead->Parse(stop); });
    }
}

ContentLibrary& ContentLibrary::Current() {
    return Engine::Get<ContentLibrary>();
}

void ContentLibrary::ListFolder(const std::filesystem::path& folder) {
    // Joining with "" adds a closing slash where there is none. "/game/content" becomes 14
    // characters long with it, which leaves "skills/web.json" of "/game/content/skills/web.json".
    const std::size_t prefixLength = (folder / "").native().size();
    for (std::filesystem::recursive_directory_iterator item(folder), end; item != end; ++item) {
        const std::filesystem::path& path = item->path();
        const std::string relative = path.native().substr(prefixLength);
        // Compared with the whole relative path, so a deeper folder such as "skills/art" is still
        // listed.
        if (relative == "art") {
            item.disable_recursion_pending();
        } else if (relative.ends_with(".json")) {
            // The first file with a stem names the entry and a later one becomes its rival. The
            // clash is raised when the document is asked for, so listing goes on.
            Entry& entry = _entries[path.stem().string()];
            (entry.file.empty() ? entry.file : entry.rival) = std::string(shownFolder) + relative;
            entry.path = path;
        }
    }
}

ContentLibrary::Entry& ContentLibrary::EntryOf(std::string_view id) {
    const auto found = _entries.find(id);
    if (found == _entries.end()) {
        throw DataError(fmt::format("there is no asset \"{}\"", id));
    }
    return found->second;
}

const std::string& ContentLibrary::FileOf(std::string_view id) {
    return EntryOf(id).file;
}

void ContentLibrary::AddText(const std::string& id, std::string text) {
    Entry& entry = _entries[id];
    _replaced.push_back(entry.asset);
    // A replaced file keeps its place, so that it stays in its folder and messages name it.
    std::string file = entry.file.empty() ? id + ".json" : std::move(entry.file);
    // Replaces the whole entry, so the old document, asset, rival and slot go too and the next
    // Load reads the new text. Documents that were already merged from the old one through "$like"
    // stay as they are.
    entry = {.file = std::move(file), .text = std::move(text)};
}

template <class Read>
decltype(auto) ContentLibrary::Reporting(Read&& read) {
    // Loads nest: an asset's Load calls LoadCopy, which calls Document, so one error passes
    // through here three times. It is recorded where the depth is 1, and then only if it is the
    // first and CheckAll is not running. `done` outlives the catch block, so the depth still
    // includes this call there.
    ++_reading;
    const Subscription done([this] { --_reading; });
    try {
        return read();
    } catch (const std::exception& error) {
        if (_reading == 1 && !_references && !_failure) {
            _failure = error.what();
            if (Engine::Exists()) {
                Engine::Current().RequestQuit(BrokenContentStatus);
            }
        }
        throw;
    }
}

const Json& ContentLibrary::Document(std::string_view id) {
    return Reporting([&]() -> const Json& { return DocumentUnreported(id); });
}

Value ContentLibrary::Load(std::string_view id, const TypeInfo& type) {
    return Reporting([&] { return LoadUnreported(id, type); });
}

Value ContentLibrary::LoadCopy(std::string_view id, const TypeInfo& type) {
    return Reporting([&] { return LoadCopyUnreported(id, type); });
}

// The reference to the entry stays good through nested calls, because a std::map does not move its
// elements.
const Json& ContentLibrary::DocumentUnreported(std::string_view id) {
    Entry& entry = EntryOf(id);
    if (entry.document) {
        return *entry.document;
    }
    if (!entry.rival.empty()) {
        throw DataError(fmt::format("{}: {} has the same id", entry.file, entry.rival));
    }
    // Catches a circle of "$like": if a is like b and b is like a, the second request for a finds
    // the flag set.
    const Subscription guard = GuardAgainstCycle(entry.beingParsed, entry.file);
    try {
        Json json = ParseText(entry);
        entry.document = json.Contains("$like") ? ApplyLike(json) : std::move(json);
    } catch (const std::exception& error) {
        // Each file on the way adds its name, so an error in a base reads "content/a.json: $like:
        // content/b.json: ...".
        throw DataError(fmt::format("{}: {}", entry.file, error.what()));
    }
    return *entry.document;
}

Json ContentLibrary::ParseText(Entry& entry) {
    // The slot is used once. If its parse failed, the document stays unset and a later request
    // reads the file again.
    if (AheadSlot* slot = std::exchange(entry.ahead, nullptr)) {
        int state = AheadSlot::free;
        // Winning means that no parser has begun, and the file is parsed below. After losing, the
        // wait returns at once if the result is there already.
        if (!slot->state.compare_exchange_strong(state, AheadSlot::taken)) {
            slot->state.wait(AheadSlot::taken, std::memory_order_acquire);
            if (slot->error) {
                std::rethrow_exception(slot->error);
            }
            return std::move(*slot->json);
        }
    }
    return Json::Parse(entry.text ? *entry.text : ReadFile(entry.path));
}

Json ContentLibrary::ApplyLike(const Json& json) {
    Json merged;
    try {
        // Copies the base, so that its own document is not changed by the merge. Document has
        // already applied the base's "$like", so chains of any length work.
        merged = Document(json["$like"].AsString());
    } catch (const std::exception& error) {
        throw JsonError(fmt::format("$like: {}", error.what()));
    }
    // A variant may be of another class and still start from the same fields.
    if (const Json* type = json.Find("$type")) {
        merged.Set("$type", *type);
    }
    merged.Merge(json);
    // The merge brought in this key from `json`; the base had lost its own.
    merged.Remove("$like");
    return merged;
}

Value ContentLibrary::LoadUnreported(std::string_view id, const TypeInfo& type) {
    Entry& entry = EntryOf(id);
    // An asset without "$type" gets its class from whoever loads it first. It is stored only on
    // success, so a failed load is tried again next time.
    if (!entry.asset.Type()) {
        entry.asset = LoadCopy(id, type);
    }
    if (!entry.asset.Type()->IsA(type)) {
        throw DataError(fmt::format("{}: it is a {}, not a {}", entry.file,
                                    entry.asset.Type()->Name(), type.Name()));
    }
    return entry.asset;
}

// Shares the document but not the object: nothing made here is stored in the entry.
Value ContentLibrary::LoadCopyUnreported(std::string_view id, const TypeInfo& type) {
    Entry& entry = EntryOf(id);
    const Json& document = Document(id);
    const Subscription guard = GuardAgainstCycle(entry.beingRead, entry.file);
    DataReader reader(entry.file);
    Value asset = reader.ChooseType(document, type).Create();
    if (auto* named = asset.Held().As<Asset>()) {
        named->SetAssetId(std::string(id));
    }
    reader.ReadInto(document, asset.Held());
    return asset;
}

std::vector<std::string> ContentLibrary::Ids(std::string_view subfolder) const {
    // The closing slash keeps "skills/web" from matching "content/skills/webs/a.json". Assets that
    // AddText adds under a new id have no "content/" in front, so they are listed only when no
    // subfolder is given.
    const std::string prefix = fmt::format("{}{}/", shownFolder, subfolder);
    std::vector<std::string> ids;
    for (const auto& [id, entry] : _entries) {
        if (subfolder.empty() || entry.file.starts_with(prefix)) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<std::string> ContentLibrary::IdsOf(const TypeInfo& type, std::string_view subfolder) {
    std::vector<std::string> ids = Ids(subfolder);
    // Drops assets that have no "$type" or one that does not fit. A file that cannot be parsed is
    // not dropped: its error ends the query.
    std::erase_if(ids, [&](const std::string& id) {
        const Json& name = Document(id)["$type"];
        return !name.IsString() || !TypeInfo::Find(name.AsString(), &type);
    });
    return ids;
}

const TypeInfo* ContentLibrary::DeclaredType(std::string_view id) {
    const Json* name = Document(id).Find("$type");
    if (!name) {
        return nullptr;
    }
    const TypeInfo* type = name->IsString() ? TypeInfo::Find(name->AsString()) : nullptr;
    if (!type) {
        throw DataError(fmt::format("{}: $type: unknown type {}", FileOf(id), name->Dump()));
    }
    return type;
}

void ContentLibrary::CheckReference(const std::string& id, const TypeInfo& type,
                                    const DataReader& reader) {
    if (!Contains(id)) {
        reader.Fail(fmt::format("there is no asset \"{}\"", id));
    }
    if (_references) {
        // Noted, not loaded: loading here would make two assets that refer to each other look like
        // a cycle.
        _references->push_back({id, &type, reader.Location()});
    }
}

void ContentLibrary::CheckAsset(std::string_view id, const TypeInfo& type) {
    if (const auto* asset = Load(id, type).Held().As<ICheckedAsset>()) {
        asset->Check();
    }
}

std::vector<std::string> ContentLibrary::CheckAll() {
    std::vector<std::string> errors;
    std::set<std::string> broken;
    std::set<std::string> checked;
    // While this is set, CheckReference collects what it meets and Reporting leaves `_failure`
    // alone.
    _references.emplace();
    for (const std::string& id : Ids()) {
        try {
            // Without a "$type" the class is unknown, so such an asset waits for a reference that
            // says what it should be.
            if (const TypeInfo* type = DeclaredType(id)) {
                checked.insert(id);
                CheckAsset(id, *type);
            }
        } catch (const std::exception& error) {
            broken.insert(id);
            errors.emplace_back(error.what());
        }
    }
    // Loading an asset that has no "$type" of its own can add more references.
    for (std::size_t index = 0; index < _references->size(); ++index) {
        // A copy, because Load may append to the vector and so move its elements.
        const Reference reference = (*_references)[index];
        try {
            // The asset's own error is listed already, and each reference to it would repeat it.
            if (broken.contains(reference.id)) {
                continue;
            }
            // Runs for every reference, because each may want another class. The check below runs
            // once for an asset.
            Load(reference.id, *reference.type);
            if (checked.insert(reference.id).second) {
                CheckAsset(reference.id, *reference.type);
            }
        } catch (const std::exception& error) {
            errors.push_back(fmt::format("{}: {}", reference.location, error.what()));
        }
    }
    _references.reset();
    return errors;
}

bool ContentLibrary::CheckAllBeforeStart() {
    const std::vector<std::string> errors = CheckAll();
    if (errors.empty()) {
        return true;
    }
    // An earlier failure is kept, as the request to quit was made along with it if there was an
    // engine.
    if (!_failure) {
        std::string all = errors.front();
        for (std::size_t index = 1; index < errors.size(); ++index) {
            all += "\n" + errors[index];
        }
        _failure = std::move(all);
        if (Engine::Exists()) {
            Engine::Current().RequestQuit(BrokenContentStatus);
        }
    }
    return false;
}

} // namespace korvath
