#pragma once

#include <filesystem>
#include <map>

#include "engine/content/asset_ref.h"
#include "engine/reflection/data_reader.h"

namespace korvath {

/// Every asset under content/, except the art sources, by id: the stem of its file.
///
/// An asset is read at its first use and then kept, so everyone gets the same object. Every failure
/// is a DataError that names the file and the path inside it. See docs/formats/content.md.
class ContentLibrary {
public:
    /// Lists the installation's content, and what the asset builder has generated, and begins to
    /// parse it ahead on other threads.
    ContentLibrary();
    explicit ContentLibrary(const std::filesystem::path& folder);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    ~ContentLibrary();

    static ContentLibrary& Current();

    /// The asset, whose "$type" must be a `T`. An asset without one is read as a `T`.
    template <class T>
    T& Load(std::string_view id) {
        return *Load(id, TypeOf<T>()).Held().template As<T>();
    }
    /// Null when there is no asset with that id.
    template <class T>
    T* TryLoad(std::string_view id) {
        return Contains(id) ? &Load<T>(id) : nullptr;
    }
    Value Load(std::string_view id, const TypeInfo& type);
    /// Another object read from the same data, which the caller may change.
    Value LoadCopy(std::string_view id, const TypeInfo& type);

    bool Contains(std::string_view id) const { return _entries.contains(id); }
    /// Sorted. With `subfolder`, such as "skills/web", only those in and below it.
    std::vector<std::string> Ids(std::string_view subfolder = {}) const;
    /// The assets whose "$type" is a `T`. Parses every file that Ids(subfolder) lists.
    template <class T>
    std::vector<std::string> IdsOf(std::string_view subfolder = {}) {
        return IdsOf(TypeOf<T>(), subfolder);
    }
    std::vector<std::string> IdsOf(const TypeInfo& type, std::string_view subfolder = {});

    /// The asset's JSON, with "$like" applied.
    const Json& Document(std::string_view id);
    /// `json` laid over the asset that its "$like" names.
    Json ApplyLike(const Json& json);
    /// Its path from the checkout, for messages.
    const std::string& FileOf(std::string_view id);

    /// Parses the listed files on up to `threads` other threads, in the order of their ids, while
    /// this one goes on. A document asked for first is parsed here, and one being parsed there is
    /// waited for. Only the text of the file is read there, so the document and every error are
    /// the same as without it.
    void ParseAhead(std::size_t threads);

    /// Adds an asset, or replaces the text of one for those who have yet to load it. For tests and
    /// tools.
    void AddText(const std::string& id, std::string text);

    /// The first failure to read an asset, other than in CheckAll. Broken content cannot be played
    /// around, so the engine has also been asked to quit with BrokenContentStatus.
    const std::optional<std::string>& Failure() const { return _failure; }
    static constexpr int BrokenContentStatus = 1;

    /// Fails `reader` if there is no such asset. Whether it is a `type` is found when it is loaded.
    void CheckReference(const std::string& id, const TypeInfo& type, const DataReader& reader);
    /// Loads every asset and follows every reference; builds every template and scene, without
    /// injecting or activating it. Returns the errors. Call it before anything else is loaded.
    std::vector<std::string> CheckAll();
    /// CheckAll, for a program about to start: when anything is broken, every error becomes the
    /// content's Failure, and the engine is asked to quit, so that a broken file stops the start
    /// and not a game in play. Returns whether all is sound.
    bool CheckAllBeforeStart();

private:
    struct Ahead;
    struct AheadSlot;
    struct Entry {
        std::string file;
        std::filesystem::path path;
        std::optional<std::string> text;
        /// Another file with the same stem.
        std::string rival;
        std::optional<Json> document;
        /// Where the file may have been parsed ahead, until the document is made.
        AheadSlot* ahead = nullptr;
        Value asset;
        bool beingParsed = false;
        bool beingRead = false;
    };
    struct Reference {
        std::string id;
        const TypeInfo* type;
        std::string location;
    };

    void ListFolder(const std::filesystem::path& folder);
    Entry& EntryOf(std::string_view id);
    Json ParseText(Entry& entry);
    const TypeInfo* DeclaredType(std::string_view id);
    void CheckAsset(std::string_view id, const TypeInfo& type);
    /// Runs `read`; a failure that leaves the outermost call is noted as the content's Failure.
    template <class Read>
    decltype(auto) Reporting(Read&& read);
    Value LoadUnreported(std::string_view id, const TypeInfo& type);
    Value LoadCopyUnreported(std::string_view id, const TypeInfo& type);
    const Json& DocumentUnreported(std::string_view id);

    std::map<std::string, Entry, std::less<>> _entries;
    /// Replaced by AddText, and kept because someone may still refer to them.
    std::vector<Value> _replaced;
    /// Collected only during CheckAll.
    std::optional<std::vector<Reference>> _references;
    std::unique_ptr<Ahead> _ahead;
    int _reading = 0;
    std::optional<std::string> _failure;
};

/// An asset with mistakes that show only when it is put to use. CheckAll asks it to try.
class ICheckedAsset {
public:
    virtual ~ICheckedAsset() = default;
    /// Throws if the asset is broken.
    virtual void Check() const = 0;
};

} // namespace korvath
