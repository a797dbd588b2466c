/*
 * Builds small objects through a container that fills their constructor parameters from explicit
 * arguments, its own bindings and those of the scopes above it. A child scope's binding comes
 * before its parent's for a single value, and both appear where a list is asked for. The tests
 * also follow ownership, failed and cyclic requests, the calls a started scope makes on its
 * objects, and signals passed between scopes.
 */
#include "engine/injection/container.h"

#include "engine/injection/signal_bus.h"
#include "support/engine/engine_test.h"

namespace korvath {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The type stays incomplete here, so asking for a pointer to it must compile without its
// definition; with nothing bound the pointer is null.
class OnlyDeclared;

namespace {

using Diary = std::vector<std::string>;

// As the base is virtual, static_cast cannot lead from Tracked back to IFuel, and the two parts
// may have different addresses.
struct IFuel : virtual Tracked {
    virtual std::string Name() const = 0;
};
struct Coal : IFuel {
    std::string Name() const override { return "coal"; }
};
struct Wood : IFuel {
    std::string Name() const override { return "wood"; }
};

class Stove : public IInitializable, public ITickable, public IDisposable {
public:
    Stove(Diary& diary, const IFuel& fuel) : _diary(diary), _fuel(fuel) {}
    void Initialize() override { _diary.push_back("light"); }
    void Tick() override { _diary.push_back("burn"); }
    // Reads the fuel while being disposed of, so the fuel must still be alive at that point.
    void Dispose() override { _diary.push_back("douse " + _fuel.Name()); }

private:
    Diary& _diary;
    const IFuel& _fuel;
};

struct Kitchen {
    explicit Kitchen(Stove&) {}
};

// Each parameter asks in a different way: by value, handle, list, optional pointer, and the
// container itself.
struct Shed {
    Shed(std::string name, const Handle<IFuel>& nearest, std::vector<IFuel*> all,
         OnlyDeclared* rare, int size, Container& scope)
        : name(std::move(name)), nearest(nearest), all(std::move(all)), rare(rare), size(size),
          scope(scope) {}

    std::string name;
    Handle<IFuel> nearest;
    std::vector<IFuel*> all;
    OnlyDeclared* rare;
    int size;
    Container& scope;
};

struct Egg;
struct Hen {
    explicit Hen(Egg& egg) : egg(egg) {}
    Egg& egg;
};
struct Egg {
    Egg() = default;
    Lazy<Hen> hen;
};
// Needs a finished Hen to be built, while a Hen needs a finished Egg, so neither can come first.
struct EagerEgg : Egg {
    explicit EagerEgg(Hen&) {}
};
// Takes a Lazy and only stores it, so the Hen is not needed until someone dereferences it after
// construction.
struct PatientEgg : Egg {
    explicit PatientEgg(Lazy<Hen> later) { hen = later; }
};

class ContainerTest : public EngineTest {
protected:
    Container root;
};

} // namespace

TEST_F(ContainerTest, FillsEveryKindOfParameter) {
    root.Bind<IFuel, Coal>();
    root.Bind<IFuel, Coal>().WithId("reserve");
    const auto child = root.CreateChild();
    child->Bind<IFuel, Wood>();

    // Arguments are matched by type and not by position: the number comes first here, though size
    // follows name in the constructor.
    const auto shed = child->Create<Shed>(4, "north");
    EXPECT_EQ(shed->name, "north");
    EXPECT_EQ(shed->size, 4);
    EXPECT_EQ(shed->nearest->Name(), "wood");
    // The nearest scope's object comes first, and the binding with an id is left out.
    EXPECT_THAT(shed->all, ElementsAre(shed->nearest.Get(), &root.Resolve<IFuel>()));
    EXPECT_EQ(shed->rare, nullptr);
    EXPECT_EQ(&shed->scope, child.get());
    EXPECT_NE(&root.Resolve<IFuel>("reserve"), &root.Resolve<IFuel>());

    Coal given;
    // A handle passed in wins over the child's binding; below, the float that no parameter takes
    // is an error.
    EXPECT_EQ(child->Create<Shed>(Handle(&given), 1, "x")->nearest, &given);
    EXPECT_THROW(child->Create<Shed>(1, "x", 2.5f), InjectionError);
}

TEST_F(ContainerTest, OneObjectAnswersAsEachOfItsBasesInTurn) {
    Diary diary;
    Container scope;
    scope.BindInstance<Diary>(diary);
    scope.Bind<IFuel, Coal>();
    scope.BindInterfaces<Stove>();
    Stove& stove = scope.Resolve<Stove>();
    // Each base has its own address within the Stove. The second round repeats requests already
    // answered once, so a repeated answer must give the right base too.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(&scope.Resolve<ITickable>(), static_cast<ITickable*>(&stove));
        EXPECT_EQ(&scope.Resolve<IDisposable>(), static_cast<IDisposable*>(&stove));
        EXPECT_EQ(scope.TryResolve<IInitializable>(), static_cast<IInitializable*>(&stove));
        EXPECT_EQ(&scope.Resolve<Stove>(), &stove);
    }
}

