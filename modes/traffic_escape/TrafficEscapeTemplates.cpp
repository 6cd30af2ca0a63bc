/*
 * Builds the board's ground tiles, vehicles, barriers, houses, walkers, lights and helicopter out
 * of simple shapes, colliders and particle systems, with no model assets loaded here. Register
 * hands a builder per path to the engine's template registry, and IsRegistered tells whether the
 * set is still there. Tiles start as bare ground; the Add functions then hang lines, crosswalks,
 * curbs and corners on them as a RoadCell asks. One cell is one unit, height runs towards negative
 * z, and a vehicle has its front cell at the origin with its body reaching along negative y.
 * Recolouring depends on build order: the model is child 0 of its root, and its first two shapes
 * are body and roof.
 */
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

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
#include "modes/traffic_escape/Barrier.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarCollider.h"
#include "modes/traffic_escape/CarInfo.h"
#include "modes/traffic_escape/CarMesh.h"
#include "modes/traffic_escape/CarModelTemplates.h"
#include "modes/traffic_escape/CarSkin.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/Helicopter.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/Pedestrian.h"
#include "modes/traffic_escape/PedestrianAnimation.h"
#include "modes/traffic_escape/PedestrianInfo.h"
#include "modes/traffic_escape/PedestrianMovement.h"
#include "modes/traffic_escape/RoadCorner.h"
#include "modes/traffic_escape/RoadNetwork.h"
#include "modes/traffic_escape/RoadTile.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"
#include "modes/traffic_escape/TrafficLight.h"
#include "modes/traffic_escape/TrafficLightInfo.h"

namespace Zarvo::TrafficEscape {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeRenderer;
using P = BoardPalette;
using T = TrafficEscapeTemplates;

// Round shapes stand along local y; turned a quarter about x they stand towards the camera.
const glm::quat STANDING = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));

// Positive angles take +x towards +y, so local +y goes to -x at 90 degrees and to +x at -90. The
// arrows and barrier bars below count on that sense.
glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

using TemplateParts::Child;
using TemplateParts::Shape;

// A flat mark lying on the road, a hair nearer the camera than the asphalt.
ShapeRenderer* Mark(GameObject* o, const glm::vec3& size, const Color& color, const glm::vec3& offset) {
    return Shape(o, ShapeKind::Quad, size, color, offset, T::ORDER_MARK, false);
}

// A round piece of diameter d and height h standing on the board with its base at baseZ (negative is up).
ShapeRenderer* Round(GameObject* o, float d, float h, float baseZ, const Color& color, const glm::vec2& at,
                     int order = T::ORDER_SOLID) {
    // Height goes into the y size because the cylinder stands along its own y until STANDING turns
    // it. Up is negative z, so the centre lies half a height below baseZ in value: a post with h
    // 0.5 and baseZ 0 is centred at -0.25 and its top is at -0.5.
    ShapeRenderer* r = Shape(o, ShapeKind::Cylinder, {d, h, d}, color, {at.x, at.y, baseZ - h * 0.5f}, order);
    r->localRotation = STANDING;
    return r;
}

// A box of footprint (w, l) and height h standing with its base at baseZ.
ShapeRenderer* Block(GameObject* o, float w, float l, float h, float baseZ, const Color& color,
                     const glm::vec2& at, int order = T::ORDER_SOLID) {
    // Not turned like Round, so height is the z size here. The top ends at baseZ - h, which is the
    // baseZ to pass for a piece stacked on it: the house roof with h 0.16 on -0.55 ends at -0.71,
    // where its fire begins.
    return Shape(o, ShapeKind::Box, {w, l, h}, color, {at.x, at.y, baseZ - h * 0.5f}, order);
}

constexpr float LINE_WIDTH = 0.06f;
// Half a line's width in from the cell edge: 0.5 - 0.03 = 0.47, so the line covers 0.44 to 0.5 and
// never spills into the neighbouring cell.
constexpr float LINE_INSET = 0.5f - LINE_WIDTH * 0.5f;
constexpr float MARK_Z = -0.002f;
constexpr float CURB_WIDTH = 0.16f;
constexpr float CURB_HEIGHT = 0.15f;
// The same inset for curbs: 0.5 - 0.08 = 0.42, so a curb covers 0.34 to 0.5.
constexpr float CURB_AT = 0.5f - CURB_WIDTH * 0.5f;

// Right, left, up, down: the unit steps of the road network's piece arrays.
constexpr glm::vec2 SIDES[4] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
// Names with their lengths: a board names hundreds of pieces from these.
constexpr std::string_view LINE_NAMES[4] = {"lineRight", "lineLeft", "lineUp", "lineDown"};
// Indexed by side like SIDES, LINE_NAMES, LineOf and BorderOf. Reordering one of them alone would
// put a piece on one edge and store it in the handle of another.
constexpr std::string_view BORDER_NAMES[4] = {"borderRight", "borderLeft", "borderUp", "borderDown"};
// Corner pieces for (1, 1), (1, -1), (-1, -1), (-1, 1).
constexpr glm::vec2 QUARTERS[4] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}};
// Shares its index with QUARTERS and QuarterOf, so the three orders must change together.
constexpr std::string_view QUARTER_NAMES[4] = {"firstQuarter", "secondQuarter", "thirdQuarter",
                                               "fourthQuarter"};

