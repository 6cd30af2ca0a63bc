/*
 * Builds the drive-out board and the car-out effect in code and registers both builders under
 * their template paths. The level is put together from the inside out: ground discs, then ring
 * waypoints, then entrance roads with their queues, then the controller with the ring cars.
 * Entrances need the waypoint list to be filled already, and ring and queue cars come from the
 * same car builder. All placement derives from the ring radius and the distances below, so the
 * paths, the queue slots and the drawn roads agree with each other.
 */
#include "modes/drive_out/DriveOutTemplates.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "core/ui/CarEmote.h"
#include "core/ui/CarTrail.h"
#include "core/ui/CosmeticTemplates.h"
#include "core/util/TemplateParts.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarAnimation.h"
#include "modes/drive_out/CarMsg.h"
#include "modes/drive_out/CarSkin.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/EntranceAndExit.h"
#include "modes/drive_out/Waypoint.h"

namespace Zarvo::DriveOut {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Transform;

constexpr float PI = 3.14159265358979323846f;
// Half the width of both the ring road and the entrance roads. With RING_RADIUS 4 the ring runs
// from 3.2 to 4.8.
constexpr float ROAD_HALF_WIDTH = 0.8f;
// Distance of each lane's middle from the road's middle; queue and exit lane are thus 0.72 apart.
constexpr float LANE_OFFSET = 0.36f;
// How much of an entrance road's sideways lean it keeps: roads run mostly up and down the screen.
constexpr float ROAD_LEAN = 0.25f;
// Distances from here to OUT_AT are measured outwards along the road from its start at the ring.
constexpr float TURN_AT = 0.5f;
constexpr float FIRST_SLOT_AT = 1.5f;
// Must exceed a car's length of about 1.4, or waiting cars would overlap. The four slots lie at
// 1.5, 2.7, 3.9 and 5.1.
constexpr float SLOT_SPACING = 1.2f;
// EntranceAndExit uses the first three exit points for its path off the board.
constexpr float OUT_AT[3] = {7.0f, 14.0f, 21.0f};
// The road starts 1 unit back under the ring, so it ends at 23, still beyond the last exit point
// at 21.
constexpr float ROAD_LENGTH = 24.0f;

constexpr Color GRASS = Color::FromBytes(120, 182, 106);
constexpr Color ROAD = Color::FromBytes(64, 68, 76);
constexpr Color CURB = Color::FromBytes(208, 204, 194);
constexpr Color ISLAND = Color::FromBytes(96, 160, 86);
constexpr Color LANE_LINE = Color::FromBytes(235, 235, 235);
constexpr Color ROOF = Color::FromBytes(92, 104, 122);
constexpr Color GLASS = Color::FromBytes(40, 52, 70);
constexpr Color BUBBLE = Color::White();

// Painter's layers: ground, marks on it, cars, then bubbles over everything.
constexpr int ORDER_GROUND = 0;
constexpr int ORDER_MARK = 1;
constexpr int ORDER_SOLID = 2;
constexpr int ORDER_TOP = 3;

// Flat shapes face -z; turned this way they lie on the board facing the camera above.
glm::quat Flat() {
    return Transform::Euler({90.0f, 0.0f, 0.0f});
}

using TemplateParts::Child;
using TemplateParts::Shape;

// A flat strip on the board from `from` along `dir` (unit, in x-z).
ShapeRenderer* Strip(Scene& s, GameObject* parent, const char* name, const glm::vec3& from,
                     const glm::vec3& dir, float length, float width, const Color& color, int order) {
    GameObject* o = Child(s, parent, name);
    // The quad is centred on its object, so the strip is placed half its length along the way to
    // make it begin at `from`.
    o->transform()->SetLocalPosition(from + dir * (length * 0.5f));
    // Flat applies first and turns the quad's height onto local z; the look rotation then swings
    // that z along `dir`. This is why the length goes into the quad's y size below.
    o->transform()->SetLocalRotation(Transform::LookRotation(dir, glm::vec3(0, 1, 0)) * Flat());
    return Shape(o, ShapeKind::Quad, {width, length, 1.0f}, color, glm::vec3(0.0f), order, false);
}

// A small puff at the nose of a car that is bumped into; it plays only when asked.
engine::ParticleSystem* AddHitPuff(Scene& s, GameObject* root) {
    GameObject* o = Child(s, root, "HitParticle");
    o->transform()->SetLocalPosition({0.0f, 0.5f, -0.6f});
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.3f;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::ParticleRange(0.2f, 0.4f);
    ps->main.startSpeed = engine::ParticleRange(0.6f, 1.2f);
    ps->main.startSize = engine::ParticleRange(0.15f, 0.3f);
    ps->main.startColor = Color(0.95f, 0.95f, 0.97f, 0.9f);
    // No steady stream: the whole puff is the single burst of 6 particles at time 0.
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 6}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.15f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = ORDER_TOP;
    return ps;
}

