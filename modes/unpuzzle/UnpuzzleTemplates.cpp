/*
 * Builds the unpuzzle board's objects out of plain shapes and assembles the object that runs the
 * mode. Register ties each builder to a template id; BuildGroup makes sure that has happened, adds
 * the group, level and cars components, writes the ids into their fields, and builds the scenery
 * and the camera. UnpuzzleLevel later instantiates boards from those ids and finds the components
 * the builders attached, so a builder that drops a component or a link changes what a spawned cell
 * can do. Smaller z lies nearer the camera, which is why raised parts have negative offsets.
 */
#include "modes/unpuzzle/UnpuzzleTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/util/TemplateParts.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/UILayer.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/CarAnimation.h"
#include "modes/unpuzzle/CarCollider.h"
#include "modes/unpuzzle/CarInfo.h"
#include "modes/unpuzzle/CarSkin.h"
#include "modes/unpuzzle/CountLabel.h"
#include "modes/unpuzzle/LinkArm.h"
#include "modes/unpuzzle/OutlineRoad.h"
#include "modes/unpuzzle/OutlineWaypoint.h"
#include "modes/unpuzzle/ParkingBlock.h"
#include "modes/unpuzzle/Rotator.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "modes/unpuzzle/UnpuzzleObject.h"
#include "modes/unpuzzle/UnpuzzlePalette.h"

namespace Zarvo::Unpuzzle {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Transform;
using P = UnpuzzlePalette;
using TemplateParts::Child;
using TemplateParts::Shape;

constexpr float PI = 3.14159265358979323846f;

// Painter's layers: ground, road, marks on it, objects, markers over everything.
constexpr int ORDER_GROUND = 0;
constexpr int ORDER_ROAD = 1;
constexpr int ORDER_MARK = 2;
constexpr int ORDER_SOLID = 3;
constexpr int ORDER_TOP = 4;

// A flat strip between two points of the board plane.
void Strip(Scene& s, GameObject* parent, const char* name, const glm::vec2& from, const glm::vec2& to,
           float width, const Color& color, int order) {
    GameObject* o = Child(s, parent, name);
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    o->transform()->SetLocalPosition({(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, 0.0f});
    // atan2 gives radians and the transform takes degrees: a strip going straight up has d = (0,
    // length) and turns by 90.
    o->transform()->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * 180.0f / PI});
    // The extra width adds half a width at each end, so two strips that meet at a corner fill its
    // square instead of leaving a notch.
    Shape(o, ShapeKind::Quad, {length + width, width, 1.0f}, color, glm::vec3(0.0f), order, false);
}

// The tag goes on the whole object, so an object can carry only one such role. Centre and size are
// in the object's own space.
engine::BoxCollider* Trigger(GameObject* o, const char* tag, const glm::vec3& center, const glm::vec3& size) {
    o->SetTag(tag);
    auto* collider = o->AddComponent<engine::BoxCollider>();
    collider->SetCenter(center);
    collider->SetSize(size);
    collider->SetIsTrigger(true);
    return collider;
}

GameObject* BuildRoad(Scene& s) {
    GameObject* root = s.CreateGameObject("Road");
    // UnpuzzleLevel looks for this component on each road it makes; without it neither map would
    // get an entry for the tile.
    root->AddComponent<UnpuzzleObject>();
    Shape(root, ShapeKind::Quad, {1.0f, 1.0f, 1.0f}, P::ROAD_EDGE, glm::vec3(0.0f), ORDER_ROAD, false);
    // The smaller quad leaves (1 - 0.92) / 2 = 0.04 of the edge colour visible on each side.
    ShapeRenderer* top =
        Shape(root, ShapeKind::Quad, {0.92f, 0.92f, 1.0f}, P::ROAD_TILE, glm::vec3(0.0f), ORDER_ROAD, false);
    // Both quads share one plane and one layer, so the bias decides which of them shows.
    top->sortingBias = 0.001f;
    return root;
}