// Holds just the asphalt. Lines, dashes, crosswalk and curbs differ from cell to cell and are
// added afterwards through the tile's RoadTile.
GameObject* BuildRoadTile(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("RoadTile", parent);
    root->AddComponent<RoadTile>();
    Shape(root, ShapeKind::Quad, {1.0f, 1.0f, 1.0f}, P::ROAD, {0.0f, 0.0f, 0.0f}, T::ORDER_GROUND, false);
    return root;
}

// Carries a RoadTile as well, so the Add functions accept a pavement cell just as they do a road
// cell.
GameObject* BuildEmptyTile(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("EmptyTile", parent);
    root->AddComponent<RoadTile>();
    Shape(root, ShapeKind::Quad, {1.0f, 1.0f, 1.0f}, P::PAVEMENT, {0.0f, 0.0f, 0.0f}, T::ORDER_GROUND, false);
    return root;
}

// Returns the tile's own handle by reference, so a caller can both test whether the line exists
// and store the new one. The local array holds pointers to tile members, so the reference outlives
// the call. The side is not checked and must be 0 to 3.
engine::Handle<GameObject>& LineOf(RoadTile& tile, int side) {
    engine::Handle<GameObject>* lines[4] = {&tile.lineRight, &tile.lineLeft, &tile.lineUp, &tile.lineDown};
    return *lines[side];
}

engine::Handle<GameObject>& BorderOf(RoadTile& tile, int side) {
    engine::Handle<GameObject>* borders[4] = {&tile.borderRight, &tile.borderLeft, &tile.borderUp,
                                              &tile.borderDown};
    return *borders[side];
}

// Same scheme as LineOf, with handles to the corner component instead of the game object; quarter
// must be 0 to 3.
engine::Handle<RoadCorner>& QuarterOf(RoadTile& tile, int quarter) {
    engine::Handle<RoadCorner>* quarters[4] = {&tile.firstQuarter, &tile.secondQuarter, &tile.thirdQuarter,
                                               &tile.fourthQuarter};
    return *quarters[quarter];
}

// The hint ring over a board object centred at local (0, y) whose top is at topZ.
void AddHintRing(Scene& s, GameObject* root, Car* car, float centreY, float topZ) {
    GameObject* hint = Child(s, root, "Hint", false);
    Shape(hint, ShapeKind::Disc, {1.1f, 1.1f, 1.0f}, P::HINT.WithAlpha(0.6f), {0.0f, centreY, topZ - 0.05f},
          T::ORDER_TOP, false);
    car->hint = hint;
}

// The five move arrows lying on the roof at local (0, y), the hint ring and the helicopter marker.
void AddVehicleMarks(Scene& s, GameObject* root, CarInfo* info, Car* car, float centreY, float topZ) {
    // Position and scale sit on the arrow's own object, and the shape is drawn 1.4 wide inside it,
    // so at scale 0.4 an arrow measures 0.56 of a cell. SetArrowLook later replaces that scale and
    // looks for the renderer on this same object, so the shape must not move to a child.
    const auto arrow = [&](const char* name, float degrees, float side) {
        GameObject* o = Child(s, root, name, false);
        o->transform()->SetLocalPosition({side, centreY, topZ - 0.02f});
        o->transform()->SetLocalScale(glm::vec3(0.4f));
        ShapeRenderer* r =
            Shape(o, ShapeKind::Arrow, {1.4f, 1.4f, 1.0f}, P::ARROW, {0.0f, 0.0f, 0.0f}, T::ORDER_TOP, false);
        r->localRotation = AboutZ(degrees);
        return engine::Handle<GameObject>(o);
    };
    // The two half-turned arrows point the same way and would cover each other, so they are moved
    // 0.12 to either side of the centre line.
    info->directionS = arrow("directionS", 0.0f, 0.0f);
    info->directionL = arrow("directionL", 90.0f, 0.0f);
    info->directionR = arrow("directionR", -90.0f, 0.0f);
    info->directionUL = arrow("directionUL", 180.0f, -0.12f);
    info->directionUR = arrow("directionUR", 180.0f, 0.12f);

    // Arrows, ring and marker share one draw order and differ in height instead. For a car with
    // its top at -0.62 they lie at -0.64, -0.67 and -0.68, so no two kinds share a plane.
    AddHintRing(s, root, car, centreY, topZ);
    GameObject* helper = Child(s, root, "Helper", false);
    Shape(helper, ShapeKind::Disc, {0.5f, 0.5f, 1.0f}, P::HELICOPTER.WithAlpha(0.8f),
          {0.0f, centreY, topZ - 0.06f}, T::ORDER_TOP, false);
    car->helper = helper;
}

// Root with Car and CarInfo, and its model as child 0.
GameObject* VehicleRoot(Scene& s, engine::Transform* parent, const char* name, Car*& car, CarInfo*& info,
                        GameObject*& model) {
    // The model has to be the first child added to the root, because SetVehicleColor and
    // GetVehicleColor fetch it with GetChild(0). Callers add trail holder, arrows and marks after
    // this returns.
    GameObject* root = s.CreateGameObject(name, parent);
    car = root->AddComponent<Car>();
    info = root->AddComponent<CarInfo>();
    car->carInfo = info;
    model = Child(s, root, "Model");
    return root;
}

// What a vehicle that drives off wears: its skin (the body coloured by the board), the trail behind its
// tail (tailY along its length, on the road under it) and its faces.
CarSkin* AddCosmetics(Scene& s, GameObject* root, float tailY) {
    // The skin is returned so that BuildCar and BuildTruck can give it a holder and a model. The
    // bulldozer and fire truck builders ignore it and keep the blocks they made themselves.
    auto* skin = root->AddComponent<CarSkin>();
    auto* trail = root->AddComponent<CarTrail>();
    GameObject* holder = Child(s, root, "TrailHolder");
    holder->transform()->SetLocalPosition({0.0f, tailY, -0.01f});
    trail->TrailHolder = holder->transform();
    root->AddComponent<CarEmote>();
    return skin;
}

