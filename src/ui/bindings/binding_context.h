#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace korvath {

class TypeInfo;

class IBindingConnection {
public:
    virtual ~IBindingConnection() = default;
    virtual void Bind() = 0;
    virtual void UnBind() = 0;
};

/// The connections between one view and its view model, switched on and off together, in order.
class BindingContext final : public IBindingConnection {
public:
    ~BindingContext() override { Dispose(); }

    void AddBinding(std::unique_ptr<IBindingConnection> connection);
    void Bind() override;
    void UnBind() override;
    /// Unbinds, and forgets the connections.
    void Dispose();

private:
    std::vector<std::unique_ptr<IBindingConnection>> _bindings;
};

/// Pairs the marked members of a view model with the members of a view, by exact name. Values flow
/// only from the model to the view. A mark that matches nothing is skipped without a word.
class BindUtility {
public:
    /// Not yet bound. Data comes before commands, and a class's own members before inherited ones.
    static std::unique_ptr<BindingContext> BindView(Tracked& view, Tracked& model);
    /// The target names that BindView would skip, for checking shipped windows.
    static std::vector<std::string> FindUnmatched(const TypeInfo& view, const TypeInfo& model);
};

} // namespace korvath
