/*
 * Builds the trail and emote templates in code and registers a builder for each path. Register
 * pairs the path arrays with its builder arrays by index. Trail builders hand a list of ribbons to
 * BuildTrail; emote builders stack flat shapes through Piece, where the layer number decides what
 * covers what. Each builder returns a root object with the drawn parts on children below it.
 */
#include "core/ui/CosmeticTemplates.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/util/TemplateParts.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/TrailRenderer.h"

namespace Zarvo {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeRenderer;
using TemplateParts::Child;
using TemplateParts::Shape;

// One ribbon of a trail: a child at (x, 0) of the holder, so several ribbons run side by side.
struct Ribbon {
    float x = 0.0f;
    // Width at the start of the ribbon; the end is narrower.
    float width = 0.3f;
    Color color = Color::White();
    // How long a point stays in the ribbon, in seconds; more time gives a longer streak at the
    // same speed.
    float time = 0.3f;
};

GameObject* BuildTrail(Scene& s, const char* name, const std::vector<Ribbon>& ribbons) {
    GameObject* root = s.CreateGameObject(name);
    int i = 0;
    for (const Ribbon& ribbon : ribbons) {
        GameObject* o = Child(s, root, "Ribbon" + std::to_string(i++));
        o->transform()->SetLocalPosition({ribbon.x, 0.0f, 0.0f});
        auto* trail = o->AddComponent<engine::TrailRenderer>();
        trail->time = ribbon.time;
        trail->startWidth = ribbon.width;
        // Tapers to a fifth: a ribbon 0.5 wide ends 0.1 wide.
        trail->endWidth = ribbon.width * 0.2f;
        trail->startColor = ribbon.color;
        // The end keeps the ribbon's own colour and loses only its alpha, so the streak fades out
        // without changing hue.
        trail->endColor = ribbon.color.WithAlpha(0.0f);
        trail->sortingOrder = CosmeticTemplates::ORDER_TRAIL;
    }
    return root;
}

const Color INK = Color::FromBytes(50, 34, 30);
const Color SMILE_FACE = Color::FromBytes(255, 212, 60);
const Color ANGRY_FACE = Color::FromBytes(235, 72, 56);
const Color HEART = Color::FromBytes(240, 70, 110);
const Color STAR = Color::FromBytes(255, 214, 50);
const Color STEAM = Color::FromBytes(235, 238, 242);
const Color BONE = Color::FromBytes(245, 242, 232);

// With x to the right and y up, positive degrees turn counter-clockwise, which is why the brows
// take -20 on the left and 20 on the right.
glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// A flat piece of the face; each layer lies a little nearer the camera (negative z) than the one before.
ShapeRenderer* Piece(GameObject* o, ShapeKind kind, glm::vec2 size, const Color& color, glm::vec2 at,
                     int layer, float degrees = 0.0f) {
    // All pieces share one sorting order, so the layer has to tell them apart: layer 3 gets z
    // -0.03 and a bias of 0.03. Pieces that overlap within one layer have the same colour, so
    // their order does not show.
    ShapeRenderer* r = Shape(o, kind, {size.x, size.y, 1.0f}, color, {at.x, at.y, -0.01f * layer},
                             CosmeticTemplates::ORDER_EMOTE, false);
    r->sortingBias = 0.01f * static_cast<float>(layer);
    if (degrees != 0.0f) r->localRotation = AboutZ(degrees);
    return r;
}

// A round face with a dark rim and two eyes.
GameObject* Face(Scene& s, const char* name, const Color& face) {
    GameObject* root = s.CreateGameObject(name);
    // This must stay the root's first child: the face builders fetch it with GetChild(0) to add
    // their own pieces.
    GameObject* o = Child(s, root, "Face");
    Piece(o, ShapeKind::Disc, {3.2f, 3.2f}, INK, {0.0f, 0.0f}, 0);
    // A disc of 2.9 on one of 3.2 leaves a rim 0.15 wide all round.
    Piece(o, ShapeKind::Disc, {2.9f, 2.9f}, face, {0.0f, 0.0f}, 1);
    Piece(o, ShapeKind::Disc, {0.42f, 0.56f}, INK, {-0.55f, 0.35f}, 2);
    Piece(o, ShapeKind::Disc, {0.42f, 0.56f}, INK, {0.55f, 0.35f}, 2);
    return root;
}

GameObject* BuildSmile(Scene& s) {
    GameObject* root = Face(s, "happy_smile", SMILE_FACE);
    GameObject* face = root->transform()->GetChild(0)->gameObject();
    // The mouth: a dark disc under a disc of the face's colour a little above it leaves a smile.
    Piece(face, ShapeKind::Disc, {1.6f, 1.3f}, INK, {0.0f, -0.45f}, 2);
    // The ink's lower edge is at -0.45 - 0.65 = -1.1 and this disc's at -0.2 - 0.55 = -0.75, so
    // the smile is 0.35 thick in the middle. Being wider than the ink, it makes the smile thin out
    // towards its ends.
    Piece(face, ShapeKind::Disc, {1.7f, 1.1f}, SMILE_FACE, {0.0f, -0.2f}, 3);
    return root;
}

// Two discs make the lobes and a turned square the point. The whole outline is laid in ink first,
// then repeated smaller in colour, which leaves a dark edge.
GameObject* BuildHeart(Scene& s) {
    GameObject* root = s.CreateGameObject("happy_heart");
    GameObject* o = Child(s, root, "Heart");
    Piece(o, ShapeKind::Disc, {1.75f, 1.75f}, INK, {-0.62f, 0.4f}, 0);
    Piece(o, ShapeKind::Disc, {1.75f, 1.75f}, INK, {0.62f, 0.4f}, 0);
    // At 45 degrees a square of side 1.9 reaches about 1.34 from its centre, so the tip lies near
    // y -1.64.
    Piece(o, ShapeKind::Quad, {1.9f, 1.9f}, INK, {0.0f, -0.3f}, 0, 45.0f);
    Piece(o, ShapeKind::Disc, {1.5f, 1.5f}, HEART, {-0.62f, 0.4f}, 1);
    Piece(o, ShapeKind::Disc, {1.5f, 1.5f}, HEART, {0.62f, 0.4f}, 1);
    Piece(o, ShapeKind::Quad, {1.65f, 1.65f}, HEART, {0.0f, -0.3f}, 1, 45.0f);
    Piece(o, ShapeKind::Disc, {0.4f, 0.4f}, Color::White().WithAlpha(0.8f), {-0.75f, 0.65f}, 2);
    return root;
}

GameObject* BuildStar(Scene& s) {
    GameObject* root = s.CreateGameObject("happy_star");
    GameObject* o = Child(s, root, "Star");
    // A square looks the same after 90 degrees, so three of them at 0, 30 and 60 give twelve
    // evenly spaced points.
    for (int i = 0; i < 3; ++i)
        Piece(o, ShapeKind::Quad, {2.3f, 2.3f}, INK, {0.0f, 0.0f}, 0, 30.0f * static_cast<float>(i));
    // The same angles as the ink set, so the dark edge is even at each point.
    for (int i = 0; i < 3; ++i)
        Piece(o, ShapeKind::Quad, {2.0f, 2.0f}, STAR, {0.0f, 0.0f}, 1, 30.0f * static_cast<float>(i));
    Piece(o, ShapeKind::Disc, {0.3f, 0.4f}, INK, {-0.35f, 0.15f}, 2);
    Piece(o, ShapeKind::Disc, {0.3f, 0.4f}, INK, {0.35f, 0.15f}, 2);
    return root;
}

// Brows slanting down to the middle.
void AngryBrows(GameObject* face) {
    Piece(face, ShapeKind::Quad, {0.9f, 0.22f}, INK, {-0.55f, 0.85f}, 3, -20.0f);
    Piece(face, ShapeKind::Quad, {0.9f, 0.22f}, INK, {0.55f, 0.85f}, 3, 20.0f);
}

GameObject* BuildSteam(Scene& s) {
    GameObject* root = Face(s, "angry_steam", ANGRY_FACE);
    GameObject* face = root->transform()->GetChild(0)->gameObject();
    AngryBrows(face);
    Piece(face, ShapeKind::Quad, {1.1f, 0.22f}, INK, {0.0f, -0.7f}, 2);
    // The side mirrors x. The large puff's centre is about 2.02 from the middle and its radius is
    // 0.4, so it begins just outside the rim at 1.6; the small one floats further out and up.
    for (const float side : {-1.0f, 1.0f}) {
        Piece(face, ShapeKind::Disc, {0.8f, 0.8f}, STEAM, {1.5f * side, 1.35f}, 4);
        Piece(face, ShapeKind::Disc, {0.55f, 0.55f}, STEAM, {1.95f * side, 1.85f}, 4);
    }
    return root;
}

GameObject* BuildShout(Scene& s) {
    GameObject* root = Face(s, "angry_shout", ANGRY_FACE);
    GameObject* face = root->transform()->GetChild(0)->gameObject();
    AngryBrows(face);
    Piece(face, ShapeKind::Disc, {1.1f, 0.9f}, INK, {0.0f, -0.6f}, 2);
    // The teeth need layer 3 to show over the mouth. Their upper corners at y -0.24 stay inside
    // it, as its edge there is at about -0.22.
    Piece(face, ShapeKind::Quad, {0.6f, 0.16f}, Color::White(), {0.0f, -0.32f}, 3);
    return root;
}

GameObject* BuildSkull(Scene& s) {
    GameObject* root = s.CreateGameObject("angry_skull");
    GameObject* o = Child(s, root, "Skull");
    // Ink for both skull and jaw lies under the bone of both, so no dark line crosses the place
    // where they join.
    Piece(o, ShapeKind::Disc, {3.0f, 2.8f}, INK, {0.0f, 0.25f}, 0);
    Piece(o, ShapeKind::Quad, {1.7f, 1.2f}, INK, {0.0f, -0.9f}, 0);
    Piece(o, ShapeKind::Disc, {2.7f, 2.5f}, BONE, {0.0f, 0.25f}, 1);
    Piece(o, ShapeKind::Quad, {1.45f, 1.0f}, BONE, {0.0f, -0.9f}, 1);
    Piece(o, ShapeKind::Disc, {0.8f, 0.85f}, INK, {-0.55f, 0.3f}, 2);
    Piece(o, ShapeKind::Disc, {0.8f, 0.85f}, INK, {0.55f, 0.3f}, 2);
    Piece(o, ShapeKind::Quad, {0.3f, 0.35f}, INK, {0.0f, -0.35f}, 2, 45.0f);
    // Three thin bars part the jaw into four teeth.
    for (const float x : {-0.42f, 0.0f, 0.42f})
        Piece(o, ShapeKind::Quad, {0.12f, 0.45f}, INK, {x, -1.05f}, 2);
    return root;
}

} // namespace

