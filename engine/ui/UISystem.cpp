/*
 * Turns the current scene's canvases into one flat list of triangles and text runs. The root
 * canvases are found once, placed over the display and laid out, then walked again to gather each
 * graphic with its matrix, alpha and clip, and finally each entry is converted to pixels.
 * Gathering reads the positions and sizes that layout wrote, so layout has to run first. All
 * matrices and clips up to that point have y up; AppendGraphic does the flip to y down.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::UI {

namespace {

// Root canvases of the current scene in hierarchy order (active objects, enabled canvases).
void FindRootCanvases(Transform* t, std::vector<Canvas*>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || !go->IsAlive()) return;
    if (auto* canvas = go->GetComponent<Canvas>()) {
        // The walk ends at a canvas even when it is disabled, so a nested canvas never counts as a
        // root and nothing below a disabled one is laid out or drawn.
        if (canvas->enabled()) out.push_back(canvas);
        return;
    }
    for (Transform* child : t->children())
        FindRootCanvases(child, out);
}

// The walk visits every object outside the canvases (a whole board), so its answer is kept until the
// scene changes: activation, enabling, parents, order and components all mark the scene changed.
std::vector<Canvas*> RootCanvases() {
    struct Kept {
        uint64_t serial = 0;
        uint64_t version = 0;
        std::vector<Canvas*> list;
    };
    static Kept s_Kept;
    Scene* scene = Scene::Current();
    if (!scene) return {};
    // The serial tells scenes apart and the version tells changes within one. The kept pointers
    // are raw, so a change that removes a canvas must also change the version.
    if (s_Kept.serial != scene->serial() || s_Kept.version != scene->version()) {
        s_Kept.list.clear();
        const std::vector<Transform*> roots = scene->RootTransforms();
        for (Transform* root : roots)
            FindRootCanvases(root, s_Kept.list);
        s_Kept.serial = scene->serial();
        s_Kept.version = scene->version();
    }
    // Returned as a copy, so a caller's loop stays valid if the kept list is rebuilt meanwhile.
    return s_Kept.list;
}

} // namespace

void UISystem::PlaceRootCanvas(Canvas* canvas) {
    Transform* t = canvas->transform();
    const float s = canvas->scaleFactor();
    // Canvas space is screen pixels from the bottom-left corner: a 1080 by 1920 display puts the
    // centre at (540, 960).
    const glm::vec3 centre(glm::vec2(Camera::displaySize()) * 0.5f, 0.0f);
    glm::vec3 scale(s, s, 1.0f);
    if (Transform* parent = t->parent()) {
        const glm::vec3 lossy = parent->lossyScale();
        // The local scale is multiplied by the parent's, so it is divided out here: a factor of 2
        // under a parent scaled by 4 gives a local 0.5. An axis scaled to nearly zero is left
        // alone to avoid dividing by zero.
        for (int i = 0; i < 3; ++i)
            if (std::abs(lossy[i]) > 1e-12f) scale[i] /= lossy[i];
        t->SetPosition(centre);
        t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        t->SetLocalPosition(centre);
        t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    t->SetLocalScale(scale);
}

namespace {

// Children are fitted before their parent, so a fitter that measures its contents finds them
// already at their final size.
void FitSizes(GameObject* go) {
    if (!go->activeSelf()) return;
    for (Transform* child : go->transform()->children())
        FitSizes(child->gameObject());
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->Fit();
}

// Runs from the top down: an object takes its own position, then its layout groups arrange what
// they hold, then the children follow. The root is not repositioned, because PlaceRootCanvas has
// already set it.
void Layout(GameObject* go, bool root) {
    if (!go->activeSelf()) return;
    if (!root)
        if (auto* rt = go->GetComponent<RectTransform>()) rt->ApplyPosition();
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) g->Rebuild();
    for (Transform* child : go->transform()->children())
        Layout(child->gameObject(), false);
}

// For objects without a RectTransform. The product scales a point first, then turns it, then moves
// it.
glm::mat4 TransformLocalMatrix(const Transform* t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), t->localPosition());
    m *= glm::mat4_cast(t->localRotation());
    return glm::scale(m, t->localScale());
}

// The graphics that sort together under one canvas; whole layers are reordered, never the entries
// inside them.
struct Layer {
    int sortingOrder = 0;
    std::vector<UIGraphicEntry> entries;
};

// What an object inherits from those above it. The layer is an index, not a pointer, because the
// vector of layers can reallocate when a nested canvas adds one.
struct Context {
    glm::mat4 matrix{1.0f};
    float alpha = 1.0f;
    bool raycastable = true;
    bool clipped = false;
    Rect clip;
    size_t layer = 0;
    Canvas* canvas = nullptr;
};

// The upright box around the four transformed corners. For a turned rectangle it is larger than
// the shape: a 10 by 10 square turned by 45 degrees gives a box about 14.1 wide.
Rect ScreenBox(const glm::mat4& m, const Rect& r) {
    const glm::vec2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

// The context comes by value, so what an object changes reaches its own subtree but not its
// siblings. The root's matrix is already in it, hence the root flag.
void Collect(GameObject* go, Context ctx, bool root, std::vector<Layer>& layers) {
    if (!go->activeSelf()) return;
    auto* rt = go->GetComponent<RectTransform>();
    if (!root) ctx.matrix = ctx.matrix * (rt ? rt->LocalMatrix() : TransformLocalMatrix(go->transform()));
    for (const CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Groups multiply down the tree, so 0.5 inside 0.5 gives 0.25. One that ignores its
        // parents replaces both inherited values instead, which can make content visible or
        // clickable again under a faded or blocking group.
        if (g->ignoreParentGroups) {
            ctx.alpha = g->alpha();
            ctx.raycastable = g->blocksRaycasts;
        } else {
            ctx.alpha *= g->alpha();
            ctx.raycastable = ctx.raycastable && g->blocksRaycasts;
        }
    }
    if (!root)
        if (auto* canvas = go->GetComponent<Canvas>();
            canvas && canvas->enabled() && canvas->overrideSorting) {
            // A nested canvas with its own sorting opens a new layer for itself and its subtree
            // but still inherits matrix, alpha and clip. Other nested canvases stay in the layer
            // above.
            layers.push_back({canvas->sortingOrder, {}});
            ctx.layer = layers.size() - 1;
            ctx.canvas = canvas;
        }
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        UIGraphicEntry e;
        e.graphic = g;
        e.canvas = ctx.canvas;
        e.matrix = ctx.matrix;
        e.alpha = ctx.alpha;
        e.raycastable = ctx.raycastable;
        e.clipped = ctx.clipped;
        e.clip = ctx.clip;
        e.sortingOrder = layers[ctx.layer].sortingOrder;
        layers[ctx.layer].entries.push_back(e);
    }
    // The mask is applied after the object's own graphics were entered, so it clips the children
    // only. Nested masks narrow the clip to their overlap.
    if (rt)
        if (const auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
            const Rect box = ScreenBox(ctx.matrix, rt->rect());
            ctx.clip = ctx.clipped ? ctx.clip.Intersect(box) : box;
            ctx.clipped = true;
        }
    for (Transform* child : go->transform()->children())
        Collect(child->gameObject(), ctx, false, layers);
}

uint8_t Byte(float v) {
    return Color::ToByte(v);
}

// Drops points that sit on their predecessor (zero-length edges have no normal).
std::vector<glm::vec2> Dedupe(std::vector<glm::vec2> pts) {
    std::vector<glm::vec2> out;
    for (const glm::vec2& p : pts)
        if (out.empty() || glm::distance(out.back(), p) > 1e-4f) out.push_back(p);
    // The outline is closed, so a last point lying on the first would also make a zero-length
    // edge.
    while (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-4f)
        out.pop_back();
    return out;
}

} // namespace

namespace {

void UpdateCanvasesOf(const std::vector<Canvas*>& roots) {
    for (Canvas* canvas : roots) {
        // The order matters: the scale and place of the canvas come first, and sizes must be
        // fitted before layout positions anything by them.
        UISystem::PlaceRootCanvas(canvas);
        FitSizes(canvas->gameObject());
        Layout(canvas->gameObject(), true);
    }
}

std::vector<UIGraphicEntry> CollectGraphicsOf(const std::vector<Canvas*>& roots) {
    std::vector<Layer> layers;
    for (Canvas* canvas : roots) {
        layers.push_back({canvas->sortingOrder, {}});
        Context ctx;
        ctx.matrix = canvas->RootMatrix();
        ctx.layer = layers.size() - 1;
        ctx.canvas = canvas;
        Collect(canvas->gameObject(), ctx, true, layers);
    }
    // Stability keeps hierarchy order among equal numbers. With root A at 0 holding a nested
    // canvas at 5, and root B at 1, the layers come out as A, B, nested.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<UIGraphicEntry> out;
    for (Layer& layer : layers)
        out.insert(out.end(), layer.entries.begin(), layer.entries.end());
    return out;
}

} // namespace

void UISystem::UpdateCanvases() {
    UpdateCanvasesOf(RootCanvases());
}

std::vector<UIGraphicEntry> UISystem::CollectGraphics() {
    return CollectGraphicsOf(RootCanvases());
}

void UISystem::BuildDrawList(UIDrawList& out) {
    out.Clear();
    const glm::ivec2 display = Camera::displaySize();
    out.width = display.x;
    out.height = display.y;
    // One search of the scene for both passes: layout changes no object's activity.
    const std::vector<Canvas*> roots = RootCanvases();
    UpdateCanvasesOf(roots);
    for (const UIGraphicEntry& e : CollectGraphicsOf(roots))
        AppendGraphic(e, display.y, out);
}

// A convex polygon as triangles between its two chains from the topmost point down, each taking the
// next point lower on the screen. Every triangle spans a thin band of rows, so a rasteriser that scans
// a triangle's bounding box (the software one) visits each pixel about twice; a fan visits the whole
// shape once per triangle. Triangles keep the polygon's winding.
void UISystem::AppendConvexTriangles(const std::vector<glm::vec2>& pts, int first,
                                     std::vector<int>& indices) {
    const int n = static_cast<int>(pts.size());
    int top = 0;
    // Screen y grows downwards, so the topmost point has the smallest y; ties go to the leftmost.
    for (int i = 1; i < n; ++i)
        if (pts[i].y < pts[top].y || (pts[i].y == pts[top].y && pts[i].x < pts[top].x)) top = i;
    int a = top; // walks forwards
    int b = top; // walks backwards
    // For the square (0,0) (10,0) (10,10) (0,10), the first step only moves a to 1, since a and b
    // still coincide. The second adds triangle 1, 2, 0, and the third finds both chains at point 3
    // and closes with 2, 3, 0. That makes n - 2 triangles.
    for (int added = 1; added < n; ++added) {
        const int na = (a + 1) % n;
        const int nb = (b + n - 1) % n;
        if (na == nb) {
            indices.insert(indices.end(), {first + a, first + na, first + b});
            break;
        }
        if (pts[na].y <= pts[nb].y) {
            if (a != b) indices.insert(indices.end(), {first + a, first + na, first + b});
            a = na;
        } else {
            if (a != b) indices.insert(indices.end(), {first + a, first + nb, first + b});
            b = nb;
        }
    }
}

void UISystem::AppendGraphic(const UIGraphicEntry& e, int screenHeight, UIDrawList& out) {
    const Graphic* g = e.graphic;
    const float alpha = e.alpha * g->canvasAlpha();
    if (alpha <= 0.0f) return;
    UIDrawCommand base;
    base.sourceId = g->GetInstanceID();
    // The clip is rounded to whole pixels and flipped, so its upper edge becomes y0: on a screen
    // 100 high, y from 20 to 50 becomes 50 to 80. A clip with no pixels left drops the whole
    // graphic.
    if (e.clipped) {
        const int x0 = static_cast<int>(std::lround(e.clip.xMin()));
        const int x1 = static_cast<int>(std::lround(e.clip.xMax()));
        const int y0 = static_cast<int>(std::lround(screenHeight - e.clip.yMax()));
        const int y1 = static_cast<int>(std::lround(screenHeight - e.clip.yMin()));
        if (x1 <= x0 || y1 <= y0) return;
        base.clipped = true;
        base.clip = {x0, y0, x1 - x0, y1 - y0};
    }
    // The length of the matrix's x column is the number of pixels one unit covers horizontally.
    const float ppu = glm::length(glm::vec2(e.matrix[0]));
    UIMesh mesh;
    g->Populate(mesh, ppu);
    // Effects change the mesh in component order, while it is still in the rectangle's units and
    // untinted.
    for (const BaseMeshEffect* fx : g->gameObject()->GetComponents<BaseMeshEffect>())
        if (fx->enabled()) fx->ModifyMesh(mesh);
    const Color tint = g->tint();
    const float h = static_cast<float>(screenHeight);
    auto toScreen = [&](glm::vec2 p) {
        const glm::vec2 s(e.matrix * glm::vec4(p, 0.0f, 1.0f));
        return glm::vec2(s.x, h - s.y);
    };

    if (!mesh.polygons.empty()) {
        // All polygons of the graphic share one command, which covers the index range from
        // firstIndex on.
        UIDrawCommand cmd = base;
        cmd.kind = UIDrawCommand::Kind::Triangles;
        cmd.firstIndex = static_cast<int>(out.indices.size());
        for (const UIMesh::Polygon& poly : mesh.polygons) {
            std::vector<glm::vec2> pts;
            pts.reserve(poly.points.size());
            for (const glm::vec2& p : poly.points)
                pts.push_back(toScreen(p));
            // Done in pixels, after the transform, so points that scaling has brought together are
            // merged too. Fewer than three remaining points enclose no area.
            pts = Dedupe(std::move(pts));
            if (pts.size() < 3) continue;
            const UIVertex colour{0.0f,
                                  0.0f,
                                  Byte(poly.color.r * tint.r),
                                  Byte(poly.color.g * tint.g),
                                  Byte(poly.color.b * tint.b),
                                  Byte(poly.color.a * tint.a * alpha)};
            if (colour.a == 0) continue;
            const int first = static_cast<int>(out.vertices.size());
            for (const glm::vec2& p : pts) {
                UIVertex v = colour;
                v.x = p.x;
                v.y = p.y;
                out.vertices.push_back(v);
            }
            const int n = static_cast<int>(pts.size());
            if (poly.convex)
                UISystem::AppendConvexTriangles(pts, first, out.indices);
            else
                for (int i = 1; i + 1 < n; ++i)
                    out.indices.insert(out.indices.end(), {first, first + i, first + i + 1});
            if (!(poly.convex && poly.antialias)) continue;
            // A one-pixel rim fading to nothing outside the edge.
            float area = 0.0f;
            // The shoelace sum is twice the signed area, and its sign gives the winding. The
            // normals need it to point outwards whichever way the polygon runs.
            for (int i = 0; i < n; ++i) {
                const glm::vec2 a = pts[i], b = pts[(i + 1) % n];
                area += a.x * b.y - b.x * a.y;
            }
            const float side = area > 0.0f ? 1.0f : -1.0f;
            auto normal = [&](int i) {
                const glm::vec2 d = glm::normalize(pts[(i + 1) % n] - pts[i]);
                return side * glm::vec2(d.y, -d.x);
            };
            const int rim = static_cast<int>(out.vertices.size());
            for (int i = 0; i < n; ++i) {
                const glm::vec2 n0 = normal((i + n - 1) % n), n1 = normal(i);
                glm::vec2 avg = n0 + n1;
                const float len = glm::length(avg);
                // Two opposite normals cancel out and cannot be normalised, so the edge's own
                // normal stands in.
                avg = len > 1e-6f ? avg / len : n1;
                // Lengthens the offset at corners so the rim stays one pixel from both edges: at a
                // right angle the dot product is 0.707 and the offset 1.41. Sharp corners are
                // capped at 2 pixels.
                const float miter = std::min(2.0f, 1.0f / std::max(0.5f, glm::dot(avg, n1)));
                UIVertex v = colour;
                v.x = pts[i].x + avg.x * miter;
                v.y = pts[i].y + avg.y * miter;
                v.a = 0;
                out.vertices.push_back(v);
            }
            // Each edge gets a quad of two triangles between its full-alpha corners and their rim
            // points of alpha 0. Rim point i belongs to corner i, so the two index ranges run in
            // step.
            for (int i = 0; i < n; ++i) {
                const int j = (i + 1) % n;
                out.indices.insert(out.indices.end(),
                                   {first + i, rim + i, rim + j, first + i, rim + j, first + j});
            }
        }
        cmd.indexCount = static_cast<int>(out.indices.size()) - cmd.firstIndex;
        if (cmd.indexCount > 0) out.commands.push_back(cmd);
    }

    const float ppuY = glm::length(glm::vec2(e.matrix[1]));
    for (const UIMesh::TextLine& line : mesh.lines) {
        UITextRun run;
        run.text = line.text;
        // Text is sized by the vertical scale: font size 14 at scale 2 becomes 28 pixels, and
        // never less than 1.
        run.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(line.fontSize) * ppuY)));
        run.bold = line.bold;
        run.r = Byte(line.color.r * tint.r);
        run.g = Byte(line.color.g * tint.g);
        run.b = Byte(line.color.b * tint.b);
        run.a = Byte(line.color.a * tint.a * alpha);
        if (run.a == 0) continue;
        // A run has no rotation, so text under a turned graphic is set in the upright box around
        // its line.
        const Rect box = ScreenBox(e.matrix, line.box);
        run.x = box.xMin();
        run.y = h - box.yMax();
        run.w = box.width;
        run.h = box.height;
        run.align = line.align;
        UIDrawCommand cmd = base;
        cmd.kind = UIDrawCommand::Kind::Text;
        // The index is taken before the run is added. Text commands come after the triangles,
        // which puts a graphic's text over its own shapes.
        cmd.text = static_cast<int>(out.texts.size());
        out.texts.push_back(std::move(run));
        out.commands.push_back(cmd);
    }
}

} // namespace engine::UI
