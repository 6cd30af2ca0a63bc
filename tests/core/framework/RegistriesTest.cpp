/*
 * Runs the two registries, Pool and Controllers, and the look-up and create caches of the
 * behaviours against a real scene. Plain records are owned through a shared_ptr and made on the
 * first Get, while scene objects are stored by raw pointer and must read null once destroyed. Pool
 * and the find cache are reached through static calls, so the tests that read them clear them
 * first and do not depend on what ran before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/framework/Controllers.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/framework/_EmptyController.h"
#include "engine/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
using namespace Zarvo;

// The default 5 is a marker: the tests write other numbers (8, 42, 101), so reading 5 again means
// a newly made record.
struct Record {
    int value = 5;
};
// Gets no factory in any test, and its default 1 cannot be mistaken for Record's 5.
struct OtherRecord {
    int value = 1;
};
class Widget : public _BaseBehaviour {};
// Has no tie to the scene classes and is abstract, so a registry can hold one only through an
// object that implements it.
class IFace {
public:
    virtual ~IFace() = default;
    virtual int Value() const = 0;
};
// The interface is the second base, so its pointer differs from the object's.
class Both : public _BaseBehaviour, public IFace {
public:
    int Value() const override { return 7; }
};

class RegistriesTest : public testsupport::SceneTest {};

TEST_F(RegistriesTest, PoolCreatesEmptyRecordOnceAndSetReplacesForLaterLookups) {
    Pool::ClearAll();
    Record* first = Pool::Get<Record>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 5);
    first->value = 8;
    EXPECT_EQ(Pool::Get<Record>(), first);

    auto replacement = std::make_shared<Record>();
    replacement->value = 42;
    Pool::Set<Record>(replacement);
    EXPECT_EQ(Pool::Get<Record>()->value, 42);
    EXPECT_EQ(first->value, 8); // the old holder keeps a valid old record
}

TEST_F(RegistriesTest, NullArgumentsAreLoggedAndStoreNothing) {
    testsupport::LogRecorder log;
    Pool::ClearAll();
    // The empty pointer is refused rather than stored, so the Get below still makes a default
    // record instead of returning null.
    Pool::Set<Record>(std::shared_ptr<Record>());
    EXPECT_TRUE(log.Contains("Cannot set null object to Pool"));
    EXPECT_EQ(Pool::Get<Record>()->value, 5); // still the created default

    Widget* w = scene->CreateGameObject("W")->AddComponent<Widget>();
    Controllers::Add<Widget>(w);
    EXPECT_EQ(Controllers::Get<Widget>(), w);
    // A null Add is not without effect: besides the log line, the widget registered just before is
    // no longer returned.
    Controllers::Add<Widget>(static_cast<Widget*>(nullptr));
    EXPECT_TRUE(log.Contains("add null controller"));
    EXPECT_EQ(Controllers::Get<Widget>(), nullptr);
}

TEST_F(RegistriesTest, SceneObjectsInRegistriesReadNullOnceDestroyed) {
    Pool::ClearAll();
    Widget* w = scene->CreateGameObject("W")->AddComponent<Widget>();
    Pool::Set<Widget>(w);
    Controllers::Add<Widget>(w);
    EXPECT_EQ(Pool::Get<Widget>(), w);
    // From here w dangles, so the checks below ask only the registries and never follow w. Pool
    // cannot make a Widget on demand, so its Get has to answer null.
    scene->DestroyImmediate(w->gameObject());
    EXPECT_EQ(Pool::Get<Widget>(), nullptr);
    EXPECT_EQ(Controllers::Get<Widget>(), nullptr);
}

TEST_F(RegistriesTest, SceneObjectUnderAnInterfaceKeepsTheInterfacePointer) {
    Pool::ClearAll();
    Both* both = scene->CreateGameObject("B")->AddComponent<Both>();
    // The conversion to IFace* shifts the address. A registry that kept the object's own address
    // and reread it as IFace* would call Value() through the wrong part of the object, hence the
    // checks on both the pointer and the 7.
    Pool::Set<IFace>(both);
    Controllers::Add<IFace>(both);
    ASSERT_EQ(Pool::Find<IFace>(), static_cast<IFace*>(both));
    EXPECT_EQ(Pool::Find<IFace>()->Value(), 7);
    EXPECT_EQ(Controllers::Get<IFace>(), static_cast<IFace*>(both));
    EXPECT_EQ(Pool::Find<Both>(), nullptr); // stored under the interface only
    scene->DestroyImmediate(both->gameObject());
    EXPECT_EQ(Pool::Find<IFace>(), nullptr);
    EXPECT_EQ(Controllers::Get<IFace>(), nullptr);
}

TEST_F(RegistriesTest, GetOfAnUnsetSceneTypeReadsNullAndLogsWhileRecordsAreCreated) {
    testsupport::LogRecorder log;
    Pool::ClearAll();
    EXPECT_EQ(Pool::Get<Widget>(), nullptr);
    EXPECT_TRUE(log.Contains("in the scene"));
    EXPECT_EQ(Pool::Find<Widget>(), nullptr); // nothing was stored
    // Creates the record ahead of the next line, where Find and Get may be evaluated in either
    // order; Find alone would not create it.
    ASSERT_NE(Pool::Get<Record>(), nullptr);
    EXPECT_EQ(Pool::Find<Record>(), Pool::Get<Record>());
}

TEST_F(RegistriesTest, GetCreateUsesFactoryAndNeverStores) {
    Pool::ClearAll();
    int calls = 0;
    // The factory holds a reference to the local calls, so it must not be used after this test;
    // ClearAllCreate below takes it out of use.
    Pool::SetCreate<Record>([&calls] {
        auto r = std::make_shared<Record>();
        r->value = 100 + ++calls;
        return r;
    });
    // Each call runs the factory anew: 100 + 1, then 100 + 2. A kept record would give 101 twice.
    EXPECT_EQ(Pool::GetCreate<Record>()->value, 101);
    EXPECT_EQ(Pool::GetCreate<Record>()->value, 102);
    EXPECT_EQ(Pool::GetCreate<OtherRecord>()->value, 1);
    // Get ignores both the factory and the two records made above, and stores a default record of
    // its own.
    EXPECT_EQ(Pool::Get<Record>()->value, 5);
    Pool::ClearAllCreate();
    EXPECT_EQ(Pool::GetCreate<Record>()->value, 5);
}

TEST_F(RegistriesTest, SetActiveObjectIfMatch) {
    Widget* w = scene->CreateGameObject("W")->AddComponent<Widget>();
    engine::GameObject* a = scene->CreateGameObject("A");
    engine::GameObject* b = scene->CreateGameObject("B");
    struct Case {
        engine::GameObject* obj;
        engine::GameObject* match;
        bool expected;
    };
    for (const Case& c : {Case{a, a, true}, Case{a, b, false}, Case{b, b, true}}) {
        // Starts each case in the opposite state, so a call that did nothing would fail. For {a,
        // b} the object starts active and has to be switched off.
        c.obj->SetActive(!c.expected);
        w->SetActiveObjectIfMatch(c.obj, c.match);
        EXPECT_EQ(c.obj->activeSelf(), c.expected) << c.obj->name() << " vs " << c.match->name();
    }
    EXPECT_NO_THROW(w->SetActiveObjectIfMatch(nullptr, a));
    // The cast picks the overload for components; with a null one the call simply has to return.
    w->SetActive(static_cast<engine::Component*>(nullptr), false);
    w->SetActive(b, false);
    EXPECT_FALSE(b->activeSelf());
}

// Five create calls run the factory four times. The int made without a key (10) and the one under
// "custom" (20) are separate entries, the key may stand before or after the factory, and a cleared
// entry is made again with the next number, 30 and then 40.
TEST_F(RegistriesTest, CreateIfNotExistCallsFactoryOncePerKey) {
    Widget* w = scene->CreateGameObject("W")->AddComponent<Widget>();
    int calls = 0;
    std::function<int()> make = [&calls] { return ++calls * 10; };
    EXPECT_EQ(w->SingleCreateIfNotExist<int>(make), 10);
    EXPECT_EQ(w->SingleCreateIfNotExist<int>(make), 10);
    EXPECT_EQ(w->SingleCreateIfNotExist<int>("custom", make), 20);
    EXPECT_EQ(w->GetSingleCreate<int>("custom"), 20);
    w->SingleClear("custom");
    EXPECT_EQ(w->SingleCreateIfNotExist<int>(make, "custom"), 30);
    w->SingleClear<int>();
    EXPECT_EQ(w->SingleCreateIfNotExist<int>(make), 40);
    EXPECT_EQ(calls, 4);
}

TEST_F(RegistriesTest, SingleFindCachesEvenANullResult) {
    // A result left from an earlier look-up would hide what this test sets up, and a miss sticks
    // until the cache is cleared, even when a matching component appears later.
    BaseBehaviour::SingleClearFind();
    EXPECT_EQ(BaseBehaviour::SingleFind<_EmptyController>(), nullptr);
    auto* c = scene->CreateGameObject("C")->AddComponent<_EmptyController>();
    EXPECT_EQ(BaseBehaviour::SingleFind<_EmptyController>(), nullptr); // cached miss
    BaseBehaviour::SingleClearFind();
    EXPECT_EQ(BaseBehaviour::SingleFind<_EmptyController>(), c);
    scene->DestroyImmediate(c->gameObject());
    EXPECT_EQ(BaseBehaviour::SingleFind<_EmptyController>(), nullptr);
}

TEST_F(RegistriesTest, EmptyControllerLogsEventNone) {
    testsupport::LogRecorder log;
    auto* c = scene->CreateGameObject("C")->AddComponent<_EmptyController>();
    c->LocateController();
    EXPECT_EQ(Controllers::Get<_EmptyController>(), c);
    // The event without a message goes first: once "event none" is in the log, its absence can no
    // longer be checked.
    c->OnEventRaise("OTHER", {});
    EXPECT_FALSE(log.Contains("event none"));
    c->OnEventRaise("NONE", {});
    EXPECT_TRUE(log.Contains("event none"));
}

} // namespace
