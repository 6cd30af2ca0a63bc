/*
 * Checks which UI graphics lie under a screen point and which object gets the pointer calls that
 * follow. Each test builds boxes on the fixture's canvas, then either asks for the ordered hits at
 * a point or sends presses and releases and looks at what arrived. A press is remembered between
 * the down and the up, so the order of the dispatch calls matters within a test. The later tests
 * put buttons on top of that path: when a tap counts as a click, and how a button is looked up by
 * label or object name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class EventSystemTest : public UIFixture {
protected:
    // Keeps the raycast's own order, so the front of the list is the topmost graphic. An empty
    // list means that nothing was hit.
    std::vector<std::string> Hits(glm::vec2 screen) {
        std::vector<std::string> names;
        for (const RaycastResult& r : EventSystem::RaycastAll(screen))
            names.push_back(r.gameObject->name());
        return names;
    }
};

// Records every pointer call it gets, as "name.Call".
class PointerProbe : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // The log stays with the test body, whose local it is, and must outlive every pointer call.
    // Test locals are gone before the fixture is torn down, so this class must not write to the
    // log from a destructor.
    explicit PointerProbe(std::vector<std::string>* log) : m_Log(log) {}
    void OnPointerDown() override { m_Log->push_back(name() + ".Down"); }
    void OnPointerUp() override { m_Log->push_back(name() + ".Up"); }
    void OnPointerClick() override { m_Log->push_back(name() + ".Click"); }

private:
    std::vector<std::string>* m_Log;
};

// Each box is centred on the same point, so the box sizes alone decide which of them a probe point
// meets.
TEST_F(EventSystemTest, RaycastGoesTopmostFirstByCanvasOrderThenHierarchy) {
    ImageBox("Back", {0, 0}, {300, 300});
    engine::GameObject* panel = Box("Panel", {0, 0}, {200, 200});
    panel->AddComponent<Image>();
    ImageBox("PanelChild", {0, 0}, {50, 50}, panel);
    ImageBox("Front", {0, 0}, {100, 100});

    engine::GameObject* otherCanvas = scene->CreateGameObject("Popups");
    otherCanvas->AddComponent<Canvas>()->sortingOrder = 5;
    // Made after the first canvas yet it has its own order: it draws over everything.
    ImageBox("Popup", {0, 0}, {20, 20}, otherCanvas);
    // Front is a later sibling of Panel, so it beats Panel and also Panel's child. A child in turn
    // beats its own parent.
    EXPECT_EQ((std::vector<std::string>{"Popup", "Front", "PanelChild", "Panel", "Back"}),
              Hits(Screen({0, 0})));
    // Popup is 20 wide and reaches 10 from the centre, so (15, 15) misses it. PanelChild reaches
    // 25 and is still hit.
    EXPECT_EQ((std::vector<std::string>{"Front", "PanelChild", "Panel", "Back"}), Hits(Screen({15, 15})));

    // A lower order puts the second canvas under the first one.
    otherCanvas->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ("Popup", Hits(Screen({0, 0})).back());

    // A nested canvas with its own sorting goes over the parent canvas' later children.
    engine::GameObject* nested = Box("Nested", {0, 0}, {10, 10}, panel);
    // Without its own sorting this object would stay below Front, because its parent Panel comes
    // before Front among the siblings.
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->overrideSorting = true;
    nestedCanvas->sortingOrder = 1;
    nested->AddComponent<Image>();
    EXPECT_EQ("Nested", Hits(Screen({0, 0})).front());

    // Moving the panel last among its siblings draws it (and its children) over Front.
    nestedCanvas->overrideSorting = false;
    // With overrideSorting off, the order of 1 left on the nested canvas no longer counts and
    // hierarchy decides again. Nested leads because it was added to Panel after PanelChild. Popup
    // stays last through its order of -1.
    panel->transform()->SetAsLastSibling();
    EXPECT_EQ((std::vector<std::string>{"Nested", "PanelChild", "Panel", "Front", "Back", "Popup"}),
              Hits(Screen({0, 0})));
}

// The panel has no graphic of its own, so a hit can only come from the image. That makes an empty
// or non-empty list enough to judge each case.
TEST_F(EventSystemTest, WhatTheRaycastSkips) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; a setup that
        // needs more must get it through these two parameters.
        void (*setup)(engine::GameObject* panel, Image* image);
        bool hit;
    };
    const Case cases[] = {
        {"plain", [](engine::GameObject*, Image*) {}, true},
        {"alpha 0 still hits", [](engine::GameObject*, Image* i) { i->SetColor(engine::Color::Clear()); },
         true},
        {"raycastTarget off", [](engine::GameObject*, Image* i) { i->raycastTarget = false; }, false},
        {"image disabled", [](engine::GameObject*, Image* i) { i->SetEnabled(false); }, false},
        {"object inactive", [](engine::GameObject*, Image* i) { i->gameObject()->SetActive(false); }, false},
        {"parent inactive", [](engine::GameObject* p, Image*) { p->SetActive(false); }, false},
        {"group does not block",
         [](engine::GameObject* p, Image*) { p->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         false},
        {"group faded out still blocks",
         [](engine::GameObject* p, Image*) { p->AddComponent<CanvasGroup>()->SetAlpha(0.0f); }, true},
        {"disabled group counts for nothing",
         [](engine::GameObject* p, Image*) {
             // The flag is set before the group is switched off, so the hit shows that a disabled
             // group's settings are left out rather than that the group had nothing to say.
             auto* g = p->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         true},
        {"inner group ignoring parents",
         [](engine::GameObject* p, Image* i) {
             // The panel's group alone would let the ray through. The image's own group stops the
             // parent's setting from reaching it and blocks with its default values.
             p->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             i->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"clipped away by a mask",
         [](engine::GameObject* p, Image*) {
             // The mask shrinks to 10x10 and so reaches 5 from the centre, while the image still
             // covers 10 to 50 on both axes. The probe at (30, 30) is inside the image but outside
             // the mask.
             engine::UI::RectTransform::Of(p)->SetSizeDelta({10, 10});
             p->AddComponent<RectMask2D>();
         },
         false},
    };
    for (const Case& c : cases) {
        engine::GameObject* panel = Box(std::string("Panel ") + c.name, {0, 0}, {100, 100});
        Image* image = ImageBox(c.name, {30, 30}, {40, 40}, panel);
        c.setup(panel, image);
        const std::vector<std::string> hits = Hits(Screen({30, 30}));
        EXPECT_EQ(c.hit, !hits.empty()) << c.name;
        // The yes-or-no query has to agree with the full raycast in every case.
        EXPECT_EQ(c.hit, EventSystem::IsPointerOverGameObject(Screen({30, 30}))) << c.name;
        // Needed before the next pass: the image of a case that hits would otherwise stay under
        // the same point and answer for a later case that expects no hit.
        scene->DestroyImmediate(panel);
    }
}

TEST_F(EventSystemTest, DownUpAndClickGoToTheHandlerAboveTheHit) {
    std::vector<std::string> log;
    engine::GameObject* button = Box("Button", {0, 0}, {200, 80});
    button->AddComponent<Image>();
    button->AddComponent<PointerProbe>(&log);
    // The label covers the whole button and is drawn over it, so it is what the ray meets first.
    // It has no pointer handlers, so the calls have to climb to its parent.
    engine::GameObject* label = Box("Label", {0, 0}, {200, 80}, button);
    label->AddComponent<Text>("Play");
    ImageBox("Elsewhere", {0, 300}, {100, 100});

    EXPECT_TRUE(Tap(Screen({10, 10})));
    EXPECT_EQ((std::vector<std::string>{"Button.Down", "Button.Up", "Button.Click"}), log);

    // Lifted off the button: up, no click.
    log.clear();
    // The up follows the press and not the release point, so the button still hears it. The click
    // also needs the release to be over the pressed object.
    EXPECT_TRUE(EventSystem::DispatchPointer(Screen({10, 10}), true));
    EXPECT_TRUE(EventSystem::DispatchPointer(Screen({0, 300}), false));
    EXPECT_EQ((std::vector<std::string>{"Button.Down", "Button.Up"}), log);

    // A press on a graphic without handlers is still taken: the board never sees it, nor its up.
    log.clear();
    EXPECT_TRUE(EventSystem::DispatchPointer(Screen({0, 300}), true));
    EXPECT_TRUE(EventSystem::DispatchPointer(Screen({10, 10}), false));
    EXPECT_TRUE(log.empty());

    // Nothing there: not taken, and the up of a press the UI did not take is not taken either.
    EXPECT_FALSE(EventSystem::DispatchPointer(Screen({-200, -400}), true));
    EXPECT_FALSE(EventSystem::DispatchPointer(Screen({10, 10}), false));
    EXPECT_TRUE(log.empty());

    // A drag that takes the press over cancels the click.
    EXPECT_TRUE(EventSystem::DispatchPointer(Screen({10, 10}), true));
    // The two getters differ here: one gives the object whose handler took the press, the other
    // the graphic that was actually hit.
    EXPECT_EQ(button, EventSystem::pressedObject());
    EXPECT_EQ(label, EventSystem::pressedRawObject());
    EventSystem::CancelClick();
    // Released over the button, which would be a click as in the tap above if it had not been
    // cancelled. The up is still delivered, and it also clears the pressed object.
    EventSystem::DispatchPointer(Screen({10, 10}), false);
    EXPECT_EQ((std::vector<std::string>{"Button.Down", "Button.Up"}), log);
    EXPECT_EQ(nullptr, EventSystem::pressedObject());
}

TEST_F(EventSystemTest, APressedObjectDestroyedBeforeTheUpGetsNothing) {
    std::vector<std::string> log;
    engine::GameObject* button = Box("Button", {0, 0}, {200, 80});
    button->AddComponent<Image>();
    button->AddComponent<PointerProbe>(&log);
    EXPECT_TRUE(EventSystem::DispatchPointer(Screen({0, 0}), true));
    scene->DestroyImmediate(button);
    // The press was taken by the UI, so its up counts as taken too, even though the receiver is
    // gone and nothing is left under the pointer.
    EXPECT_TRUE(EventSystem::DispatchPointer(Screen({0, 0}), false));
    EXPECT_EQ((std::vector<std::string>{"Button.Down"}), log);
}

// The counter runs 1, 1, 1, 2, 2. Repeating the old value after each switch-off proves that the
// tap had no effect.
TEST_F(EventSystemTest, ButtonsClickOnlyWhileInteractable) {
    int clicks = 0;
    engine::GameObject* panel = Box("Panel", {0, 0}, {400, 400});
    engine::GameObject* go = Box("Next", {0, 0}, {200, 80}, panel);
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });

    Tap(Screen({0, 0}));
    EXPECT_EQ(1, clicks);
    button->SetInteractable(false);
    EXPECT_TRUE(Tap(Screen({0, 0}))) << "a button that is off still takes the pointer";
    EXPECT_EQ(1, clicks);
    button->SetInteractable(true);
    auto* group = panel->AddComponent<CanvasGroup>();
    // The button's own flag is back on, so it is the group on the parent that holds the click back
    // here.
    group->interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(1, clicks);
    group->interactable = true;
    Tap(Screen({0, 0}));
    EXPECT_EQ(2, clicks);
    button->SetEnabled(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(2, clicks);
}

TEST_F(EventSystemTest, FindButtonTakesTheTopmostVisibleInteractableOne) {
    // The label is a child object with its own name, such as OverLabel. No object is called Next,
    // so a search for Next can succeed through the text alone.
    auto makeButton = [&](const std::string& name, const std::string& label, glm::vec2 pos) {
        engine::GameObject* go = Box(name, pos, {100, 40});
        go->AddComponent<Image>();
        Box(name + "Label", {0, 0}, {100, 40}, go)->AddComponent<Text>(label);
        return go->AddComponent<Button>();
    };
    Button* under = makeButton("Under", "Next", {0, 0});
    Button* over = makeButton("Over", "Next", {0, 0});
    Button* byName = makeButton("Retry", "Try again", {0, 200});
    // Both buttons match at the same spot; Over was made later and therefore lies on top.
    EXPECT_EQ(over, EventSystem::FindButton("Next"));
    EXPECT_EQ(byName, EventSystem::FindButton("Retry"));
    over->SetInteractable(false);
    EXPECT_EQ(under, EventSystem::FindButton("Next"));
    // Visibility counts for this search, unlike for the raycast, where a group at alpha 0 still
    // blocks. With Over switched off and Under faded out, no candidate is left.
    under->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    EXPECT_EQ(nullptr, EventSystem::FindButton("Next"));
    EXPECT_EQ(nullptr, EventSystem::FindButton("Missing"));

    int clicks = 0;
    byName->onClick.AddListener([&] { ++clicks; });
    // Clicks the object directly, with no screen point or press involved. The result tells whether
    // there was something to click, and null gives false.
    EXPECT_TRUE(EventSystem::ExecuteClick(byName->gameObject()));
    EXPECT_EQ(1, clicks);
    EXPECT_FALSE(EventSystem::ExecuteClick(nullptr));
}

} // namespace
} // namespace enginetest