// Builds one complete car under `parent` and links its parts to each other. `facing` must be a
// non-zero direction in the board's plane, since the look rotation takes +y as up. Callers set
// curPosId and decide whether the car starts switched on.
Car* BuildCar(Scene& s, GameObject* parent, const std::string& name, const glm::vec3& at,
              const glm::vec3& facing) {
    GameObject* root = Child(s, parent, name);
    root->transform()->SetLocalPosition(at);
    root->transform()->SetLocalRotation(Transform::LookRotation(facing, glm::vec3(0, 1, 0)));
    auto* car = root->AddComponent<Car>();
    auto* animation = root->AddComponent<CarAnimation>();
    auto* skin = root->AddComponent<CarSkin>();
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->SetCenter({0.0f, 0.3f, 0.0f});
    // Slightly larger than the drawn body: 0.1 wider on either side and from 0.1 below the board
    // up to 0.7.
    collider->SetSize({1.0f, 0.8f, 1.4f});

    GameObject* helper = Child(s, root, "AnimationHelper");
    helper->transform()->SetLocalPosition({0.0f, 0.0f, -0.45f});
    GameObject* model = Child(s, root, "Model");
    // The three boxes stack up: the body reaches 0.34, the glass 0.5, and the roof begins just
    // beneath that at 0.495 so no gap shows. Only the body's renderer is handed to the skin.
    skin->m_MeshRenderer =
        Shape(model, ShapeKind::Box, {0.8f, 0.34f, 1.36f}, Color::White(), {0.0f, 0.17f, 0.0f}, ORDER_SOLID);
    Shape(model, ShapeKind::Box, {0.64f, 0.16f, 0.66f}, GLASS, {0.0f, 0.42f, -0.08f}, ORDER_SOLID);
    Shape(model, ShapeKind::Box, {0.56f, 0.05f, 0.34f}, ROOF, {0.0f, 0.52f, -0.14f}, ORDER_SOLID);
    animation->m_Model = model;
    animation->m_AnimationHelper = helper;
    animation->m_CarHitParticle = AddHitPuff(s, root);

    GameObject* bubble = Child(s, root, "Msg", false);
    bubble->transform()->SetLocalPosition({0.0f, 1.2f, 0.0f});
    auto* msg = bubble->AddComponent<CarMsg>();
    // The white backing disc is wider than the icon disc, which leaves a rim of about 0.125 around
    // it.
    Shape(bubble, ShapeKind::Disc, {0.95f, 0.95f, 1.0f}, BUBBLE, {0.0f, 0.0f, 0.01f}, ORDER_TOP, false);
    msg->spriteRenderer =
        Shape(bubble, ShapeKind::Disc, {0.7f, 0.7f, 1.0f}, Color::White(), glm::vec3(0.0f), ORDER_TOP, false);
    // Both discs share the top layer, so the bias settles that the icon is drawn over its backing.
    msg->spriteRenderer->sortingBias = 0.01f;

    // The trail lies on the ring behind the car, its face up to the camera; the faces float over it.
    auto* trail = root->AddComponent<Zarvo::CarTrail>();
    GameObject* trailHolder = Child(s, root, "TrailHolder");
    trailHolder->transform()->SetLocalPosition({0.0f, 0.02f, -0.7f});
    trailHolder->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    trail->TrailHolder = trailHolder->transform();
    root->AddComponent<Zarvo::CarEmote>();

    car->m_CarAnimation = animation;
    car->m_CarSkin = skin;
    car->m_CarMsg = msg;
    car->carTrail = trail;
    return car;
}