// The body runs from 0.4 ahead of the front cell's centre to 1.4 behind it, which gives the trail
// its -1.4 and puts the marks at the middle, (0.4 - 1.4) / 2 = -0.5.
GameObject* BuildCar(Scene& s, engine::Transform* parent) {
    Car* car;
    CarInfo* info;
    GameObject* model;
    GameObject* root = VehicleRoot(s, parent, "Car", car, info, model);
    // The model holder: a car wears the model of its skin, the classic one until a skin is set.
    CarSkin* skin = AddCosmetics(s, root, -1.4f);
    skin->m_PrefabHolder = model->transform();
    skin->SetModel(CarModelTemplates::DEFAULT_MODEL);
    AddVehicleMarks(s, root, info, car, -0.5f, -0.62f);
    return root;
}

GameObject* BuildTruck(Scene& s, engine::Transform* parent) {
    Car* car;
    CarInfo* info;
    GameObject* model;
    GameObject* root = VehicleRoot(s, parent, "Truck", car, info, model);
    // A truck wears the car skin too, drawn out along its three cells: the holder stretches a car model
    // from its nose (0.4 ahead of the front cell's centre) over 2.8 instead of 1.8.
    constexpr float NOSE = 0.4f;
    // Scaling about the origin would push the nose forward, so the holder is shifted back to make
    // up for it: 0.4 * (1 - 1.556) = -0.222. The nose then lands at -0.222 + 1.556 * 0.4 = 0.4
    // again, and the tail, at -1.4 unscaled, lands at -2.4, where the trail is placed.
    constexpr float STRETCH = 2.8f / 1.8f;
    model->transform()->SetLocalPosition({0.0f, NOSE * (1.0f - STRETCH), 0.0f});
    model->transform()->SetLocalScale({1.0f, STRETCH, 1.0f});
    CarSkin* skin = AddCosmetics(s, root, -2.4f);
    skin->m_PrefabHolder = model->transform();
    skin->SetModel(CarModelTemplates::DEFAULT_MODEL);
    AddVehicleMarks(s, root, info, car, -1.45f, -0.62f);
    return root;
}

// Block order matters: SetVehicleColor paints the first block as the body and the second, the cab,
// in a lighter tint, while blade and tracks keep their colours. The cab ends at -0.38 - 0.34 =
// -0.72, the top height given to the marks.
GameObject* BuildBulldozer(Scene& s, engine::Transform* parent) {
    Car* car;
    CarInfo* info;
    GameObject* model;
    GameObject* root = VehicleRoot(s, parent, "Bulldozer", car, info, model);
    Block(model, 0.74f, 1.4f, 0.38f, 0.0f, P::BULLDOZER, {0.0f, -0.65f});
    Block(model, 0.56f, 0.6f, 0.34f, -0.38f, P::Lighter(P::BULLDOZER, 0.3f), {0.0f, -0.8f});
    Block(model, 0.96f, 0.16f, 0.3f, 0.0f, P::BLADE, {0.0f, 0.32f});
    Block(model, 0.16f, 1.5f, 0.22f, 0.0f, P::TYRE, {-0.42f, -0.65f});
    Block(model, 0.16f, 1.5f, 0.22f, 0.0f, P::TYRE, {0.42f, -0.65f});
    AddCosmetics(s, root, -1.3f);
    AddVehicleMarks(s, root, info, car, -0.8f, -0.72f);
    return root;
}

// An obstacle is a Car too, but gets no skin, trail, arrows or helicopter marker, so those handles
// stay unset and code that uses them must test them first. The four pieces are stacked, each base
// being the top of the one before: 0, -0.06, -0.3, -0.4, ending at the -0.56 used for the ring.
// Changing one height means moving the pieces above it.
GameObject* BuildObstacle(Scene& s, engine::Transform* parent) {
    Car* car;
    CarInfo* info;
    GameObject* model;
    GameObject* root = VehicleRoot(s, parent, "Obstacle", car, info, model);
    Block(model, 0.7f, 0.7f, 0.06f, 0.0f, P::Darker(P::CONE, 0.25f), {0.0f, 0.0f});
    Round(model, 0.5f, 0.24f, -0.06f, P::CONE, {0.0f, 0.0f});
    Round(model, 0.38f, 0.1f, -0.3f, P::CONE_BAND, {0.0f, 0.0f});
    Round(model, 0.26f, 0.16f, -0.4f, P::CONE, {0.0f, 0.0f});
    // The hint points at an obstacle when only a bulldozer or the helicopter can clear the way.
    AddHintRing(s, root, car, 0.0f, -0.56f);
    return root;
}

