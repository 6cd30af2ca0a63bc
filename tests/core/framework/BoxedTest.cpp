/*
 * Checks the value holder that carries event parameters: typed reads, references to engine objects
 * and conversion to text. A read of the wrong type gives no value and logs a message, while a read
 * of an empty holder gives no value silently. Object references turn empty once their object is
 * destroyed.
 */
#include "core/framework/Boxed.h"

#include <gtest/gtest.h>

#include "core/framework/EventParam.h"
#include "engine/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
using namespace Zarvo;

// B is 7 and not 1, so reading it as an integer shows the real value and not its position.
enum class Kind { A = 0, B = 7 };

class BoxedTest : public testsupport::SceneTest {};

TEST_F(BoxedTest, TypedReadsOfTheRightAndWrongType) {
    testsupport::LogRecorder log;
    EXPECT_EQ(Boxed(3).Get<int>(), 3);
    EXPECT_EQ(Boxed(Kind::B).Get<Kind>(), Kind::B);
    EXPECT_EQ(Boxed(Kind::B).Get<int>(), 7); // enumerations read as integers
    EXPECT_EQ(Boxed(int64_t{5}).Get<int>(), 5);
    EXPECT_EQ(Boxed("text").Get<std::string>(), "text");
    EXPECT_TRUE(log.messages.empty());

    // Numbers are not converted between float and int, not even by rounding. Each of these three
    // wrong reads logs one message.
    EXPECT_EQ(Boxed(2.5f).Get<int>(), std::nullopt);
    EXPECT_EQ(Boxed(true).Get<int>(), std::nullopt); // a flag is no number
    EXPECT_EQ(Boxed(1).Get<std::string>(), std::nullopt);
    EXPECT_EQ(log.messages.size(), 3u);
    // The fallback of Value also applies to a wrong type: an int is not widened to float.
    EXPECT_EQ(Boxed(1).Value<float>(-1.0f), -1.0f);

    // Absent is not a fault.
    log.messages.clear();
    EXPECT_EQ(Boxed().Get<int>(), std::nullopt);
    EXPECT_EQ(EventParam().p3.Value<int>(4), 4);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(BoxedTest, ObjectReferencesReadNullOnceDestroyed) {
    engine::GameObject* go = scene->CreateGameObject("Button");
    Boxed b = go->transform();
    EXPECT_EQ(b.GetObject<engine::Transform>(), go->transform());
    // The stored Transform can also be read through its base class.
    EXPECT_EQ(b.GetObject<engine::Component>(), go->transform());
    EXPECT_EQ(b.ToString(), "Button");
    scene->DestroyImmediate(go);
    EXPECT_FALSE(b.HasValue());
    EXPECT_EQ(b.GetObject<engine::Transform>(), nullptr);
}

TEST_F(BoxedTest, TextForms) {
    struct Case {
        Boxed value;
        const char* text;
    };
    // 0.1f must print as "0.1", without the extra digits that appear when the float is widened to
    // double.
    const Case cases[] = {{Boxed(1), "1"},      {Boxed(Kind::B), "7"},      {Boxed(true), "true"},
                          {Boxed(0.1f), "0.1"}, {Boxed(int64_t{-3}), "-3"}, {Boxed("a b"), "a b"},
                          {Boxed(), "null"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text);
}

} // namespace
