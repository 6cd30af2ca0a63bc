/*
 * Checks UI events, buttons and toggles by their visible effects: which listeners ran, in what
 * order, and what colours were drawn. Input is sent through the event system at screen points,
 * listeners record into local containers, and DrawnColour builds a fresh draw list on each call,
 * so a change of tint or visibility can be read straight after the call that caused it. The event
 * tests use no fixture, since they involve no scene objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class ButtonTest : public UIFixture {
protected:
    // The colour of the first vertex the graphic drew, or nothing.
    static std::optional<UIVertex> DrawnColour(const Graphic* g) {
        // Goes from the graphic's first triangle command through the index list to a vertex. An
        // empty result means the graphic drew no triangles, which the toggle test uses to tell
        // that its mark is hidden.
        UIDrawList list;
        UISystem::BuildDrawList(list);
        for (const UIDrawCommand& c : list.commands)
            if (c.sourceId == g->GetInstanceID() && c.kind == UIDrawCommand::Kind::Triangles)
                return list.vertices[list.indices[c.firstIndex]];
        return std::nullopt;
    }
};

TEST(UIEventTest, EditorListenersRunFirstAndOutliveRemoveAll) {
    std::vector<std::string> calls;
    UIEvent<> event;
    event.AddListener([&] { calls.push_back("code 1"); });
    event.AddPersistentListener([&] { calls.push_back("editor"); });
    // AddListener returns a number that identifies the listener, needed later to remove just this
    // one.
    const int second = event.AddListener([&] { calls.push_back("code 2"); });
    event.AddListener([&] { calls.push_back("code 3"); });
    event.Invoke();
    EXPECT_EQ((std::vector<std::string>{"editor", "code 1", "code 2", "code 3"}), calls);

    calls.clear();
    event.RemoveListener(second);
    event.Invoke();
    EXPECT_EQ((std::vector<std::string>{"editor", "code 1", "code 3"}), calls);

    calls.clear();
    // Only listeners added from code are dropped. The event stays usable, and a new listener again
    // runs after the editor's.
    event.RemoveAllListeners();
    event.AddListener([&] { calls.push_back("after"); });
    event.Invoke();
    EXPECT_EQ((std::vector<std::string>{"editor", "after"}), calls);
}

TEST(UIEventTest, ListenersChangingTheListDuringARun) {
    std::vector<std::string> calls;
    UIEvent<bool> event;
    // The first listener reads this by reference when it runs, by which time it holds the id of
    // the second one.
    int later = 0;
    event.AddListener([&](bool v) {
        calls.push_back(std::string("first ") + (v ? "on" : "off"));
        event.RemoveListener(later);                              // not run in this pass
        event.AddListener([&](bool) { calls.push_back("new"); }); // runs from the next pass
    });
    later = event.AddListener([&](bool) { calls.push_back("removed"); });
    event.Invoke(true);
    EXPECT_EQ((std::vector<std::string>{"first on"}), calls);

    // A listener that removes every listener mid-run stops the rest of the run.
    calls.clear();
    UIEvent<> clearing;
    clearing.AddListener([&] {
        calls.push_back("clear");
        clearing.RemoveAllListeners();
    });
    clearing.AddListener([&] { calls.push_back("never"); });
    clearing.Invoke();
    // The second run finds an empty list, so "clear" appears once over both runs.
    clearing.Invoke();
    EXPECT_EQ((std::vector<std::string>{"clear"}), calls);
}

TEST_F(ButtonTest, ClickRunsListenersInOrderAndPressTintsTheTarget) {
    std::vector<int> order;
    Image* image = ImageBox("Play", {0, 0}, {200, 80}, nullptr, engine::Color::FromBytes(40, 180, 90));
    auto* button = image->gameObject()->AddComponent<Button>();
    button->onClick.RemoveAllListeners();
    // The number is captured by value; by reference, the listeners would refer to a loop variable
    // that no longer exists.
    for (int i = 1; i <= 3; ++i)
        button->onClick.AddListener([&order, i] { order.push_back(i); });
    Tap(Screen({0, 0}));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);

    ASSERT_TRUE(DrawnColour(image));
    EXPECT_EQ(180, DrawnColour(image)->g) << "normal: the colour as set";
    EventSystem::DispatchPointer(Screen({0, 0}), true);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(141, DrawnColour(image)->g) << "pressed: 180 * 200/255";
    EventSystem::DispatchPointer(Screen({0, 0}), false);
    EXPECT_EQ(180, DrawnColour(image)->g);

    button->SetInteractable(false);
    const UIVertex off = *DrawnColour(image);
    // Disabled uses the same dimming as pressed, 180 * 200/255 = 141, and also brings alpha from
    // 255 down to 128.
    EXPECT_EQ(141, off.g);
    EXPECT_EQ(128, off.a) << "disabled: dimmed and half transparent";

    // A target graphic elsewhere (a child) takes the tint instead.
    button->SetInteractable(true);
    Image* face = ImageBox("Face", {0, 0}, {180, 60}, image->gameObject(), engine::Color::White());
    button->SetTargetGraphic(face);
    button->SetInteractable(false);
    // White shows the tint directly: 255 * 200/255 = 200. The old target must be back at its plain
    // red of 40, where a leftover tint would give about 31.
    EXPECT_EQ(200, DrawnColour(face)->r);
    EXPECT_EQ(40, DrawnColour(image)->r) << "no longer the target";
}

TEST_F(ButtonTest, SetInteractableRecursiveReachesInactiveChildren) {
    engine::GameObject* root = Box("Screen", {0, 0}, {400, 400});
    auto* top = Box("Top", {0, 0}, {10, 10}, root)->AddComponent<Button>();
    engine::GameObject* hidden = Box("Hidden", {0, 0}, {10, 10}, root);
    auto* deep = Box("Deep", {0, 0}, {10, 10}, hidden)->AddComponent<Button>();
    auto* toggle = Box("Toggle", {0, 0}, {10, 10}, hidden)->AddComponent<Toggle>();
    hidden->SetActive(false);

    // By default the walk enters inactive objects too, so controls on a hidden panel are ready in
    // the right state when it is shown.
    SetInteractableRecursive(root, false);
    EXPECT_FALSE(top->interactable());
    EXPECT_FALSE(deep->interactable());
    EXPECT_FALSE(toggle->interactable());

    SetInteractableRecursive(root, true, /*includeInactive=*/false);
    EXPECT_TRUE(top->interactable());
    // The button itself was never switched off, only its parent, so the walk has to heed the state
    // of the parent.
    EXPECT_FALSE(deep->interactable()) << "left alone under an inactive parent";
    // A null root has to be accepted; it is enough that the call returns.
    SetInteractableRecursive(nullptr, true);
}

TEST_F(ButtonTest, ToggleFlipsOnClickAndShowsItsMark) {
    std::vector<bool> changes;
    engine::GameObject* go = Box("Sound", {0, 0}, {60, 60});
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    Image* mark = ImageBox("Mark", {0, 0}, {40, 40}, go);
    // The mark lies over the middle of the toggle, where the tap lands, so it must not catch the
    // pointer itself.
    mark->raycastTarget = false;
    toggle->SetGraphic(mark);
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(DrawnColour(mark)) << "off: the mark is hidden";

    Tap(Screen({0, 0}));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(DrawnColour(mark));
    toggle->SetIsOn(true); // no change, no event
    // This changes the state and the mark but raises no event, which the final list of changes
    // confirms.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(DrawnColour(mark));
    toggle->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_FALSE(toggle->isOn());
    // Only the first tap is recorded: the repeated value, the silent change and the tap on the
    // disabled toggle all add nothing.
    EXPECT_EQ((std::vector<bool>{true}), changes);
}

} // namespace
} // namespace enginetest
