// The small shared controls: the event button, the two-picture switch and the localisation front.
#include <gtest/gtest.h>

#include "core/ui/ButtonSwitch.h"
#include "core/ui/CommonButton.h"
#include "core/ui/LocalizationWrapper.h"
#include "engine/GameObject.h"
#include "engine/SystemLanguage.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace {

using Zarvo::LocalizationWrapper;
using Zarvo::LocalizeContent;

// Holds a bare scene with an event controller and a recorder beneath it, so a test can count the
// events a control raises. Controls are built by each test through the Make helpers.
class SmallControlsTest : public testsupport::SceneTest {
protected:
    // The base SetUp has to come first, because the scene it prepares is used on the very next
    // line.
    void SetUp() override {
        SceneTest::SetUp();
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* events = scene->CreateGameObject("EventController");
        events->AddComponent<Zarvo::EventController>();
        recorder = scene->CreateGameObject("Recorder", events->transform())
                       ->AddComponent<testsupport::EventRecorder>();
    }
    // The Image goes on beside the Button because the switch test fetches it from the same object
    // to see which picture is shown.
    engine::UI::Button* MakeButton(const std::string& name) {
        engine::GameObject* object = scene->CreateGameObject(name);
        object->AddComponent<engine::UI::Image>();
        return object->AddComponent<engine::UI::Button>();
    }
    engine::UI::Text* MakeText(const std::string& name) {
        return scene->CreateGameObject(name)->AddComponent<engine::UI::Text>();
    }
    testsupport::EventRecorder* recorder = nullptr;
};

TEST_F(SmallControlsTest, CommonButtonRaisesItsEventInPlaceOfEveryOtherListener) {
    engine::UI::Button* button = MakeButton("Play");
    int earlier = 0;
    // Added before CommonButton, so it stands for a listener that was already on the button. Its
    // count staying at 0 after the click shows that it was dropped, not merely run later.
    button->onClick.AddListener([&] { ++earlier; });
    auto* common = button->gameObject()->AddComponent<Zarvo::CommonButton>();
    Frames(1);
    common->SetEvent("SHOW_HOME");
    EXPECT_EQ(common->m_EventName, "SHOW_HOME");
    engine::UI::EventSystem::ExecuteClick(button->gameObject());
    EXPECT_EQ(recorder->Count("SHOW_HOME"), 1);
    EXPECT_EQ(earlier, 0);
    // A second name replaces the first.
    common->SetEvent("GamePlay.NEW_GAME");
    engine::UI::EventSystem::ExecuteClick(button->gameObject());
    // Recorder counts add up over the whole test. Still 1 after the second click means the old
    // name was not raised again; a control that kept both names would give 2 here.
    EXPECT_EQ(recorder->Count("SHOW_HOME"), 1);
    EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 1);
}

TEST_F(SmallControlsTest, ButtonSwitchFlipsTheFlagAndShowsItsPicture) {
    engine::UI::Button* button = MakeButton("Sound");
    auto* toggle = button->gameObject()->AddComponent<Zarvo::ButtonSwitch>();
    toggle->SpriteEnable = engine::UI::Sprite::MakeCircle("on");
    toggle->SpriteDisable = engine::UI::Sprite::MakeCircle("off");
    auto* image = button->gameObject()->GetComponent<engine::UI::Image>();
    bool isSound = true;
    // The flag is passed by reference and changed in the caller. It goes from true to false and
    // the picture follows the new value, SpriteDisable; the next call brings back true and
    // SpriteEnable.
    toggle->OnClick(isSound);
    EXPECT_FALSE(isSound);
    EXPECT_EQ(image->sprite(), toggle->SpriteDisable);
    toggle->OnClick(isSound);
    EXPECT_TRUE(isSound);
    EXPECT_EQ(image->sprite(), toggle->SpriteEnable);
}

TEST_F(SmallControlsTest, TranslationJoinsPrefixTermSuffixAndKeepsOneEntryPerLabel) {
    engine::UI::Text* level = MakeText("Level");
    // The arguments run term, suffix, prefix; the label reads prefix, term, suffix.
    LocalizationWrapper::Translation(level, "Level", " 12", "");
    EXPECT_EQ(level->text(), "Level 12");
    // The same label is translated again, so its entry is replaced: the text becomes "New " +
    // "Level" + "!" and the list does not grow.
    LocalizationWrapper::Translation(level, "Level", "!", "New ");
    EXPECT_EQ(level->text(), "New Level!");
    // The list is reached without an instance, so the exact counts in this test hold only if it is
    // empty when the test begins.
    ASSERT_EQ(LocalizationWrapper::listTextTransInfo().size(), 1u);
    // Index 1 is the term, between prefix and suffix, and it is the piece marked for translation.
    EXPECT_TRUE(LocalizationWrapper::listTextTransInfo()[0].listContent[1].isLocalize);

    engine::UI::Text* gold = MakeText("Gold");
    // The list form joins its pieces in the order given, each with its own flag. Here "Gold" is
    // the term to look up, while "+" and " 50" are literal text.
    LocalizationWrapper::Translation(gold, {LocalizeContent("+", false), LocalizeContent("Gold", true),
                                            LocalizeContent("", false), LocalizeContent(" 50", false)});
    EXPECT_EQ(gold->text(), "+Gold 50");
    EXPECT_EQ(LocalizationWrapper::listTextTransInfo().size(), 2u);

    // A label destroyed since is not matched by a new one.
    scene->DestroyImmediate(level->gameObject());
    engine::UI::Text* again = MakeText("Again");
    LocalizationWrapper::Translation(again, "Coins");
    EXPECT_EQ(again->text(), "Coins");
    // The entry of the destroyed label stays in the list: Level, Gold and Again make 3. What must
    // not happen is the new label taking over the dead one's entry.
    EXPECT_EQ(LocalizationWrapper::listTextTransInfo().size(), 3u);
    EXPECT_EQ(LocalizationWrapper::GetTranslation("Hint"), "Hint");
}

// The table pins the parsing: the encoding after the dot is ignored, case does not matter, and a
// language code is enough by itself. Chinese is the case where the rest counts, since CN gives
// Simplified while TW and Hant give Traditional.
TEST(SystemLanguageTest, LocaleNamesReadAsTheEngineLanguage) {
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"en_US.UTF-8", "English"},
        {"fr_CA.UTF-8", "French"},
        {"de", "German"},
        {"pt_BR", "Portuguese"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_Hant", "ChineseTraditional"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
        {"EN_gb", "English"},
    };
    // The locale is streamed into the failure message, as one assertion line serves the whole
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(engine::SystemLanguage::FromLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguageTest, TheLocaleVariablesAreReadInTheirOrder) {
    const char* saved[3] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // The values are copied because a later setenv may invalidate what getenv returned. After this
    // the saved pointers serve only to tell set from unset.
    const std::string keep[3] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                 saved[2] ? saved[2] : ""};
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    // LC_MESSAGES wins over LANG, giving Italian and not Japanese. Once LC_ALL names Spanish
    // below, it wins over both.
    EXPECT_EQ(LocalizationWrapper::CurrentLanguage(), "Italian");
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    EXPECT_EQ(LocalizationWrapper::CurrentLanguage(), "Spanish");
    const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The environment belongs to the whole process, so it is put back for later tests. A variable
    // that was not set is removed, not left behind with an empty value. The checks above are
    // EXPECT, so a failure there still reaches this loop.
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(names[i], keep[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

} // namespace