// Builds the entrance at ring waypoint `index` with its road, lanes, path points and waiting cars.
// The waypoint must already be in the level's list, which is indexed without a check. For index 1
// (30 degrees) the radial direction (0.87, 0, 0.5) becomes a road direction of about (0.40, 0,
// 0.92), noticeably steeper.
void BuildEntrance(Scene& s, GameObject* root, DriveOutLevel& level, int index) {
    const float angle = 2.0f * PI * static_cast<float>(index) / 12.0f;
    const glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
    const glm::vec3 tangent(-std::sin(angle), 0.0f, std::cos(angle));
    const glm::vec3 dir = glm::normalize(glm::vec3(radial.x * ROAD_LEAN, 0.0f, radial.z));
    // Perpendicular to the road within the board's plane; the sign is settled by comparing it with
    // the ring's direction of travel. For index 1 the dot product is about -0.80, so it is
    // flipped.
    glm::vec3 side(dir.z, 0.0f, -dir.x);
    // The exit lane lies ahead in the ring's direction, the queue lane behind.
    if (glm::dot(side, tangent) < 0.0f) side = -side;
    // Lies at radius 4.7, which is 0.1 inside the ring's outer edge, so that road and ring
    // overlap.
    const glm::vec3 start = radial * (DriveOutTemplates::RING_RADIUS + ROAD_HALF_WIDTH - 0.1f);
    const glm::vec3 inLane = start - side * LANE_OFFSET;
    const glm::vec3 outLane = start + side * LANE_OFFSET;

    // Starts switched off; DriveOutLevel opens just the entrances that its lane pattern joins.
    GameObject* object = Child(s, root, "EntranceAndExit_" + std::to_string(index), false);
    auto* entrance = object->AddComponent<EntranceAndExit>();
    entrance->linkWaypoint = level.circleWaypoints[static_cast<size_t>(index)];

    ShapeRenderer* road = Strip(s, object, "Road", start - dir * 1.0f, dir, ROAD_LENGTH,
                                ROAD_HALF_WIDTH * 2.0f, ROAD, ORDER_GROUND);
    // Within the ground layer the biases order the shapes: curb at -0.02, this road at -0.01, then
    // the ring. The road therefore covers the curb where it joins, and its inner end disappears
    // under the ring.
    road->sortingBias = -0.01f;
    entrance->roadDisplay = road->gameObject();
    Strip(s, object, "LaneLine", start + dir * 0.2f, dir, ROAD_LENGTH, 0.06f, LANE_LINE, ORDER_MARK);
    // White is a placeholder here: with a configuration loaded, SetExitRoadColor replaces it by
    // the colour of the exit.
    entrance->exitRoadSpriteRenderer = Strip(s, object, "ExitRoad", outLane + dir * 0.1f, dir, ROAD_LENGTH,
                                             0.5f, Color::White(), ORDER_MARK);

    GameObject* turnIn = Child(s, object, "TurnPointEntrance");
    turnIn->transform()->SetLocalPosition(inLane + dir * TURN_AT);
    entrance->turnPointEntrance = turnIn;
    GameObject* turnOut = Child(s, object, "TurnPointExit");
    turnOut->transform()->SetLocalPosition(outLane + dir * TURN_AT);
    entrance->turnPointExit = turnOut;

    // Slot 0 is nearest the ring. MoveCarInLine indexes this list with a car's curPosId, so the
    // slots must run outwards in order.
    for (int k = 0; k < DriveOutTemplates::QUEUE_SLOTS; ++k)
        entrance->waypointMoveInPos.push_back(inLane +
                                              dir * (FIRST_SLOT_AT + SLOT_SPACING * static_cast<float>(k)));
    for (const float at : OUT_AT)
        entrance->waypointMoveOutPos.push_back(outLane + dir * at);
    // One car per slot, nose towards the ring. All start switched off, and SetupCar turns on as
    // many as the level wants. QUEUE_SLOTS has to keep up with
    // DriveOutLevel::MAX_ADDITIONAL_CAR_PER_LANE, both 4, because SetupCar stops at the end of the
    // queue and would drop the surplus.
    for (int k = 0; k < DriveOutTemplates::QUEUE_SLOTS; ++k) {
        Car* car = BuildCar(s, object, "CarWait_" + std::to_string(k),
                            entrance->waypointMoveInPos[static_cast<size_t>(k)], -dir);
        car->curPosId = k;
        car->gameObject()->SetActive(false);
        entrance->carsWaitLine.emplace_back(car);
    }
    // The list order matters: it decides which entrances receive the leftover cars and which seed
    // each queue gets.
    level.entranceAndExits.emplace_back(entrance);
}