TEST_F(ContainerTest, TransientsBelongToTheScopeThatAsked) {
    root.Bind<IFuel, Coal>().Transient();
    auto child = root.CreateChild();
    const Handle<IFuel> fuel = child->Resolve<IFuel>();
    EXPECT_NE(fuel, &child->Resolve<IFuel>());
    // The binding is the root's, but the object goes with the child that asked for it, at once and
    // without a step.
    child.reset();
    EXPECT_FALSE(fuel);
}

TEST_F(ContainerTest, FailuresNameTheChainThatAsked) {
    root.BindInstance<Diary>(std::make_shared<Diary>());
    root.Bind<Stove>();
    const auto makeKitchen = [&] { root.Create<Kitchen>(); };
    EXPECT_THAT(makeKitchen, ThrowsMessage<InjectionError>(
                                 HasSubstr("IFuel, needed by Stove, needed by Kitchen")));

    auto wood = std::make_unique<Wood>();
    // Binding by reference leaves ownership with the test, so the binding outlasts the object and
    // must report its death.
    root.BindInstance<IFuel>(*wood);
    wood.reset();
    EXPECT_THAT(makeKitchen, ThrowsMessage<InjectionError>(HasSubstr("has been destroyed")));

    // The new binding replaces the dead one, and the Stove that could not be built earlier is
    // tried again.
    root.BindFactory<IFuel>([](Container& scope) { return scope.Create<Coal>(); });
    EXPECT_NO_THROW(makeKitchen());
}

TEST_F(ContainerTest, ACycleIsAnErrorUnlessOneSideIsLazy) {
    root.Bind<Hen>();
    root.Bind<Egg, EagerEgg>();
    EXPECT_THAT([&] { root.Resolve<Hen>(); }, ThrowsMessage<InjectionError>(HasSubstr("cycle")));
    root.Bind<Egg, PatientEgg>();
    // The lazy side must lead back to the same Hen that holds the egg, not to a second one.
    EXPECT_EQ(&*root.Resolve<Hen>().egg.hen, &root.Resolve<Hen>());
}

TEST_F(ContainerTest, DrivesItsObjectsUntilItsOwnerIsDestroyed) {
    Diary diary;
    const auto owner = SceneObject::Create("Owner");
    // The child scope is handed over to the scene object, so the returned reference is good only
    // while that object lives.
    Container& scope = Container::TieTo(*owner, root.CreateChild());
    scope.BindGetter<Diary>([&diary](Container&) -> Diary& { return diary; });
    scope.BindInterfaces<Stove>();
    scope.Bind<Coal>().As<IFuel>();
    scope.Start();
    // Of the three steps only the first still ticks the Stove. Disposal follows, and "douse coal"
    // shows that the fuel is still there for it.
    owner->Destroy();
    Step(3);
    EXPECT_THAT(diary, ElementsAre("light", "burn", "douse coal"));
}

TEST_F(ContainerTest, SignalsStayInTheScopeThatDeclaresThem) {
    struct Hit {
        int damage;
    };
    struct Pause {};
    struct Listener : Tracked {
        void OnHit(const Hit& hit) { damage += hit.damage; }
        int damage = 0;
    } listener;
    root.Signals().Declare<Pause>();
    const auto first = root.CreateChild();
    const auto second = root.CreateChild();
    first->Signals().Declare<Hit>();
    second->Signals().Declare<Hit>();
    int pauses = 0;
    // Pause is declared in the root, so a subscription through one child hears a signal fired
    // through the other. Hit is declared in each child separately, so of 1, 10 and 100 the
    // listener counts only the 10: the first goes to the other scope, the last comes after
    // unsubscribing.
    const Subscription paused = first->Resolve<SignalBus>().Subscribe<Pause>([&] { ++pauses; });
    first->Signals().Subscribe<Hit>(&listener, &Listener::OnHit);

    second->Signals().Fire(Pause{});
    second->Signals().Fire(Hit{1});
    first->Signals().Fire(Hit{10});
    first->Signals().Unsubscribe<Hit>(&listener, &Listener::OnHit);
    first->Signals().Fire(Hit{100});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(listener.damage, 10);
    // Declarations are looked up towards the root and not down into children, so the root does not
    // know Hit.
    EXPECT_THROW(root.Signals().Fire(Hit{}), std::logic_error);
}

} // namespace korvath