// Does by hand what VehicleRoot does, because the component must be a FireTruck, which also serves
// as the Car that the marks and CarInfo work with. The model is still added first, to stay child
// 0.
GameObject* BuildFireTruck(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("FireTruck", parent);
    FireTruck* truck = root->AddComponent<FireTruck>();
    Car* car = truck;
    CarInfo* info = root->AddComponent<CarInfo>();
    car->carInfo = info;
    GameObject* model = Child(s, root, "Model");
    Block(model, 0.84f, 2.8f, 0.5f, 0.0f, P::FIRE_TRUCK, {0.0f, -1.0f});
    Block(model, 0.66f, 0.2f, 0.12f, -0.5f, P::GLASS, {0.0f, 0.2f});
    Block(model, 0.5f, 0.12f, 0.1f, -0.5f, P::SIREN, {0.0f, 0.0f});
    Block(model, 0.08f, 1.9f, 0.06f, -0.5f, P::LADDER, {-0.2f, -1.25f});
    Block(model, 0.08f, 1.9f, 0.06f, -0.5f, P::LADDER, {0.2f, -1.25f});
    // Rungs 0.4 apart between rails that run from y -0.3 to -2.2. At 0.36 wide a rung reaches x
    // 0.18 and sinks 0.02 into the rail, whose inner face is at 0.16, so no gap shows.
    for (float y : {-0.5f, -0.9f, -1.3f, -1.7f, -2.1f})
        Block(model, 0.36f, 0.06f, 0.05f, -0.5f, P::LADDER, {0.0f, y});
    AddCosmetics(s, root, -2.4f);
    AddVehicleMarks(s, root, info, car, -1.0f, -0.62f);
    // The spray from the ladder's top towards the house, along the object's up axis once turned.
    GameObject* water = Child(s, root, "WaterParticle", false);
    water->transform()->SetLocalPosition({0.0f, -0.6f, -0.7f});
    auto* ps = water->AddComponent<engine::ParticleSystem>();
    // Stays still until it is played, then loops until stopped. At 60 particles a second living
    // 0.35 to 0.5 s, about 21 to 30 are in the air at once. Unscaled time keeps the spray running
    // when game time is slowed or paused.
    ps->main.playOnAwake = false;
    ps->main.duration = 1.0f;
    ps->main.loop = true;
    ps->main.startLifetime = engine::ParticleRange(0.35f, 0.5f);
    ps->main.startSpeed = engine::ParticleRange(2.4f, 3.2f);
    ps->main.startSize = engine::ParticleRange(0.14f, 0.26f);
    ps->main.startColor = P::WATER;
    ps->main.useUnscaledTime = true;
    ps->emission.rateOverTime = 60.0f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 12.0f;
    ps->shape.radius = 0.05f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = T::ORDER_TOP;
    truck->waterParticle = ps;
    return root;
}

// The bars' length at scale 1: two of them span a three-cell gate.
constexpr float BAR_LENGTH = 1.5f;
constexpr float BAR_COLLIDER_CELLS = 1.1f;

GameObject* BuildBarrier(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("Barrier", parent);
    auto* barrier = root->AddComponent<Barrier>();
    barrier->matLightGreen = P::LIGHT_GREEN;
    barrier->matLightRed = P::LIGHT_RED;
    barrier->colorOpen = P::LIGHT_GREEN.WithAlpha(0.45f);
    barrier->colorClose = P::LIGHT_RED.WithAlpha(0.45f);
    // A bar hinges on its pillar and reaches along its +y; the second is turned to face the first.
    const auto bar = [&](const char* name, float degrees) {
        GameObject* o = Child(s, root, name);
        o->transform()->SetLocalRotation(AboutZ(degrees));
        GameObject* model = Child(s, o, "Model");
        // Moves the bar half its length forward, so it runs from y 0 to 1.5 of the hinge object.
        // Turning or stretching that outer object then leaves the pillar end where it is; with the
        // bar centred on the hinge, both ends would move.
        model->transform()->SetLocalPosition({0.0f, BAR_LENGTH * 0.5f, 0.0f});
        Block(model, 0.12f, BAR_LENGTH, 0.1f, -0.36f, P::BARRIER_BAR, {0.0f, 0.0f});
        // The stripes are 0.01 wider and taller than the bar and start 0.005 lower, so they stand
        // 0.005 proud of its top, bottom and sides and don't flicker against its faces.
        for (float y : {-0.45f, 0.0f, 0.45f})
            Block(model, 0.13f, 0.2f, 0.11f, -0.355f, P::BARRIER_STRIPE, {0.0f, y});
        return o->transform();
    };
    barrier->firstBar = bar("FirstBar", 0.0f);
    barrier->secondBar = bar("SecondBar", 180.0f);
    // Lamp and halo are handed back through the two references, straight into the Barrier's
    // handles, while the return value is the pillar's transform. The lamp sits at -0.5, on top of
    // the 0.5 high post.
    const auto pillar = [&](const char* name, engine::Handle<ShapeRenderer>& light,
                            engine::Handle<engine::ParticleSystem>& glow) {
        GameObject* o = Child(s, root, name, false);
        Round(o, 0.18f, 0.5f, 0.0f, P::POST, {0.0f, 0.0f});
        light = Round(o, 0.2f, 0.06f, -0.5f, P::LIGHT_RED, {0.0f, 0.0f}, T::ORDER_TOP);
        GameObject* g = Child(s, o, "Glow");
        g->transform()->SetLocalPosition({0.0f, 0.0f, -0.58f});
        auto* ps = g->AddComponent<engine::ParticleSystem>();
        // One still particle that lives as long as the board: the lamp's halo.
        ps->main.loop = true;
        // A million seconds is about eleven and a half days. Zero speed and zero radius keep the
        // particle on the lamp's centre, and a rate of 0 means passing time adds no second halo
        // over the first.
        ps->main.startLifetime = engine::ParticleRange(1.0e6f, 1.0e6f);
        ps->main.startSpeed = engine::ParticleRange(0.0f, 0.0f);
        ps->main.startSize = engine::ParticleRange(0.42f, 0.42f);
        ps->emission.rateOverTime = 0.0f;
        ps->shape.radius = 0.0f;
        ps->renderer.sortingOrder = T::ORDER_TOP;
        glow = ps;
        return o->transform();
    };
    barrier->firstPillar = pillar("FirstPillar", barrier->firstLight, barrier->firstLightGlow);
    barrier->secondPillar = pillar("SecondPillar", barrier->secondLight, barrier->secondLightGlow);
    GameObject* trigger = Child(s, root, CarCollider::BAR_COLLIDER);
    trigger->SetTag(CarCollider::TAG_BARRIER);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Centred at -0.25 with a depth of 0.5, the trigger stands from the road surface up to -0.5.
    // It is thin across the bar, 0.3, and a little over one cell long.
    box->SetCenter({0.0f, 0.0f, -0.25f});
    box->SetSize({0.3f, BAR_COLLIDER_CELLS, 0.5f});
    barrier->barCollider = trigger->transform();
    return root;
}