GameObject* BuildCar(Scene& s) {
    GameObject* root = s.CreateGameObject("Car");
    auto* car = root->AddComponent<Car>();
    auto* info = root->AddComponent<CarInfo>();
    auto* skin = root->AddComponent<CarSkin>();
    auto* animation = root->AddComponent<CarAnimation>();
    auto* collider = root->AddComponent<CarCollider>();
    // The trigger sits beside the car component and needs this link to reach it.
    collider->car = car;
    // The box is smaller than the one-unit cell, so cars at rest in neighbouring cells do not
    // touch: 0.2 stays free lengthwise.
    Trigger(root, CarCollider::TAG_VEHICLE, {0.0f, 0.0f, -0.2f}, {0.7f, 0.8f, 0.5f});

    GameObject* hint = Child(s, root, "Hint", false);
    Shape(hint, ShapeKind::Disc, {1.05f, 1.05f, 1.0f}, P::HINT, glm::vec3(0.0f, 0.0f, -0.005f), ORDER_MARK,
          false);
    car->hint = hint;

    GameObject* model = Child(s, root, "Model");
    // The box is centred at -0.16 and 0.28 thick, so its top lies at -0.30; the arrow at -0.31
    // sits just above it. The body starts white and is handed to the skin.
    skin->m_MeshRenderer = Shape(model, ShapeKind::Box, {0.62f, 0.84f, 0.28f}, Color::White(),
                                 {0.0f, 0.0f, -0.16f}, ORDER_SOLID);
    Shape(model, ShapeKind::Box, {0.5f, 0.3f, 0.06f}, P::GLASS, {0.0f, 0.16f, -0.32f}, ORDER_SOLID);
    ShapeRenderer* arrow = Shape(model, ShapeKind::Arrow, {0.36f, 0.36f, 1.0f}, Color::White(),
                                 {0.0f, -0.14f, -0.31f}, ORDER_SOLID, false);
    arrow->sortingBias = 0.01f;
    // The visible body is a child of its own, shared by the info and the animation, so it can
    // change while the root keeps the trigger.
    info->model = model;
    animation->m_Animator = model;

    GameObject* cover = Child(s, root, "Cover", false);
    // Larger than the body on all three axes, so the cover encloses it. Its top lies at -0.18 -
    // 0.17 = -0.35, and the pips at -0.36 rest on it.
    Shape(cover, ShapeKind::Box, {0.78f, 0.86f, 0.34f}, P::COVER, {0.0f, 0.0f, -0.18f}, ORDER_SOLID);
    auto* label = cover->AddComponent<CountLabel>();
    for (int i = 0; i < CountLabel::MAX_PIPS; ++i) {
        GameObject* pip = Child(s, cover, "Pip_" + std::to_string(i), false);
        // Pips fill rows of three from the top left: pip 0 lands at (-0.2, 0.2), and pip 5 has
        // column 2 and row 1, so it lands at (0.2, 0).
        const float px = (static_cast<float>(i % 3) - 1.0f) * 0.2f;
        const float py = (1.0f - static_cast<float>(i / 3)) * 0.2f;
        pip->transform()->SetLocalPosition({px, py, -0.36f});
        ShapeRenderer* dot =
            Shape(pip, ShapeKind::Disc, {0.13f, 0.13f, 1.0f}, P::PIP, glm::vec3(0.0f), ORDER_SOLID, false);
        dot->sortingBias = 0.02f;
        label->pips.emplace_back(pip);
    }
    info->hideObject = cover;
    info->hideText = label;
    // SpawnCell and SpawnLevel skip the colour, direction, cover and idle animation of a car whose
    // links here are null.
    car->carInfo = info;
    car->carSkin = skin;
    car->carAnimation = animation;
    return root;
}