void CosmeticTemplates::Register() {
    using Builder = GameObject* (*)(Scene&);
    // The order must follow TRAILS, since the loop below pairs them by index. The loop runs to the
    // length of TRAILS, so a path added there needs a builder here, or the read goes past the end
    // of this array.
    const Builder trails[] = {
        [](Scene& s) {
            return BuildTrail(s, "smoke", {{0.0f, 0.5f, Color::FromBytes(215, 218, 224, 150), 0.35f}});
        },
        [](Scene& s) {
            return BuildTrail(s, "sparkle",
                              {{0.0f, 0.4f, Color::FromBytes(255, 240, 170, 170), 0.3f},
                               {0.0f, 0.12f, Color::White(), 0.4f}});
        },
        [](Scene& s) {
            // The centres are 0.13 to 0.14 apart and each ribbon is 0.14 wide, so the four colours
            // meet without a gap.
            return BuildTrail(s, "rainbow",
                              {{-0.2f, 0.14f, Color::FromBytes(240, 70, 70), 0.35f},
                               {-0.07f, 0.14f, Color::FromBytes(250, 200, 40), 0.35f},
                               {0.07f, 0.14f, Color::FromBytes(70, 200, 90), 0.35f},
                               {0.2f, 0.14f, Color::FromBytes(60, 130, 240), 0.35f}});
        },
        [](Scene& s) {
            return BuildTrail(s, "fire",
                              {{0.0f, 0.55f, Color::FromBytes(255, 110, 20, 200), 0.3f},
                               {0.0f, 0.25f, Color::FromBytes(255, 220, 60), 0.2f}});
        },
        [](Scene& s) {
            return BuildTrail(s, "bubbles",
                              {{-0.15f, 0.2f, Color::FromBytes(150, 220, 255, 170), 0.45f},
                               {0.15f, 0.2f, Color::FromBytes(200, 240, 255, 170), 0.3f}});
        },
        [](Scene& s) {
            return BuildTrail(s, "stars",
                              {{0.0f, 0.35f, Color::FromBytes(255, 214, 50, 190), 0.35f},
                               {0.0f, 0.1f, Color::White(), 0.45f}});
        },
        [](Scene& s) {
            return BuildTrail(s, "hearts",
                              {{-0.12f, 0.2f, Color::FromBytes(240, 70, 110, 200), 0.35f},
                               {0.12f, 0.2f, Color::FromBytes(255, 150, 190, 200), 0.35f}});
        },
        [](Scene& s) {
            return BuildTrail(s, "bats",
                              {{0.0f, 0.5f, Color::FromBytes(90, 40, 130, 190), 0.35f},
                               {0.0f, 0.15f, Color::FromBytes(30, 20, 40), 0.3f}});
        },
    };
    for (size_t i = 0; i < TRAILS.size(); ++i)
        engine::Templates::Register(TRAILS[i], trails[i]);
    // Same order as EMOTES, and the same need for one builder per path.
    const Builder emotes[] = {BuildSmile, BuildHeart, BuildStar, BuildSteam, BuildShout, BuildSkull};
    for (size_t i = 0; i < EMOTES.size(); ++i)
        engine::Templates::Register(EMOTES[i], emotes[i]);
}

// Stops at the first path that is absent, so a partial registration counts as none.
bool CosmeticTemplates::IsRegistered() {
    for (const char* path : TRAILS)
        if (!engine::Templates::Has(path)) return false;
    for (const char* path : EMOTES)
        if (!engine::Templates::Has(path)) return false;
    return true;
}

} // namespace Zarvo
