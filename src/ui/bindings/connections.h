#pragma once

#include "engine/core/subscription.h"
#include "ui/bindings/bind_targets.h"
#include "ui/bindings/binding_context.h"

namespace korvath {

class BaseCommand;

/// A connection that carries values from a view model to a view. Binding or unbinding it twice is
/// the same as once.
class BaseDataBindingConnection : public IBindingConnection {
public:
    bool IsBind() const { return _isBind; }
    void Bind() final;
    void UnBind() final;

protected:
    /// Starts listening, and sends what there is to send at once.
    virtual void Connect(Subscriptions& subscriptions) = 0;

private:
    bool _isBind = false;
    Subscriptions _subscriptions;
};

/// For a plain member, whose view model reports its changes by name.
class PropertyDataConnection final : public BaseDataBindingConnection {
public:
    PropertyDataConnection(PropertyBindTarget source, PropertyBindTarget target)
        : _source(std::move(source)), _target(std::move(target)) {}

private:
    void Connect(Subscriptions& subscriptions) override;
    /// A copy that fails is written to the log, and the error passed on.
    void UpdateTargetAction() const;

    PropertyBindTarget _source;
    PropertyBindTarget _target;
};

class ReactivePropertyDataConnection final : public BaseDataBindingConnection {
public:
    ReactivePropertyDataConnection(ReactivePropertyBindTarget source, PropertyBindTarget target)
        : _source(std::move(source)), _target(std::move(target)) {}

private:
    void Connect(Subscriptions& subscriptions) override;
    void SetTargetValue() const { _target.SetValue(_source.GetValue()); }

    ReactivePropertyBindTarget _source;
    PropertyBindTarget _target;
};

/// Passes later additions and removals to the view's "Add" and "Remove" methods for the target
/// name. Elements already there, and clearing, do not reach the view.
class ReactiveCollectionDataConnection final : public BaseDataBindingConnection {
public:
    ReactiveCollectionDataConnection(ReactiveCollectionBindTarget source, Handle<Tracked> view,
                                     std::string targetName)
        : _source(std::move(source)), _view(view), _targetName(std::move(targetName)) {}

private:
    void Connect(Subscriptions& subscriptions) override;
    void Call(const std::string& verb, const void* element) const;

    ReactiveCollectionBindTarget _source;
    Handle<Tracked> _view;
    std::string _targetName;
};

class CommandConnection final : public IBindingConnection {
public:
    CommandConnection(BaseCommand& command, Handle<Tracked> view, const MemberInfo& method);

    void Bind() override;
    void UnBind() override;

private:
    Handle<BaseCommand> _command;
    CommandBindTarget _commandTarget;
};

} // namespace korvath