GameObject* BuildHouse(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("House", parent);
    House* house = root->AddComponent<House>();
    GameObject* model = Child(s, root, "Model");
    Block(model, 0.86f, 0.86f, 0.55f, 0.0f, P::HOUSE_WALL, {0.0f, 0.0f});
    Block(model, 0.96f, 0.96f, 0.16f, -0.55f, P::HOUSE_ROOF, {0.0f, 0.0f});
    Block(model, 0.26f, 0.06f, 0.34f, 0.0f, P::HOUSE_DOOR, {0.0f, 0.44f}); // on the road side
    // Flames and particles hang under one object, which the House keeps as its Holder, so the
    // whole fire can be shown or hidden at once. The flame starts at the roof's top, -0.71, and
    // its core at the flame's own top, -1.01.
    GameObject* fire = Child(s, root, "Fire", false);
    Round(fire, 0.42f, 0.3f, -0.71f, P::FLAME, {0.1f, -0.1f}, T::ORDER_TOP);
    Round(fire, 0.22f, 0.2f, -1.01f, P::FLAME_CORE, {0.1f, -0.1f}, T::ORDER_TOP);
    house->Holder = fire;
    GameObject* flames = Child(s, fire, "Flames");
    flames->transform()->SetLocalPosition({0.1f, -0.1f, -1.0f});
    auto* ps = flames->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.duration = 1.0f;
    ps->main.loop = true;
    ps->main.startLifetime = engine::ParticleRange(0.4f, 0.8f);
    ps->main.startSpeed = engine::ParticleRange(0.3f, 0.7f);
    ps->main.startSize = engine::ParticleRange(0.12f, 0.24f);
    ps->main.startColor = P::FLAME;
    ps->emission.rateOverTime = 14.0f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.12f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = T::ORDER_TOP;
    house->particle = ps;
    // The trigger reaches over the road cell on the door's side (the object faces its road along +y).
    GameObject* trigger = Child(s, root, "HouseTrigger");
    trigger->SetTag(CarCollider::TAG_HOUSE);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Along y the box covers 0.9 - 0.4 = 0.5 to 1.3, so it begins exactly at the edge of the
    // house's own cell and lies over the road cell in front. A width of 0.8 leaves 0.1 free on
    // either side, away from the neighbouring cells.
    box->SetCenter({0.0f, 0.9f, -0.25f});
    box->SetSize({0.8f, 0.8f, 0.5f});
    // The component on the trigger points back to the House, so whatever touches the box can be
    // passed on to the house that owns it.
    trigger->AddComponent<HouseCollider>()->house = house;
    return root;
}

GameObject* BuildPedestrian(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("Pedestrian", parent);
    auto* walker = root->AddComponent<Pedestrian>();
    walker->info = root->AddComponent<PedestrianInfo>();
    walker->anim = root->AddComponent<PedestrianAnimation>();
    walker->movement = root->AddComponent<PedestrianMovement>();
    GameObject* model = Child(s, root, "Model");
    // The animation is given the model, not the root, so it can move the visible body while the
    // trigger and hit effect, which hang on the root, stay with the walker's position.
    walker->anim->m_Animator = model->transform();
    Round(model, 0.36f, 0.5f, 0.0f, P::SHIRT, {0.0f, 0.0f});
    Round(model, 0.24f, 0.12f, -0.5f, P::SKIN, {0.0f, 0.0f});
    // A nose on the walker's heading (its up axis), so its way shows from above.
    Block(model, 0.1f, 0.12f, 0.06f, -0.5f, P::Darker(P::SKIN, 0.25f), {0.0f, 0.13f});
    GameObject* trigger = Child(s, root, "Trigger");
    trigger->SetTag(CarCollider::TAG_PEDESTRIAN);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0.0f, 0.0f, -0.3f});
    box->SetSize({0.4f, 0.4f, 0.6f});
    GameObject* effect = Child(s, root, "HitEffect");
    effect->transform()->SetLocalPosition({0.0f, 0.0f, -0.4f});
    auto* ps = effect->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.duration = 0.5f;
    ps->main.loop = false;
    ps->main.startLifetime = engine::ParticleRange(0.3f, 0.6f);
    ps->main.startSpeed = engine::ParticleRange(1.0f, 2.2f);
    ps->main.startSize = engine::ParticleRange(0.12f, 0.24f);
    ps->main.startColor = P::LIGHT_YELLOW;
    ps->main.useUnscaledTime = true;
    ps->emission.rateOverTime = 0.0f;
    // One burst of 12 at time 0, with a rate of 0 and no loop, so one play gives a single puff of
    // 12 particles.
    ps->emission.bursts = {{0.0f, 12}};
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.15f;
    ps->renderer.fadeOut = true;
    ps->renderer.sortingOrder = 3;
    walker->hitEffect = ps;
    return root;
}

