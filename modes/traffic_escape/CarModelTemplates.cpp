/*
 * Describes each car model as a list of simple shapes and registers a builder for it under its
 * catalogue path. Models() writes the lists, Register() keeps them for the whole run and pairs
 * them with the paths by position, and Build() turns one list into a scene object whenever the
 * engine asks for that template. Build() also fills the CarMesh marker, through which the body,
 * the lighter pieces and the arrows' place can be reached later. Pieces with their own colour are
 * not recorded there.
 */
#include "modes/traffic_escape/CarModelTemplates.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/util/TemplateParts.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/CarMesh.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace Zarvo::TrafficEscape {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeRenderer;
using P = BoardPalette;
using T = TrafficEscapeTemplates;

// What colours a piece: the body, a shade lighter than the body, or its own colour.
enum class Paint { Body, Lighter, Own };

// A piece fills the depth from baseZ to baseZ - size.z, so the next one up starts at that second
// value. A body 0.42 high at 0 ends at -0.42, which is the baseZ of the roof on it.
struct Piece {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f}; // width (x), length (y), height (z up towards the camera)
    float baseZ = 0.0f;   // where it stands (negative is up)
    glm::vec2 at{0.0f};
    Paint paint = Paint::Own;
    Color color = Color::White();
    int order = T::ORDER_SOLID;
    bool isWheel = false; // a round piece with its axle across the car
};

Piece Body(glm::vec3 size, float baseZ, glm::vec2 at) {
    return {ShapeKind::Box, size, baseZ, at, Paint::Body};
}
Piece Light(glm::vec3 size, float baseZ, glm::vec2 at) {
    return {ShapeKind::Box, size, baseZ, at, Paint::Lighter};
}
// For details that must keep their colour under any skin; order needs passing only when the piece
// should not use the solid order.
Piece Own(glm::vec3 size, float baseZ, glm::vec2 at, const Color& color, int order = T::ORDER_SOLID) {
    return {ShapeKind::Box, size, baseZ, at, Paint::Own, color, order};
}
// The size is given before the turn: d across and in height, w along the y axis. Build() then
// swings that y axis across the car, so w ends up as the tyre's width.
Piece Wheel(glm::vec2 at, float d = 0.3f, float w = 0.14f, float baseZ = 0.0f) {
    return {ShapeKind::Cylinder, {d, w, d}, baseZ, at, Paint::Own, P::TYRE, T::ORDER_SOLID, true};
}

const Color HEADLIGHT = Color::FromBytes(255, 244, 200);
const Color TAIL_LIGHT = Color::FromBytes(220, 40, 40);
const Color TAXI_SIGN = Color::FromBytes(255, 214, 40);
const Color CHECKER = Color::FromBytes(30, 30, 34);
const Color POLICE_RED = Color::FromBytes(235, 45, 45);
const Color POLICE_BLUE = Color::FromBytes(40, 110, 240);
const Color DOOR_WHITE = Color::FromBytes(245, 245, 248);
const Color CHROME = Color::FromBytes(205, 210, 218);
const Color NEON = Color::FromBytes(90, 245, 255);
const Color STRIPE = Color::FromBytes(250, 250, 250);
const Color STEM = Color::FromBytes(70, 130, 50);

// The body's lights: two at the nose (y = front) and two at the tail (y = back).
void Lights(std::vector<Piece>& parts, float front, float back, float halfWidth, float z) {
    // The lamps sit 0.12 inside the body's edge. With halfWidth 0.4 their centres are at x = -0.28
    // and 0.28, and being 0.16 wide they reach out to 0.36.
    for (const float side : {-1.0f, 1.0f}) {
        parts.push_back(Own({0.16f, 0.06f, 0.08f}, z, {side * (halfWidth - 0.12f), front}, HEADLIGHT));
        parts.push_back(Own({0.16f, 0.06f, 0.08f}, z, {side * (halfWidth - 0.12f), back}, TAIL_LIGHT));
    }
}

struct Model {
    const char* name;
    std::vector<Piece> parts;
    glm::vec3 arrows; // the arrows' place: on the roof's top
};