GameObject* BuildParking(Scene& s) {
    GameObject* root = s.CreateGameObject("ParkingBlock");
    root->AddComponent<ParkingBlock>();
    // At 0.6 the trigger covers the middle of the cell only, not its border.
    Trigger(root, ParkingBlock::TAG, glm::vec3(0.0f), {0.6f, 0.6f, 1.0f});
    Shape(root, ShapeKind::Quad, {0.9f, 0.9f, 1.0f}, P::PARKING, glm::vec3(0.0f, 0.0f, -0.002f), ORDER_MARK,
          false);
    // A white "P": its stem and its bowl.
    Shape(root, ShapeKind::Quad, {0.1f, 0.5f, 1.0f}, P::PARKING_MARK, {-0.1f, 0.0f, -0.004f}, ORDER_MARK,
          false)
        ->sortingBias = 0.01f;
    Shape(root, ShapeKind::Disc, {0.32f, 0.28f, 1.0f}, P::PARKING_MARK, {0.02f, 0.11f, -0.004f}, ORDER_MARK,
          false)
        ->sortingBias = 0.01f;
    // A smaller disc in the ground colour cuts the hole of the bowl. Its bias must stay above that
    // of the white disc, or the hole would be covered.
    Shape(root, ShapeKind::Disc, {0.16f, 0.12f, 1.0f}, P::PARKING, {0.02f, 0.11f, -0.005f}, ORDER_MARK, false)
        ->sortingBias = 0.02f;
    return root;
}

GameObject* BuildRotator(Scene& s) {
    GameObject* root = s.CreateGameObject("Rotator");
    auto* rotator = root->AddComponent<Rotator>();
    Trigger(root, CarCollider::TAG_OBSTACLE, {0.0f, 0.0f, -0.1f}, {0.9f, 0.9f, 0.6f});
    GameObject* hint = Child(s, root, "Hint", false);
    Shape(hint, ShapeKind::Disc, {1.1f, 1.1f, 1.0f}, P::HINT, glm::vec3(0.0f, 0.0f, -0.005f), ORDER_MARK,
          false);
    rotator->hint = hint;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // The centre is the rotator's own cell, which leaves eight arms, one for each
            // neighbour.
            if (dx == 0 && dy == 0) continue;
            GameObject* armObject =
                Child(s, root, "Arm_" + std::to_string(dx) + "_" + std::to_string(dy), false);
            // Rows count downwards: the offset (dx, dy) points to (dx, -dy) in the board plane.
            armObject->transform()->SetLocalEulerAngles(
                {0.0f, 0.0f, std::atan2(static_cast<float>(-dy), static_cast<float>(dx)) * 180.0f / PI});
            // The arm for the offset (1, -1), up and to the right, turns by atan2(1, 1) = 45
            // degrees.
            auto* arm = armObject->AddComponent<LinkArm>();
            // The direction stays in grid rows, which count downwards, so it compares directly
            // with a difference of two gridPos values.
            arm->direction = {dx, dy};
            // The box is 0.75 long and centred at 0.625, so it runs from 0.25 to 1.0 from the hub,
            // and turning the arm object swings it round the rotator.
            Shape(armObject, ShapeKind::Box, {0.75f, 0.12f, 0.06f}, P::ARM, {0.625f, 0.0f, -0.03f},
                  ORDER_MARK);
            rotator->listLinkArms.emplace_back(arm);
        }
    ShapeRenderer* rim = Shape(root, ShapeKind::Cylinder, {0.86f, 0.2f, 0.86f}, P::ROTATOR_RIM,
                               {0.0f, 0.0f, -0.1f}, ORDER_SOLID);
    // The cylinder's height of 0.2 runs along y; a quarter turn about x points it at the camera,
    // with its top at -0.2. The plate, the notch and the button follow at -0.21, -0.215 and -0.22.
    rim->localRotation = Transform::Euler({90.0f, 0.0f, 0.0f});
    ShapeRenderer* plate = Shape(root, ShapeKind::Disc, {0.7f, 0.7f, 1.0f}, P::ROTATOR, {0.0f, 0.0f, -0.21f},
                                 ORDER_SOLID, false);
    plate->sortingBias = 0.01f;
    // A notch shows how far the table has turned.
    Shape(root, ShapeKind::Quad, {0.08f, 0.3f, 1.0f}, P::ROTATOR_RIM, {0.0f, 0.2f, -0.215f}, ORDER_SOLID,
          false)
        ->sortingBias = 0.02f;
    GameObject* button = Child(s, root, "Button");
    Shape(button, ShapeKind::Disc, {0.3f, 0.3f, 1.0f}, P::BUTTON, {0.0f, 0.0f, -0.22f}, ORDER_SOLID, false)
        ->sortingBias = 0.03f;
    rotator->button = button;
    return root;
}