GameObject* BuildTrafficLight(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("TrafficLight", parent);
    auto* light = root->AddComponent<TrafficLight>();
    auto* info = root->AddComponent<TrafficLightInfo>();
    // Stores a template path, not an object, so RED_LIGHT_MARK has to be registered by the time
    // the effect is wanted.
    info->textMoveEffect = T::RED_LIGHT_MARK;
    GameObject* model = Child(s, root, "Model");
    Round(model, 0.1f, 0.8f, 0.0f, P::POST, {0.0f, 0.0f});
    Block(model, 0.3f, 0.62f, 0.16f, -0.8f, P::TYRE, {0.0f, 0.0f});
    // The housing ends at -0.8 - 0.16 = -0.96, so the sockets lie 0.01 above it and the lit lamps
    // another 0.01 above them. Lamps and sockets must keep the same y, 0.16 for red and -0.16 for
    // green.
    const float topZ = -0.97f;
    const Color unlit = P::Lighter(P::TYRE, 0.2f);
    for (float y : {0.16f, -0.16f})
        Shape(model, ShapeKind::Disc, {0.2f, 0.2f, 1.0f}, unlit, {0.0f, y, topZ}, T::ORDER_TOP, false);
    // A lit lamp over its dark socket: one lens for a light of one lane, two side by side for two lanes.
    const auto lamp = [&](const char* name, const Color& color, float y, bool isDuo) {
        GameObject* o = Child(s, model, name, false);
        const float d = isDuo ? 0.12f : 0.2f;
        // Two lenses 0.12 wide at -0.07 and 0.07 leave a gap of 0.02 and cover -0.13 to 0.13,
        // inside the 0.3 wide housing. The list returned below holds the same object four times,
        // so switching the lamp through one index switches it for the other three.
        for (float x : isDuo ? std::vector<float>{-0.07f, 0.07f} : std::vector<float>{0.0f})
            Shape(o, ShapeKind::Disc, {d, d, 1.0f}, color, {x, y, topZ - 0.01f}, T::ORDER_TOP, false);
        // The model turns with the light's direction; each model index shows the same lamp.
        return std::vector<engine::Handle<GameObject>>(4, engine::Handle<GameObject>(o));
    };
    info->oneLaneLightRed = lamp("OneLaneRed", P::LIGHT_RED, 0.16f, false);
    info->oneLaneLightGreen = lamp("OneLaneGreen", P::LIGHT_GREEN, -0.16f, false);
    info->duoLaneLightRed = lamp("DuoLaneRed", P::LIGHT_RED, 0.16f, true);
    info->duoLaneLightGreen = lamp("DuoLaneGreen", P::LIGHT_GREEN, -0.16f, true);
    GameObject* colliders = Child(s, root, "Colliders");
    info->colliderTrans = colliders->transform();
    const auto trigger = [&](const char* name) {
        GameObject* o = Child(s, colliders, name);
        o->SetTag(CarCollider::TAG_TRAFFIC_LIGHT);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        // Both boxes start disabled, so neither reports a car until the one for the light's lane
        // count is enabled.
        box->SetEnabled(false);
        o->AddComponent<TrafficLightCollder>()->TrafficLight = light;
        return engine::Handle<engine::BoxCollider>(box);
    };
    info->oneLaneCollider = trigger("OneLaneCollider");
    info->duoLaneCollider = trigger("DuoLaneCollider");
    return root;
}

// What a red light cost, rising from the car: a red badge with a white minus.
GameObject* BuildRedLightMark(Scene& s) {
    GameObject* root = s.CreateGameObject("RedLightMark");
    Shape(root, ShapeKind::Disc, {0.6f, 0.6f, 1.0f}, P::LIGHT_RED, {0.0f, 0.0f, -1.2f}, T::ORDER_TOP, false);
    Shape(root, ShapeKind::Quad, {0.34f, 0.08f, 1.0f}, Color::White(), {0.0f, 0.0f, -1.21f}, T::ORDER_TOP,
          false);
    return root;
}

GameObject* BuildHelicopter(Scene& s) {
    GameObject* root = s.CreateGameObject("Helicopter");
    GameObject* model = Child(s, root, "Model");
    Round(model, 0.8f, 0.6f, -2.0f, P::HELICOPTER, {0.0f, 0.0f});
    Block(model, 0.14f, 1.1f, 0.14f, -2.2f, P::HELICOPTER, {0.0f, -0.85f});
    // The blades are centred on the fan object's own origin, so turning it about z spins them in
    // place without moving the body. The body's base at -2.0 keeps the helicopter well above
    // vehicles, whose roofs end around -0.7.
    GameObject* fan = Child(s, model, "Fan");
    Block(fan, 0.12f, 2.2f, 0.03f, -2.6f, P::TYRE, {0.0f, 0.0f}, T::ORDER_TOP);
    Block(fan, 2.2f, 0.12f, 0.03f, -2.6f, P::TYRE, {0.0f, 0.0f}, T::ORDER_TOP);
    root->AddComponent<Helicopter>()->m_HelicopterFan = fan;
    return root;
}

// Has no shape and no collider: it gives a cell an object with the common board state and nothing
// to see.
GameObject* BuildEmptyObject(Scene& s, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject("EmptyObject", parent);
    root->AddComponent<TrafficEscapeObject>();
    return root;
}

} // namespace

