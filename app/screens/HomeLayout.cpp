#include "app/screens/HomeLayout.h"

#include "app/screens/UiKit.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ScreenHome.h"

namespace Zarvo::App {

using namespace UiKit;
using engine::GameObject;

ScreenHome* BuildScreenHome(GameObject* screensParent) {
    // The screen's creation step binds the play button: it runs once the fields are set.
    engine::Scene::BuildScope scope(screensParent->scene());
    GameObject* root = Node(screensParent, "ScreenHome");
    auto* screen = root->AddComponent<ScreenHome>();

    // The home covers the board area: a calm full-screen backdrop that takes the pointer.
    Backdrop(root, "Background", engine::Color::FromBytes(88, 170, 232));

    engine::UI::Image* card = Panel(root, "TitleCard", {440.0f, 230.0f}, Palette::PAPER, 36.0f);
    card->raycastTarget = false;
    Place(card->gameObject(), Anchor::Center, {0.0f, 150.0f});
    engine::UI::Text* title = Label(card->gameObject(), "Title", "Traffic Escape", TypeSize::TITLE,
                                    Palette::INK, true, {400.0f, 60.0f});
    Place(title->gameObject(), Anchor::Top, {0.0f, -40.0f});
    engine::UI::Text* level = Label(card->gameObject(), "TxtLevel", "Level 1", TypeSize::HEADING,
                                    Palette::BLUE, true, {400.0f, 44.0f});
    Place(level->gameObject(), Anchor::Bottom, {0.0f, 50.0f});

    engine::UI::Button* play =
        MakeButton(root, "Play", "Play", {300.0f, 100.0f}, Palette::GREEN, TypeSize::TITLE);
    Place(play->gameObject(), Anchor::Center, {0.0f, -120.0f});

    screen->btnPlay = play;
    screen->txtLevel = level;

    root->SetActive(false);
    return screen;
}

} // namespace Zarvo::App
