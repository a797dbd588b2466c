/*
 * Goes through every object template under "ui" in the shipped content and checks each view class
 * in it by reflection, without opening a window. The recursive walk hands each view type to a
 * callback, which asks the binding utility for marked members of the view model that nothing on
 * the view answers to.
 */
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/reflection/type_of.h"
#include "support/game/window_test.h"
#include "ui/bindings/binding_context.h"
#include "ui/bindings/view_base.h"

namespace korvath {
namespace {

class ShippedWindowsTest : public WindowTest {};

/// Calls `visit` with the class of every view in the recipe, nested ones included.
void ForEachView(const ObjectRecipe& recipe, const std::function<void(const TypeInfo&)>& visit) {
    // Reports the views on the object itself first and then descends into its children, to any
    // depth.
    for (const ComponentRecipe& component : recipe.components) {
        if (component.type->IsA(TypeOf<IView>())) {
            visit(*component.type);
        }
    }
    for (const ObjectRecipe& child : recipe.children) {
        ForEachView(child, visit);
    }
}

TEST_F(ShippedWindowsTest, EveryMarkedMemberOfAViewModelMatchesSomethingOnItsView) {
    ContentLibrary& content = ContentLibrary::Current();
    int views = 0;
    for (const std::string& id : content.IdsOf<ObjectTemplate>("ui")) {
        ForEachView(content.Load<ObjectTemplate>(id).Recipe(), [&](const TypeInfo& view) {
            ++views;
            EXPECT_TRUE(view.Element()->IsDescribed()) << view.Element()->Name();
            EXPECT_THAT(BindUtility::FindUnmatched(view, *view.Element()), testing::IsEmpty())
                << view.Name() << " in " << id;
        });
    }
    // Guards against an empty walk, in which no check would have run and the test would pass for
    // nothing.
    EXPECT_GT(views, 20);
}

} // namespace
} // namespace korvath