void TrafficEscapeTemplates::Register() {
    // The car template carries a car model; the vehicles' trails and faces come with them.
    CarModelTemplates::Register();
    if (!CosmeticTemplates::IsRegistered()) CosmeticTemplates::Register();
    // RegisterUnder takes builders that receive a parent, Register those that create their object
    // without one. A new path must also go into the list in IsRegistered, or its absence would go
    // unnoticed.
    engine::Templates::RegisterUnder(ROAD_TILE, BuildRoadTile);
    engine::Templates::RegisterUnder(EMPTY_TILE, BuildEmptyTile);
    engine::Templates::RegisterUnder(CAR, BuildCar);
    engine::Templates::RegisterUnder(TRUCK, BuildTruck);
    engine::Templates::RegisterUnder(BULLDOZER, BuildBulldozer);
    engine::Templates::RegisterUnder(OBSTACLE, BuildObstacle);
    engine::Templates::RegisterUnder(FIRE_TRUCK, BuildFireTruck);
    engine::Templates::RegisterUnder(BARRIER, BuildBarrier);
    engine::Templates::RegisterUnder(HOUSE, BuildHouse);
    engine::Templates::RegisterUnder(PEDESTRIAN, BuildPedestrian);
    engine::Templates::RegisterUnder(TRAFFIC_LIGHT, BuildTrafficLight);
    engine::Templates::Register(RED_LIGHT_MARK, BuildRedLightMark);
    engine::Templates::Register(HELICOPTER, BuildHelicopter);
    engine::Templates::RegisterUnder(EMPTY_OBJECT, BuildEmptyObject);
}

bool TrafficEscapeTemplates::IsRegistered() {
    // Every board asks; the whole set is looked up again only after the registry changed.
    static unsigned long long s_FoundAt = ~0ULL;
    // The starting value, the largest number there is, stands for not found yet. A failed lookup
    // is not remembered, so the next call searches again. If the set was found at version 40 and
    // something else registers and makes it 41, the next call checks the 14 paths once more and
    // then stores 41.
    if (s_FoundAt == engine::Templates::Version()) return true;
    for (const char* path : {ROAD_TILE, EMPTY_TILE, CAR, TRUCK, BULLDOZER, OBSTACLE, FIRE_TRUCK, BARRIER,
                             HOUSE, PEDESTRIAN, TRAFFIC_LIGHT, RED_LIGHT_MARK, HELICOPTER, EMPTY_OBJECT})
        if (!engine::Templates::Has(path)) return false;
    if (!CarModelTemplates::IsRegistered() || !CosmeticTemplates::IsRegistered()) return false;
    s_FoundAt = engine::Templates::Version();
    return true;
}

void TrafficEscapeTemplates::AddLine(RoadTile& tile, int side) {
    engine::Handle<GameObject>& line = LineOf(tile, side);
    // A line already present is left as it is, so repeating the call for the same side adds
    // nothing.
    if (line) return;
    GameObject* o = Child(tile.gameObject()->scene(), tile.gameObject(), std::string(LINE_NAMES[side]));
    const glm::vec2 at = SIDES[side] * LINE_INSET;
    // Sides 0 and 1 are right and left, whose edges run along y. Side 0 gives a mark 0.06 by 1 at
    // (0.47, 0), side 2 one of 1 by 0.06 at (0, 0.47).
    const bool alongY = side < 2;
    Mark(o, {alongY ? LINE_WIDTH : 1.0f, alongY ? 1.0f : LINE_WIDTH, 1.0f}, P::ROAD_LINE,
         {at.x, at.y, MARK_Z});
    line = o;
}

void TrafficEscapeTemplates::AddCrosswalk(RoadTile& tile) {
    if (tile.crosswalk) return;
    // Stripes along the traffic of a vertical road; the tile turns it 90 degrees on a horizontal one.
    GameObject* crosswalk = Child(tile.gameObject()->scene(), tile.gameObject(), "Crosswalk", false);
    // Stripes 0.12 wide every 0.22 leave gaps of 0.1. Twice MARK_Z lifts them above the edge
    // lines, so the two don't share a plane where they meet.
    for (float x : {-0.33f, -0.11f, 0.11f, 0.33f})
        Mark(crosswalk, {0.12f, 0.72f, 1.0f}, P::CROSSWALK, {x, 0.0f, MARK_Z * 2.0f});
    tile.crosswalk = crosswalk;
}

void TrafficEscapeTemplates::AddLaneMarks(RoadTile& tile, const std::string& roadType) {
    if (roadType != "H" && roadType != "V") return;
    // One dash half a cell long in the middle of every cell: an even dashed centre line.
    const bool horizontal = roadType == "H";
    // The dash goes on the tile's own object and no handle is kept, so unlike the other pieces it
    // has no guard against repeats: call this once per tile, or a second dash is laid over the
    // first.
    Mark(tile.gameObject(), {horizontal ? 0.5f : LINE_WIDTH, horizontal ? LINE_WIDTH : 0.5f, 1.0f},
         P::LANE_DASH, {0.0f, 0.0f, MARK_Z});
}

void TrafficEscapeTemplates::AddBorder(RoadTile& tile, int side) {
    engine::Handle<GameObject>& border = BorderOf(tile, side);
    if (border) return;
    GameObject* o = Child(tile.gameObject()->scene(), tile.gameObject(), std::string(BORDER_NAMES[side]));
    const bool alongY = side < 2;
    // The curb takes the full length of the edge and stands on the ground, 0.15 high, with its
    // outer face exactly on the cell's border.
    Block(o, alongY ? CURB_WIDTH : 1.0f, alongY ? 1.0f : CURB_WIDTH, CURB_HEIGHT, 0.0f, P::CURB,
          SIDES[side] * CURB_AT);
    border = o;
}