// The shapes go on a "Mesh" child and the arrows' place on a sibling, so the root carries only the
// marker.
GameObject* Build(Scene& s, const Model& m, engine::Transform* parent) {
    GameObject* root = s.CreateGameObject(m.name, parent);
    auto* mesh = root->AddComponent<CarMesh>();
    GameObject* shapes = TemplateParts::Child(s, root, "Mesh");
    for (const Piece& piece : m.parts) {
        // Body and Lighter pieces start from the first default car colour, so a model looks
        // complete before a skin is applied.
        const Color color =
            piece.paint == Paint::Own ? piece.color : P::CarColor(P::DEFAULT_CAR_MATERIALS[0]);
        // The shape is placed by its centre, hence half the height is taken off: baseZ -0.42 with
        // height 0.2 gives -0.52.
        ShapeRenderer* r =
            TemplateParts::Shape(shapes, piece.kind, piece.size, color,
                                 {piece.at.x, piece.at.y, piece.baseZ - piece.size.z * 0.5f}, piece.order);
        // A quarter turn about the depth axis. Other cylinders skip it and keep lying along the
        // car.
        if (piece.isWheel)
            r->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        // Only the first Body piece is recorded. A second one would get the starting colour but
        // could not be reached through MainMesh, so each model has exactly one.
        if (piece.paint == Paint::Body && !mesh->MainMesh) mesh->MainMesh = r;
        if (piece.paint == Paint::Lighter) {
            r->color = P::Lighter(color, T::ROOF_TINT);
            mesh->lighterMeshes.emplace_back(r);
        }
    }
    GameObject* arrows = TemplateParts::Child(s, root, "Arrows");
    arrows->transform()->SetLocalPosition(m.arrows);
    mesh->ArrowTrans = arrows->transform();
    return root;
}