GameObject* BuildHelicopter(Scene& s) {
    GameObject* root = s.CreateGameObject("Helicopter");
    // The body is lifted to z = -1.2 and drawn in the top layer, so it passes over cars and gates.
    // It has no collider.
    Shape(root, ShapeKind::Box, {0.7f, 1.1f, 0.5f}, P::HELICOPTER, {0.0f, 0.0f, -1.2f}, ORDER_TOP);
    Shape(root, ShapeKind::Box, {0.16f, 0.9f, 0.16f}, P::HELICOPTER, {0.0f, -0.9f, -1.2f}, ORDER_TOP);
    Shape(root, ShapeKind::Box, {1.8f, 0.1f, 0.04f}, P::GLASS, {0.0f, 0.0f, -1.5f}, ORDER_TOP);
    return root;
}

// One ring road: the square round the grid, the road out, and the waypoints of both sides.
GameObject* BuildOutline(Scene& s, int background) {
    GameObject* root = s.CreateGameObject("OutlineRoad" + std::to_string(background));
    auto* road = root->AddComponent<OutlineRoad>();
    const float r = UnpuzzleTemplates::RingHalf(background);
    const float w = UnpuzzleTemplates::ROAD_HALF_WIDTH * 2.0f;
    const float far = UnpuzzleTemplates::EXIT_FAR;
    Strip(s, root, "Bottom", {-r, -r}, {r, -r}, w, P::ROAD, ORDER_ROAD);
    Strip(s, root, "Top", {-r, r}, {r, r}, w, P::ROAD, ORDER_ROAD);
    Strip(s, root, "Left", {-r, -r}, {-r, r}, w, P::ROAD, ORDER_ROAD);
    Strip(s, root, "Right", {r, -r}, {r, r}, w, P::ROAD, ORDER_ROAD);
    Strip(s, root, "Out", {0.0f, r}, {0.0f, far}, w, P::ROAD, ORDER_ROAD);
    // The line starts one road width above the ring's centre line, which keeps it off the
    // crossing.
    Strip(s, root, "OutLine", {0.0f, r + w}, {0.0f, far}, 0.05f, P::LINE, ORDER_MARK);

    // The distance from the middle to the centre of the outermost column. A side of 3 gives 1.5 -
    // 0.5 = 1 and then 2 steps, so points at 0, 0.5 and 1.
    const float reach =
        static_cast<float>(UnpuzzleTemplates::RING_SIDE[static_cast<size_t>(background)]) * 0.5f - 0.5f;
    // Half units suit odd and even grids alike: column centres fall on whole numbers for a width
    // of 3 and on halves for a width of 4.
    const int steps = static_cast<int>(std::lround(reach * 2.0f)); // half-unit steps from the middle
    int made = 0;
    // Points opposite the cells get a trigger; corners and the points of the way out do not. The
    // counter runs on across both sides, so names stay unique.
    const auto add = [&](std::vector<engine::Handle<OutlineWaypoint>>& side, float x, float y, bool catches) {
        GameObject* o = Child(s, root, "Waypoint_" + std::to_string(made++));
        o->transform()->SetLocalPosition({x, y, 0.0f});
        auto* waypoint = o->AddComponent<OutlineWaypoint>();
        if (catches) Trigger(o, OutlineWaypoint::TAG, glm::vec3(0.0f), {0.2f, 0.2f, 1.0f});
        side.emplace_back(waypoint);
    };
    // The order of each list is the way round the ring: from the bottom middle outwards, past the
    // corner, up the side, past the upper corner, back to the top middle and out. Adding points in
    // another order would break that path.
    for (const float sign : {-1.0f, 1.0f}) {
        auto& side = sign < 0.0f ? road->outlineWaypointsLeft : road->outlineWaypointsRight;
        // The middle column's points belong to the left side.
        const int first = sign < 0.0f ? 0 : 1;
        for (int k = first; k <= steps; ++k)
            add(side, sign * 0.5f * static_cast<float>(k), -r, true);
        add(side, sign * r, -r, false);
        for (int k = -steps; k <= steps; ++k)
            add(side, sign * r, 0.5f * static_cast<float>(k), true);
        add(side, sign * r, r, false);
        for (int k = steps; k >= first; --k)
            add(side, sign * 0.5f * static_cast<float>(k), r, true);
        // The right side leaves the middle to the left one, so it needs this point without a
        // trigger to reach the foot of the road out before turning.
        if (first == 1) add(side, 0.0f, r, false);
        add(side, 0.0f, r + 1.0f, false);
        add(side, 0.0f, far, false);
    }
    return root;
}