void TrafficEscapeTemplates::AddCorner(RoadTile& tile, int quarter) {
    engine::Handle<RoadCorner>& corner = QuarterOf(tile, quarter);
    if (corner) return;
    // Both walls of the corner as one piece, with a post where they meet.
    GameObject* o = Child(tile.gameObject()->scene(), tile.gameObject(), std::string(QUARTER_NAMES[quarter]));
    const float sx = QUARTERS[quarter].x;
    const float sy = QUARTERS[quarter].y;
    Block(o, CURB_WIDTH, 1.0f, CURB_HEIGHT, 0.0f, P::CURB, {sx * CURB_AT, 0.0f});
    // The second wall is shortened by a curb's width and shifted away from the first, so they
    // touch without overlapping. For sx = 1 it is centred at -0.08 and 0.84 long, from -0.5 to
    // 0.34, just where the first wall's inner face stands.
    Block(o, 1.0f - CURB_WIDTH, CURB_WIDTH, CURB_HEIGHT, 0.0f, P::CURB,
          {-sx * CURB_WIDTH * 0.5f, sy * CURB_AT});
    Round(o, 0.24f, 0.25f, 0.0f, P::Darker(P::CURB, 0.2f), {sx * CURB_AT, sy * CURB_AT});
    corner = o->AddComponent<RoadCorner>();
}

void TrafficEscapeTemplates::AddRoadPieces(RoadTile& tile, const RoadCell& cell, bool withCrosswalk) {
    for (int side = 0; side < 4; ++side)
        if (cell.lines[static_cast<size_t>(side)]) AddLine(tile, side);
    // A crosswalk has no centre line.
    if (withCrosswalk)
        AddCrosswalk(tile);
    else
        AddLaneMarks(tile, cell.roadType);
}

void TrafficEscapeTemplates::AddBorderPieces(RoadTile& tile, const RoadCell& cell) {
    // Borders go through IsBorderShown, while lines and corners are read straight from the cell's
    // arrays, so the cell decides which curbs appear and this function adds no rule of its own.
    for (int side = 0; side < 4; ++side)
        if (cell.IsBorderShown(side)) AddBorder(tile, side);
    for (int quarter = 0; quarter < 4; ++quarter)
        if (cell.corners[static_cast<size_t>(quarter)]) AddCorner(tile, quarter);
}

void TrafficEscapeTemplates::SetVehicleColor(GameObject& vehicle, const Color& color, float tint) {
    // A skinned car: its model's body and the pieces that follow it.
    if (const CarSkin* skin = vehicle.GetComponent<CarSkin>())
        if (const CarMesh* mesh = skin->Mesh()) {
            // The followers are tinted with ROOF_TINT here; the tint argument counts only for
            // vehicles without a skin mesh. Once a mesh is found the function returns, even if its
            // main piece is gone, and the holder's own shapes are left alone.
            if (ShapeRenderer* body = mesh->MainMesh.Get()) body->color = color;
            for (const auto& piece : mesh->lighterMeshes)
                if (piece) piece->color = P::Lighter(color, ROOF_TINT);
            return;
        }
    engine::Transform* model = vehicle.transform()->GetChild(0);
    if (!model) return;
    // Reads just the renderers on the model object itself, in the order they were added, so a
    // shape hung on a child of the model is never recoloured.
    const std::vector<ShapeRenderer*> renderers = model->gameObject()->GetComponents<ShapeRenderer>();
    if (renderers.empty()) return;
    // Renderer 0 is the body, renderer 1 its roof or box; the rest keep their own colours.
    renderers[0]->color = color;
    if (renderers.size() > 1) renderers[1]->color = P::Lighter(color, tint);
}

Color TrafficEscapeTemplates::GetVehicleColor(const GameObject& vehicle) {
    // Differs from SetVehicleColor when the mesh exists but its main piece is gone: this goes on
    // to the first shape of child 0. With no model or no shape there, the answer is white.
    if (const CarSkin* skin = vehicle.GetComponent<CarSkin>())
        if (const CarMesh* mesh = skin->Mesh(); mesh && mesh->MainMesh) return mesh->MainMesh->color;
    engine::Transform* model = vehicle.transform()->GetChild(0);
    if (!model) return Color::White();
    const ShapeRenderer* body = model->gameObject()->GetComponent<ShapeRenderer>();
    return body ? body->color : Color::White();
}

void TrafficEscapeTemplates::SetArrowLook(CarInfo& carInfo, const Color& color, float scale) {
    for (const auto& arrow : {carInfo.directionL, carInfo.directionR, carInfo.directionS, carInfo.directionUL,
                              carInfo.directionUR}) {
        // Vehicles built without arrows, such as the obstacle, have empty handles and are passed
        // over. The scale replaces the template's 0.4 rather than multiplying it, so repeated
        // calls don't add up.
        if (!arrow) continue;
        arrow->transform()->SetLocalScale(glm::vec3(scale));
        if (ShapeRenderer* r = arrow->GetComponent<ShapeRenderer>()) r->color = color;
    }
}

void RegisterTrafficEscapeTemplates() {
    TrafficEscapeTemplates::Register();
}

} // namespace Zarvo::TrafficEscape