// The car of the board: body, lighter roof, windscreen.
std::vector<Model> Models() {
    // The order here must match CarModelTemplates::MODELS, since Register() pairs the two by
    // index. A model inserted in the middle shifts all later ones to the wrong path.
    std::vector<Model> models;
    {
        // The roof's top is at -0.42 - 0.2 = -0.62, so -0.64 keeps the arrows 0.02 above it.
        Model m{"classic", {}, {0.0f, -0.5f, -0.64f}};
        // A length of 1.8 centred on y = -0.5 runs from 0.4 at the nose to -1.4 at the tail.
        m.parts = {Body({0.8f, 1.8f, 0.42f}, 0.0f, {0.0f, -0.5f}),
                   Light({0.66f, 0.95f, 0.2f}, -0.42f, {0.0f, -0.6f}),
                   Own({0.62f, 0.22f, 0.16f}, -0.42f, {0.0f, -0.02f}, P::GLASS)};
        // The lamps are 0.06 long, so centred on 0.38 they end at 0.41, just past the nose at 0.4,
        // and stay visible.
        Lights(m.parts, 0.38f, -1.38f, 0.4f, -0.22f);
        models.push_back(m);
    }
    {
        // The arrows sit further back than on the classic car to clear the roof sign, which ends
        // at y = -0.4.
        Model m{"taxi", {}, {0.0f, -0.6f, -0.64f}};
        m.parts = {Body({0.8f, 1.8f, 0.42f}, 0.0f, {0.0f, -0.5f}),
                   Light({0.66f, 0.95f, 0.2f}, -0.42f, {0.0f, -0.6f}),
                   Own({0.62f, 0.22f, 0.16f}, -0.42f, {0.0f, -0.02f}, P::GLASS),
                   Own({0.4f, 0.2f, 0.16f}, -0.62f, {0.0f, -0.3f}, TAXI_SIGN)};
        // Five squares a side, from y = -1.05 to -0.09 in steps of 0.24. At x = 0.41 and 0.04 wide
        // they stand 0.03 out of the body.
        for (int i = 0; i < 5; ++i)
            for (const float side : {-1.0f, 1.0f})
                m.parts.push_back(Own({0.04f, 0.12f, 0.1f}, -0.15f,
                                      {side * 0.41f, -1.05f + 0.24f * static_cast<float>(i)}, CHECKER));
        Lights(m.parts, 0.38f, -1.38f, 0.4f, -0.22f);
        models.push_back(m);
    }
    {
        Model m{"police", {}, {0.0f, -0.75f, -0.64f}};
        // The white band is 0.02 wider than the body but ends at -0.34, under the body's top at
        // -0.42, so it shows on the sides only.
        m.parts = {Body({0.8f, 1.8f, 0.42f}, 0.0f, {0.0f, -0.5f}),
                   Own({0.82f, 0.7f, 0.3f}, -0.04f, {0.0f, -0.55f}, DOOR_WHITE),
                   Light({0.66f, 0.95f, 0.2f}, -0.42f, {0.0f, -0.6f}),
                   Own({0.62f, 0.22f, 0.16f}, -0.42f, {0.0f, -0.02f}, P::GLASS),
                   Own({0.26f, 0.16f, 0.12f}, -0.62f, {-0.14f, -0.35f}, POLICE_RED),
                   Own({0.26f, 0.16f, 0.12f}, -0.62f, {0.14f, -0.35f}, POLICE_BLUE)};
        Lights(m.parts, 0.38f, -1.38f, 0.4f, -0.22f);
        models.push_back(m);
    }
    {
        Model m{"sport", {}, {0.0f, -0.6f, -0.5f}};
        // The two posts rise from the body's top at -0.3 to -0.44, exactly where the rear wing
        // starts. Changing one height means changing the other.
        m.parts = {Body({0.84f, 1.86f, 0.3f}, 0.0f, {0.0f, -0.5f}),
                   Light({0.6f, 0.7f, 0.18f}, -0.3f, {0.0f, -0.65f}),
                   Own({0.56f, 0.26f, 0.14f}, -0.3f, {0.0f, -0.2f}, P::GLASS),
                   Own({0.84f, 0.14f, 0.06f}, -0.44f, {0.0f, -1.32f}, P::TYRE),
                   Own({0.06f, 0.06f, 0.14f}, -0.3f, {-0.3f, -1.32f}, P::TYRE),
                   Own({0.06f, 0.06f, 0.14f}, -0.3f, {0.3f, -1.32f}, P::TYRE)};
        Lights(m.parts, 0.41f, -1.41f, 0.42f, -0.16f);
        models.push_back(m);
    }
    {
        Model m{"jeep", {}, {0.0f, -0.55f, -0.78f}};
        // The single wheel is a spare: it stands 0.1 off the ground and reaches past the tail at
        // -1.35.
        m.parts = {Body({0.84f, 1.7f, 0.5f}, 0.0f, {0.0f, -0.5f}),
                   Light({0.76f, 1.2f, 0.24f}, -0.5f, {0.0f, -0.75f}),
                   Own({0.7f, 0.16f, 0.2f}, -0.5f, {0.0f, -0.08f}, P::GLASS),
                   Wheel({0.0f, -1.42f}, 0.4f, 0.14f, -0.1f),
                   Own({0.8f, 0.06f, 0.1f}, -0.74f, {0.0f, -0.2f}, CHROME)};
        Lights(m.parts, 0.36f, -1.36f, 0.42f, -0.3f);
        models.push_back(m);
    }
    {
        Model m{"van", {}, {0.0f, -0.6f, -0.86f}};
        // The side windows are centred on x = 0.43, just outside the body's half width of 0.42, so
        // they are not buried in it.
        m.parts = {Body({0.84f, 1.86f, 0.62f}, 0.0f, {0.0f, -0.5f}),
                   Light({0.76f, 1.45f, 0.22f}, -0.62f, {0.0f, -0.68f}),
                   Own({0.7f, 0.2f, 0.24f}, -0.3f, {0.0f, 0.33f}, P::GLASS),
                   Own({0.06f, 0.9f, 0.2f}, -0.26f, {-0.43f, -0.75f}, P::GLASS),
                   Own({0.06f, 0.9f, 0.2f}, -0.26f, {0.43f, -0.75f}, P::GLASS)};
        Lights(m.parts, 0.41f, -1.41f, 0.42f, -0.3f);
        models.push_back(m);
    }
    {
        Model m{"retro", {}, {0.0f, -0.55f, -0.68f}};
        m.parts = {Body({0.78f, 1.7f, 0.38f}, 0.0f, {0.0f, -0.5f}),
                   {ShapeKind::Cylinder, {0.66f, 0.8f, 0.66f}, -0.14f, {0.0f, -0.6f}, Paint::Lighter},
                   Own({0.56f, 0.2f, 0.16f}, -0.38f, {0.0f, -0.1f}, P::GLASS),
                   Own({0.84f, 0.08f, 0.12f}, -0.06f, {0.0f, 0.37f}, CHROME),
                   Own({0.84f, 0.08f, 0.12f}, -0.06f, {0.0f, -1.37f}, CHROME)};
        // Round lamps take the place of Lights() here. They leave isWheel false, so their flat
        // ends face forward.
        for (const float side : {-1.0f, 1.0f})
            m.parts.push_back({ShapeKind::Cylinder,
                               {0.16f, 0.06f, 0.16f},
                               -0.24f,
                               {side * 0.25f, 0.36f},
                               Paint::Own,
                               HEADLIGHT});
        models.push_back(m);
    }
    {
        Model m{"electric", {}, {0.0f, -0.55f, -0.6f}};
        m.parts = {Body({0.8f, 1.84f, 0.36f}, 0.0f, {0.0f, -0.5f}),
                   Light({0.66f, 1.2f, 0.2f}, -0.36f, {0.0f, -0.55f}),
                   Own({0.6f, 1.0f, 0.04f}, -0.56f, {0.0f, -0.55f}, P::GLASS),
                   Own({0.82f, 0.06f, 0.06f}, -0.2f, {0.0f, 0.38f}, NEON, T::ORDER_TOP),
                   Own({0.06f, 1.5f, 0.06f}, -0.2f, {-0.41f, -0.55f}, NEON, T::ORDER_TOP),
                   Own({0.06f, 1.5f, 0.06f}, -0.2f, {0.41f, -0.55f}, NEON, T::ORDER_TOP)};
        models.push_back(m);
    }
    {
        Model m{"racer", {}, {0.0f, -0.7f, -0.46f}};
        // The stripes are 0.02 thick and lie on the body's top at -0.26, as long as the body
        // itself.
        m.parts = {Body({0.7f, 1.86f, 0.26f}, 0.0f, {0.0f, -0.5f}),
                   Light({0.4f, 0.5f, 0.18f}, -0.26f, {0.0f, -0.75f}),
                   Own({0.12f, 1.86f, 0.02f}, -0.26f, {-0.12f, -0.5f}, STRIPE, T::ORDER_TOP),
                   Own({0.12f, 1.86f, 0.02f}, -0.26f, {0.12f, -0.5f}, STRIPE, T::ORDER_TOP),
                   Own({0.9f, 0.16f, 0.05f}, -0.36f, {0.0f, -1.35f}, P::TYRE),
                   Own({0.9f, 0.14f, 0.04f}, -0.02f, {0.0f, 0.36f}, P::TYRE)};
        // At x = 0.42 and 0.16 wide, a wheel starts at 0.34, so nearly all of it stands outside
        // the narrow body, whose half width is 0.35.
        for (const glm::vec2 at : {glm::vec2{-0.42f, 0.05f}, glm::vec2{0.42f, 0.05f},
                                   glm::vec2{-0.42f, -1.1f}, glm::vec2{0.42f, -1.1f}})
            m.parts.push_back(Wheel(at, 0.32f, 0.16f));
        models.push_back(m);
    }
    {
        Model m{"monster", {}, {0.0f, -0.5f, -0.92f}};
        // The body starts at -0.3 instead of 0 to ride high between wheels 0.56 tall; the cabin
        // and glass follow from its top at -0.66.
        m.parts = {Body({0.74f, 1.6f, 0.36f}, -0.3f, {0.0f, -0.5f}),
                   Light({0.62f, 0.85f, 0.22f}, -0.66f, {0.0f, -0.6f}),
                   Own({0.58f, 0.2f, 0.18f}, -0.66f, {0.0f, -0.06f}, P::GLASS)};
        for (const glm::vec2 at : {glm::vec2{-0.42f, 0.1f}, glm::vec2{0.42f, 0.1f}, glm::vec2{-0.42f, -1.1f},
                                   glm::vec2{0.42f, -1.1f}})
            m.parts.push_back(Wheel(at, 0.56f, 0.24f));
        models.push_back(m);
    }
    {
        Model m{"pumpkin", {}, {0.0f, -0.5f, -0.86f}};
        // Both cylinders share a centre at z = -0.44. The lighter one is thinner but 0.06 longer,
        // so it shows only as a cap 0.03 deep at each end.
        m.parts = {{ShapeKind::Cylinder, {0.84f, 1.5f, 0.84f}, -0.02f, {0.0f, -0.5f}, Paint::Body},
                   {ShapeKind::Cylinder, {0.6f, 1.56f, 0.6f}, -0.14f, {0.0f, -0.5f}, Paint::Lighter},
                   Own({0.1f, 0.1f, 0.12f}, -0.84f, {0.0f, -0.5f}, STEM, T::ORDER_TOP),
                   Own({0.5f, 0.1f, 0.1f}, -0.5f, {0.0f, 0.26f}, P::GLASS)};
        for (const glm::vec2 at : {glm::vec2{-0.42f, 0.05f}, glm::vec2{0.42f, 0.05f},
                                   glm::vec2{-0.42f, -1.05f}, glm::vec2{0.42f, -1.05f}})
            m.parts.push_back(Wheel(at, 0.3f, 0.12f));
        models.push_back(m);
    }
    return models;
}

} // namespace

void CarModelTemplates::Register() {
    // Must stay static: the builders registered below keep raw pointers into this vector and run
    // later. It is never resized after this, so the pointers stay valid.
    static const std::vector<Model> s_Models = Models();
    // Stops at the shorter of the two lists, so a model without a path is left out and a path
    // without a model stays unregistered.
    for (size_t i = 0; i < s_Models.size() && i < MODELS.size(); ++i) {
        const Model* model = &s_Models[i];
        engine::Templates::RegisterUnder(
            MODELS[i], [model](Scene& s, engine::Transform* parent) { return Build(s, *model, parent); });
    }
}

// One absent path is enough for false, so a partly filled registry does not count as registered.
bool CarModelTemplates::IsRegistered() {
    for (const char* path : MODELS)
        if (!engine::Templates::Has(path)) return false;
    return true;
}

} // namespace Zarvo::TrafficEscape
