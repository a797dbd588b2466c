#pragma once

#include "engine/reflection/value.h"

namespace korvath {

struct WriteRules {
    bool enumsAsNumbers = false;
    /// Leaves out members that would be written as null.
    bool omitNulls = true;
};

/// Turns objects into JSON that DataReader reads back: fields, and properties that have both a
/// getter and a setter; a class's own members first. "$type" leads an object behind a pointer when
/// its class is not the declared one. Handles and plain pointers are written as null.
class DataWriter {
public:
    explicit DataWriter(WriteRules rules = {}) : _rules(rules) {}
    virtual ~DataWriter();

    template <class T>
    Json Write(const T& value) {
        return WriteFrom(ObjectRef::Of(value));
    }

    /// Every value passes through here, so an override can give any type another form.
    virtual Json WriteFrom(ObjectRef object);
    /// Writes a class member by member even if it has a converter.
    Json WriteMembers(ObjectRef object);
    /// Writes what a pointer to `declared` leads to.
    Json WriteTarget(ObjectRef target, const TypeInfo& declared);

private:
    Json WriteContainer(ObjectRef container);

    WriteRules _rules;
};

} // namespace korvath