engine::ParticleSystem* Burst(GameObject* root, const Color& color, int count, float size, float speed) {
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.5f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::ParticleRange(0.3f, 0.6f);
    // The given speed and size are upper limits: a speed of 1.6 gives 0.8 to 1.6, and a size of
    // 0.4 gives 0.24 to 0.4.
    ps->main.startSpeed = engine::ParticleRange(speed * 0.5f, speed);
    ps->main.startSize = engine::ParticleRange(size * 0.6f, size);
    ps->main.startColor = color;
    // The burst keeps its pace when the game's time scale changes.
    ps->main.useUnscaledTime = true;
    // No steady emission; all particles come from the single burst at time 0.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, count}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.2f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = ORDER_TOP;
    return ps;
}

// Fixes the background number at compile time, so each outline has a builder that takes only the
// scene, like the other registered ones.
template <int Background> GameObject* BuildOutlineOf(Scene& s) {
    return BuildOutline(s, Background);
}

GameObject* Effect(Scene& s, const char* name, const Color& color, int count, float size, float speed) {
    GameObject* root = s.CreateGameObject(name);
    Burst(root, color, count, size, speed);
    return root;
}

} // namespace

void UnpuzzleTemplates::Register() {
    engine::Templates::Register(ROAD, BuildRoad);
    engine::Templates::Register(CAR, BuildCar);
    engine::Templates::Register(PARKING, BuildParking);
    engine::Templates::Register(ROTATOR, BuildRotator);
    engine::Templates::Register(HELICOPTER, BuildHelicopter);
    // The position in OUTLINE must match the background index from BackgroundOf, since
    // SetupEnvironment picks the ring by that index.
    engine::Templates::Register(OUTLINE[0], BuildOutlineOf<0>);
    engine::Templates::Register(OUTLINE[1], BuildOutlineOf<1>);
    engine::Templates::Register(OUTLINE[2], BuildOutlineOf<2>);
    engine::Templates::Register(HIT_PARTICLE, [](Scene& s) {
        return Effect(s, "CarHitParticle", Color(0.95f, 0.95f, 0.97f, 0.9f), 8, 0.25f, 1.2f);
    });
    engine::Templates::Register(OUT_PARTICLE, [](Scene& s) {
        return Effect(s, "CarOutParticle", Color(1.0f, 0.95f, 0.6f, 0.9f), 12, 0.4f, 1.6f);
    });
    engine::Templates::Register(PARKING_PARTICLE, [](Scene& s) {
        return Effect(s, "ParkingBlockParticle", Color(0.6f, 0.8f, 1.0f, 0.9f), 12, 0.35f, 1.4f);
    });
    engine::Templates::Register(REVEAL_PARTICLE, [](Scene& s) {
        return Effect(s, "CarRevealParticle", Color(1.0f, 1.0f, 1.0f, 0.9f), 10, 0.3f, 1.2f);
    });
}

bool UnpuzzleTemplates::IsRegistered() {
    // Two ids stand for the whole set, because Register adds them all in one run.
    return engine::Templates::Has(CAR) && engine::Templates::Has(OUTLINE[2]);
}

