/*
 * Pairs the tagged members of a model with members of a view and wraps each pair in a connection.
 * `MarkedMembers` lists the tagged members with their roles, `HasTarget` looks for the counterpart
 * on the view, and `Connect` chooses the connection class by role. `BindView` and `FindUnmatched`
 * share the first two steps, so they agree on what counts as a match. The resulting context owns
 * its connections.
 */
#include "ui/bindings/binding_context.h"

#include "engine/reactive/reactive_collection.h"
#include "ui/bindings/connections.h"
#include "ui/bindings/describe_bindings.h"
#include "ui/bindings/view_model.h"

namespace korvath {
namespace {

enum class Role { ReactiveProperty, ReactiveCollection, Command, Plain };

// `targetName` is the name to look for on the view and can differ from the member's own. `member`
// is borrowed from the model's type description.
struct MarkedMember {
    const MemberInfo* member;
    Role role;
    std::string targetName;
};

Role RoleOf(const MemberInfo& member) {
    if (member.type->IsA(TypeOf<BaseCommand>())) {
        return Role::Command;
    }
    if (member.type->IsA(TypeOf<ReactivePropertyBase>())) {
        return Role::ReactiveProperty;
    }
    return member.type->IsA(TypeOf<ReactiveCollectionBase>()) ? Role::ReactiveCollection
                                                              : Role::Plain;
}

std::vector<MarkedMember> MarkedMembers(const TypeInfo& model) {
    std::vector<MarkedMember> marked;
    // The marks must be the outer loop: with the loops swapped, data and commands would come out
    // mixed, in the order of the members.
    for (const std::string_view mark : {DataBindingAttribute, CommandBindingAttribute}) {
        for (const MemberInfo* member : model.Members()) {
            if (member->kind == MemberKind::Method || !member->FindTag(mark)) {
                continue;
            }
            // Only the mark that suits the member gives its target another name.
            const Role role = RoleOf(*member);
            const std::string* name = member->FindTag(
                role == Role::Command ? CommandBindingAttribute : DataBindingAttribute);
            // A command tagged only as data is still listed, but the lookup of its command tag
            // gives null, so it falls back to the member's own name.
            marked.push_back({member, role, name ? *name : member->name});
        }
    }
    return marked;
}

bool HasTarget(const TypeInfo& view, const MarkedMember& marked) {
    if (marked.role == Role::Command) {
        return view.FindMethod(marked.targetName);
    }
    if (marked.role == Role::ReactiveCollection) {
        // A collection with the target name "Items" needs `AddItems` or `RemoveItems` on the view;
        // either one is enough.
        return view.FindMethod("Add" + marked.targetName) ||
               view.FindMethod("Remove" + marked.targetName);
    }
    return view.FindValue(marked.targetName);
}

std::unique_ptr<IBindingConnection> Connect(Tracked& view, Tracked& model,
                                            const MarkedMember& marked) {
    const std::string& name = marked.member->name;
    // Built for each role, though collections and commands use the view itself. A view without
    // such a value raises no error here, because a target throws when used, not when built.
    const PropertyBindTarget target(view, marked.targetName);
    switch (marked.role) {
    case Role::ReactiveProperty:
        return std::make_unique<ReactivePropertyDataConnection>(
            ReactivePropertyBindTarget(model, name), target);
    case Role::ReactiveCollection:
        return std::make_unique<ReactiveCollectionDataConnection>(
            ReactiveCollectionBindTarget(model, name), view, marked.targetName);
    case Role::Command:
        // The result of `FindMethod` is dereferenced without a test, so `HasTarget` must have
        // accepted the pair before `Connect` is called.
        return std::make_unique<CommandConnection>(
            *marked.member->Address(ObjectRef::Of(model)).As<BaseCommand>(), view,
            *ObjectRef::Of(view).Type().FindMethod(marked.targetName));
    case Role::Plain:
        break;
    }
    return std::make_unique<PropertyDataConnection>(PropertyBindTarget(model, name), target);
}

} // namespace

void BindingContext::AddBinding(std::unique_ptr<IBindingConnection> connection) {
    _bindings.push_back(std::move(connection));
}

void BindingContext::Bind() {
    for (const auto& binding : _bindings) {
        binding->Bind();
    }
}

void BindingContext::UnBind() {
    for (const auto& binding : _bindings) {
        binding->UnBind();
    }
}

// Unbinding has to come first, since clearing the list destroys the connections. A second call
// finds the list empty and does nothing, so the destructor may follow an explicit call.
void BindingContext::Dispose() {
    UnBind();
    _bindings.clear();
}

std::unique_ptr<BindingContext> BindUtility::BindView(Tracked& view, Tracked& model) {
    auto context = std::make_unique<BindingContext>();
    const TypeInfo& viewType = ObjectRef::Of(view).Type();
    for (const MarkedMember& marked : MarkedMembers(ObjectRef::Of(model).Type())) {
        if (HasTarget(viewType, marked)) {
            context->AddBinding(Connect(view, model, marked));
        }
    }
    return context;
}

// Works from the two types alone, so no view or model has to be created. An empty result means
// that each marked member has its target.
std::vector<std::string> BindUtility::FindUnmatched(const TypeInfo& view, const TypeInfo& model) {
    std::vector<std::string> names;
    for (const MarkedMember& marked : MarkedMembers(model)) {
        if (!HasTarget(view, marked)) {
            names.push_back(marked.targetName);
        }
    }
    return names;
}

KORVATH_DESCRIBE(IWindowViewModelBase) {
    Bindings(type).Command("Show", &Self::Show).Command("Hide", &Self::Hide);
}

} // namespace korvath
