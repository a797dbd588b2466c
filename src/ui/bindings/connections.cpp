/*
 * Carries property values, collection changes and commands between a view model and its view.
 * Binding a data connection runs its Connect, which fills a set of subscriptions and, for the two
 * property kinds, also copies the present value once. Later notifications copy again, or invoke a
 * view method found by name, until UnBind clears the set. The handlers capture `this`, so a
 * connection must stay at its address while it is bound.
 */
#include "ui/bindings/connections.h"

#include "engine/core/log.h"
#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/view_model.h"

namespace korvath {

void BaseDataBindingConnection::Bind() {
    if (!_isBind) {
        Subscriptions subscriptions;
        // Collected in a local and stored only once Connect has returned: if the first copy
        // throws, the connection still counts as unbound and Bind can be tried again.
        Connect(subscriptions);
        _subscriptions = std::move(subscriptions);
        _isBind = true;
    }
}

void BaseDataBindingConnection::UnBind() {
    _subscriptions.Clear();
    _isBind = false;
}

void PropertyDataConnection::Connect(Subscriptions& subscriptions) {
    const Handle<IViewModel> notifier = _source.Owner().As<IViewModel>();
    if (!notifier) {
        throw TypeError(fmt::format("{} not implement INotifyPropertyChanged interface",
                                    ObjectRef::Of(*_source.Owner()).Type().Name()));
    }
    subscriptions += notifier->PropertyChanged.Subscribe([this](std::string_view name) {
        // One event serves the whole view model, so changes of its other members are filtered out
        // here.
        if (name == _source.MemberName()) {
            UpdateTargetAction();
        }
    });
    UpdateTargetAction();
}

void PropertyDataConnection::UpdateTargetAction() const {
    try {
        _target.SetValue(_source.GetValue());
    } catch (const std::exception& error) {
        Log::Error("Binding {} to {}: {}", _source.MemberName(), _target.MemberName(),
                   error.what());
        throw;
    }
}

void ReactivePropertyDataConnection::Connect(Subscriptions& subscriptions) {
    subscriptions += _source.Property().OnChanged().Subscribe([this] { SetTargetValue(); });
    SetTargetValue();
}

void ReactiveCollectionDataConnection::Connect(Subscriptions& subscriptions) {
    const ReactiveCollectionBase& collection = _source.Collection();
    subscriptions +=
        collection.OnAnyAdded().Subscribe([this](const void* item) { Call("Add", item); });
    subscriptions +=
        collection.OnAnyRemoved().Subscribe([this](const void* item) { Call("Remove", item); });
}

// With verb "Add" and target name "Product" this looks for "AddProduct". A view that has no such
// method is passed over without an error.
void ReactiveCollectionDataConnection::Call(const std::string& verb, const void* element) const {
    const ObjectRef view = ObjectRef::Of(*_view);
    if (const MemberInfo* method = view.Type().FindMethod(verb + _targetName)) {
        // The element arrives as an untyped pointer, and the source's element type tells how to
        // copy it into the argument.
        const Value argument = Value::CopyOf({const_cast<void*>(element), _source.ElementType()});
        method->Invoke(view, std::span(&argument, 1));
    }
}

CommandConnection::CommandConnection(BaseCommand& command, Handle<Tracked> view,
                                     const MemberInfo& method)
    : _command(command), _commandTarget(view, method) {}

void CommandConnection::Bind() {
    _command->AddListener(_commandTarget);
}

void CommandConnection::UnBind() {
    if (_command) {
        _command->RemoveListener(_commandTarget);
    }
}

} // namespace korvath
