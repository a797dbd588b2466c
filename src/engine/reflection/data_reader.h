#pragma once

#include "engine/reflection/value.h"

namespace korvath {

/// Data that cannot be read. The message is "<file>: <path inside it>: <what is wrong>".
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How forgiving a reader is. The defaults are those of content, where any slip is an error.
struct ReadRules {
    bool ignoreUnknownMembers = false;
    /// A name that matches no member exactly is tried again without regard to case.
    bool ignoreCase = false;
    /// A member written as null keeps what the constructor gave it. Otherwise null empties a
    /// pointer, handle, optional or container, and is an error for anything else.
    bool nullKeepsDefault = false;
    /// A member that the data lacks becomes zero or empty. A nested record keeps its defaults.
    bool zeroMissingMembers = false;
    bool acceptEnumNumbers = false;
};

/// Fills objects from JSON by the type table. Members that the data does not mention are left as
/// they are; containers and pointers are replaced. Every failure is a DataError.
class DataReader {
public:
    /// Adds a step to the path that errors name, for as long as it lives.
    class Step {
    public:
        /// `member` must outlive the step.
        Step(DataReader& reader, std::string_view member);
        Step(DataReader& reader, std::size_t index);
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step();

    private:
        DataReader& _reader;
    };

    /// `source` names the data in errors, such as a file.
    explicit DataReader(std::string source = {}, ReadRules rules = {});
    virtual ~DataReader();

    template <class T>
    void Read(const Json& json, T& value) {
        ReadInto(json, ObjectRef::Of(value));
    }
    template <class T>
    T Read(const Json& json) {
        T value = T();
        Read(json, value);
        return value;
    }
    /// Reads one member of a JSON object, if it is there. For converters.
    template <class T>
    void ReadMember(const Json& json, std::string_view name, T& value) {
        if (const Json* member = json.Find(name)) {
            const Step step(*this, name);
            Read(*member, value);
        }
    }

    /// Every value passes through here, so an override can give any type another form.
    virtual void ReadInto(const Json& json, ObjectRef object);
    /// Reads a class member by member even if it has a converter. Does not validate.
    void ReadMembers(const Json& json, ObjectRef object);
    /// Reads `json` into the field or property `name`.
    virtual void ReadNamedMember(std::string_view name, const Json& json, ObjectRef object);
    /// Runs the checks that the object's type asks for.
    void Validate(ObjectRef object);
    /// Makes and reads an object of the class that "$type" names, or else of `declared`.
    Value ReadNew(const Json& json, const TypeInfo& declared);
    /// The class that ReadNew would make.
    const TypeInfo& ChooseType(const Json& json, const TypeInfo& declared);

    /// The file and the path inside it of what is being read.
    std::string Location() const;
    [[noreturn]] void Fail(std::string_view message) const;
    /// Fails if the JSON object has a member that is not in `names`. For converters.
    void AllowOnly(const Json& json, std::initializer_list<std::string_view> names);

protected:
    /// The class that a "$type" stands for, or null. By default any described `declared`.
    virtual const TypeInfo* FindType(std::string_view name, const TypeInfo& declared);
    /// The `wanted` object that a handle's path leads to, or nothing to leave the handle empty. By
    /// default it fails: handles make sense only inside templates and scenes.
    virtual ObjectRef ResolveHandle(std::string_view path, const TypeInfo& wanted);

private:
    struct PathStep {
        std::string_view member;
        std::size_t index = 0;
    };

    void ReadByKind(const Json& json, ObjectRef object);
    void ReadInteger(std::int64_t number, ObjectRef object);
    std::int64_t ReadEnum(const Json& json, const TypeInfo& type);
    void ReadList(const Json& json, ObjectRef list);
    void ReadMap(const Json& json, ObjectRef map);
    void ReadKey(const std::string& text, ObjectRef key);
    void ReadUnique(const Json& json, ObjectRef pointer);
    const MemberInfo* FindMember(const TypeInfo& type, std::string_view name) const;
    void ZeroMissingMembers(const Json& json, ObjectRef object);

    std::string _source;
    ReadRules _rules;
    std::vector<PathStep> _path;
};

} // namespace korvath