void UnpuzzleTemplates::BuildScenery(Scene& s, UnpuzzleLevel& level) {
    GameObject* holder = level.gameObject();
    for (int i = 0; i < UnpuzzleLevel::BACKGROUNDS; ++i) {
        GameObject* bg = Child(s, holder, "Background_" + std::to_string(i), i == 0);
        // These values repeat the first three scales of BackgroundOf. The plates hang under the
        // builder and do not get the level object's scale, so a change there has to be made here
        // as well.
        const float scale = i == 0 ? 1.0f : (i == 1 ? 0.8f : 0.65f);
        const float half = (RingHalf(i) + 0.6f) * scale;
        ShapeRenderer* plate = Shape(bg, ShapeKind::Quad, {half * 2.0f, half * 2.0f, 1.0f}, P::PLATE,
                                     {0.0f, 0.0f, 0.05f}, ORDER_GROUND, false);
        plate->sortingBias = -0.05f;
        level.m_Background[static_cast<size_t>(i)] = bg;
    }
    for (int k = 0; k < 2; ++k) {
        // Trees and fences are made at the origin; SetupEnvironment moves them when the config has
        // a row for the background.
        GameObject* tree = Child(s, holder, "Decor_" + std::to_string(k));
        Shape(tree, ShapeKind::Disc, {0.9f, 0.9f, 1.0f}, P::TREE, {0.0f, 0.0f, -0.3f}, ORDER_SOLID, false);
        Shape(tree, ShapeKind::Disc, {0.25f, 0.25f, 1.0f}, P::TRUNK, {0.0f, 0.0f, -0.31f}, ORDER_SOLID, false)
            ->sortingBias = 0.01f;
        level.m_Decors[static_cast<size_t>(k)] = tree;
        GameObject* fence = Child(s, holder, "FullBarrier_" + std::to_string(k));
        Shape(fence, ShapeKind::Box, {1.2f, 0.14f, 0.1f}, P::FENCE, {0.0f, 0.0f, -0.05f}, ORDER_SOLID);
        level.m_FullBarriers[static_cast<size_t>(k)] = fence;
        // The gates on the road out, hinged at its sides.
        const float side = k == 0 ? -1.0f : 1.0f;
        GameObject* gate = Child(s, holder, "Barrier_" + std::to_string(k));
        gate->transform()->SetLocalPosition({side * 0.36f, GATE_Y, -0.02f});
        // The box reaches from the hinge to the middle: the left gate starts at -0.36, is 0.36
        // long and ends at x = 0, where the right one meets it. Turning the gate object therefore
        // swings it about its outer end.
        Shape(gate, ShapeKind::Box, {0.36f, 0.1f, 0.08f}, P::GATE, {-side * 0.18f, 0.0f, -0.04f}, ORDER_TOP);
        level.barriers[static_cast<size_t>(k)] = gate;
    }
}

UnpuzzleGroup* UnpuzzleTemplates::BuildGroup(Scene& scene, GameObject& object) {
    // Templates are shared by id, so a second group finds them in place and does not register them
    // again.
    if (!IsRegistered()) Register();
    auto* group = object.AddComponent<UnpuzzleGroup>();
    auto* level = object.AddComponent<UnpuzzleLevel>();
    auto* cars = object.AddComponent<UnpuzzleCarsController>();
    level->m_EmptyRoad = ROAD;
    level->m_PrefabCar = CAR;
    level->m_PrefabParkingBlock = PARKING;
    level->m_PrefabRotator = ROTATOR;
    level->m_PrefabHelicopter = HELICOPTER;
    // OUTLINE may not be longer than BACKGROUNDS, the size of the array filled here.
    for (size_t i = 0; i < OUTLINE.size(); ++i)
        level->m_PrefabOutlineEmptyRoad[i] = OUTLINE[i];
    BuildScenery(scene, *level);
    cars->m_PrefabCarHitParticle = HIT_PARTICLE;
    cars->m_PrefabCarOutParticle = OUT_PARTICLE;
    cars->m_PrefabParkingBlockParticle = PARKING_PARTICLE;
    cars->m_PrefabCarRevealParticle = REVEAL_PARTICLE;
    group->unpuzzleLevel = level;
    group->carsController = cars;

    GameObject* cameraObject = scene.CreateGameObject("Main Camera", object.transform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, so the width follows from the screen's
    // aspect ratio.
    camera->SetOrthographicSize(VIEW_HALF_HEIGHT);
    camera->transform()->SetPosition({0.0f, VIEW_CENTER_Y, -CAMERA_DISTANCE});
    camera->SetBackgroundColor(P::BACKGROUND);
    // What lies on the UI layer is drawn by the UI (confetti, the win car).
    camera->SetCullingMask(camera->cullingMask() & ~(1 << engine::UI::UI_LAYER));
    group->mainCamera = camera;
    return group;
}

} // namespace Zarvo::Unpuzzle