// Builds the whole level under one root. The waypoints must exist before the entrances, which link
// to them by index.
GameObject* BuildLevel(Scene& s) {
    GameObject* root = s.CreateGameObject("Level");
    auto* level = root->AddComponent<DriveOut::DriveOutLevel>();

    GameObject* ground = Child(s, root, "Ground");
    const float outer = DriveOutTemplates::RING_RADIUS + ROAD_HALF_WIDTH;
    const float inner = DriveOutTemplates::RING_RADIUS - ROAD_HALF_WIDTH;
    // The curb is a disc 0.15 wider in radius than the ring, so only its rim remains visible.
    ShapeRenderer* curb = Shape(ground, ShapeKind::Disc, {outer * 2.0f + 0.3f, outer * 2.0f + 0.3f, 1.0f},
                                CURB, glm::vec3(0.0f), ORDER_GROUND, false);
    curb->localRotation = Flat();
    curb->sortingBias = -0.02f;
    ShapeRenderer* ring = Shape(ground, ShapeKind::Disc, {outer * 2.0f, outer * 2.0f, 1.0f}, ROAD,
                                glm::vec3(0.0f), ORDER_GROUND, false);
    ring->localRotation = Flat();
    ring->segments = 48;
    curb->segments = 48;
    // The road is a full disc; the island covers its middle from the mark layer, one above, and
    // leaves the band from 3.2 to 4.8 as the ring.
    ShapeRenderer* island = Shape(ground, ShapeKind::Disc, {inner * 2.0f, inner * 2.0f, 1.0f}, ISLAND,
                                  glm::vec3(0.0f), ORDER_MARK, false);
    island->localRotation = Flat();
    island->segments = 48;

    GameObject* waypoints = Child(s, root, "Waypoints");
    for (int i = 0; i < 12; ++i) {
        GameObject* o = Child(s, waypoints, "Waypoint_" + std::to_string(i));
        o->transform()->SetLocalPosition(DriveOutTemplates::RingPoint(i));
        auto* w = o->AddComponent<Waypoint>();
        // The index must equal the position in circleWaypoints, since BuildEntrance looks
        // waypoints up by it and DriveOutLevel compares it with the configuration's lane indices.
        w->index = i;
        level->circleWaypoints.emplace_back(w);
    }

    GameObject* entrances = Child(s, root, "Entrances");
    for (const int index : DriveOutTemplates::ENTRANCE_WAYPOINTS)
        BuildEntrance(s, entrances, *level, index);

    GameObject* controllerObject = Child(s, root, "CarsController");
    auto* controller = controllerObject->AddComponent<CarsController>();
    GameObject* holder = Child(s, controllerObject, "Cars");
    controller->carHolder = holder;
    controller->disabledCarHolder = Child(s, controllerObject, "DisabledCars");
    // Twelve cars, one at each waypoint. Each faces along the tangent towards the next higher
    // index: car 0 stands at (4, 0, 0) and looks along +z.
    for (int i = 0; i < 12; ++i) {
        const float angle = 2.0f * PI * static_cast<float>(i) / 12.0f;
        Car* car = BuildCar(s, holder, "Car_" + std::to_string(i), DriveOutTemplates::RingPoint(i),
                            glm::vec3(-std::sin(angle), 0.0f, std::cos(angle)));
        car->curPosId = i;
        // Cars switched off here still go into the controller's list, so list position and
        // waypoint index stay the same for all twelve.
        if (!DriveOutTemplates::RING_CAR_ON[static_cast<size_t>(i)]) car->gameObject()->SetActive(false);
        controller->cars.emplace_back(car);
    }
    level->carsController = controller;
    controller->level = level;
    return root;
}

// A single burst of 12 particles living at most 0.7 s, so they have faded before DriveOutGroup
// removes the effect after EFFECT_TIME, 1 s. It runs on unscaled time and so keeps playing when
// game time is slowed or stopped.
GameObject* BuildCarOutEffect(Scene& s) {
    GameObject* root = s.CreateGameObject("CarOutEffect");
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.6f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::ParticleRange(0.35f, 0.7f);
    ps->main.startSpeed = engine::ParticleRange(0.8f, 1.6f);
    ps->main.startSize = engine::ParticleRange(0.25f, 0.45f);
    ps->main.startColor = Color(1.0f, 0.95f, 0.6f, 0.9f);
    ps->main.useUnscaledTime = true;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 12}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.3f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = ORDER_TOP;
    return root;
}

} // namespace

// Twelve equal steps of 30 degrees: index 0 gives (4, 0, 0), index 1 about (3.46, 0, 2) and index
// 3 (0, 0, 4).
glm::vec3 DriveOutTemplates::RingPoint(int index) {
    const float angle = 2.0f * PI * static_cast<float>(index) / 12.0f;
    return {std::cos(angle) * RING_RADIUS, 0.0f, std::sin(angle) * RING_RADIUS};
}

void DriveOutTemplates::Register() {
    // The cosmetic templates are registered here only if nobody has done so yet.
    if (!CosmeticTemplates::IsRegistered()) CosmeticTemplates::Register();
    engine::Templates::Register(LEVEL, BuildLevel);
    engine::Templates::Register(CAR_OUT_EFFECT, BuildCarOutEffect);
}

// Answers for the two templates of this mode only, not for the cosmetic ones that Register also
// brings in.
bool DriveOutTemplates::IsRegistered() {
    return engine::Templates::Has(LEVEL) && engine::Templates::Has(CAR_OUT_EFFECT);
}

} // namespace Zarvo::DriveOut
