/*
 * Resolves references that hold an id, an object or neither. Read checks an id but does not load
 * it, while an inline object is built at once and has no id. Loaded fetches the object for an id
 * at first use and keeps it in `_asset`.
 */
#include "engine/content/asset_ref.h"

#include "engine/content/content_library.h"
#include "engine/reflection/data_writer.h"

namespace korvath {

const std::shared_ptr<void>& AssetRefBase::Loaded(const std::type_info& type) const {
    if (!_asset && !_id.empty()) {
        const TypeInfo& wanted = TypeInfo::Of(type);
        _asset = ContentLibrary::Current().Load(_id, wanted).ConvertTo(wanted).Storage();
    }
    return _asset;
}

void* AssetRefBase::Required(const std::type_info& type) const {
    if (!*this) {
        throw DataError("A reference to a " + TypeInfo::Of(type).Name() + " is empty");
    }
    return Loaded(type).get();
}

void AssetRefBase::Read(const Json& json, DataReader& reader, const std::type_info& type) {
    const TypeInfo& wanted = TypeInfo::Of(type);
    *this = {};
    if (json.IsString()) {
        _id = json.AsString();
        if (!_id.empty()) {
            ContentLibrary::Current().CheckReference(_id, wanted, reader);
        }
        return;
    }
    const Value made = json.Contains("$like")
                           ? reader.ReadNew(ContentLibrary::Current().ApplyLike(json), wanted)
                           : reader.ReadNew(json, wanted);
    _asset = made.ConvertTo(wanted).Storage();
}

Json AssetRefBase::Write(DataWriter& writer, const std::type_info& type) const {
    // The id goes first, so a reference that has been loaded is still written as an id and not
    // inline.
    if (!_id.empty()) {
        return _id;
    }
    const TypeInfo& declared = TypeInfo::Of(type);
    return writer.WriteTarget({_asset.get(), declared}, declared);
}

} // namespace korvath
