/*
 * Draws one frame from the main camera, the overlay cameras above it and an optional overlay. The
 * cameras first fill draw lists that are kept between frames, which shows whether anything
 * changed. On a software canvas an unchanged scene is restored from saved pixels; otherwise the
 * lists are submitted in order, with flat rectangles taken out of the triangle runs. The overlay
 * is drawn afterwards in both cases, so it is not part of the saved picture.
 */
#include "app/FrameRenderer.h"

#include <optional>

#include "app/AxisRect.h"

#include "engine/Camera.h"
#include "engine/RenderSystem.h"

namespace Zarvo::App {

bool FrameRenderer::RenderFrame(SDL_Renderer* renderer, int width, int height, const engine::Color& clear) {
    Painter painter(renderer);
    return RenderFrame(painter, width, height, clear);
}

// Returns false when the painter or size is unusable or when a drawing call fails. A frame without
// a usable target, or one fully hidden by the overlay, also gives up the lists and the kept
// picture, so the next visible frame is drawn afresh.
bool FrameRenderer::RenderFrame(Painter& painter, int width, int height, const engine::Color& clear) {
    if (!painter.ok() || width <= 0 || height <= 0) {
        m_DrawList.Clear();
        m_OverlayDrawLists.clear();
        m_Still.held = false;
        return false;
    }
    engine::Camera::SetDisplaySize(width, height);

    const bool hidden = overlay.draw && overlay.hidesTarget && overlay.hidesTarget(width, height);
    engine::Camera* camera = engine::Camera::main();
    bool ok = true;
    if (hidden) {
        m_DrawList.Clear();
        m_OverlayDrawLists.clear();
        m_Still.held = false;
        if (camera) camera->Render(); // its hooks still see the frame
    } else {
        // Every list first, then the pictures: a list that comes out as before is known before drawing.
        bool listsKept = false;
        if (camera) {
            camera->Render([this, width, height](engine::Camera& c) {
                engine::RenderSystem::BuildDrawList(c, width, height, m_DrawList);
            });
            const std::vector<engine::Camera*> above = engine::Camera::overlayCameras();
            // The count is compared before the resize below; an overlay camera added or removed
            // makes the frame count as changed even if each list is unchanged.
            listsKept = m_DrawList.unchanged && above.size() == m_OverlayDrawLists.size();
            m_OverlayDrawLists.resize(above.size());
            for (size_t i = 0; i < above.size(); ++i) {
                engine::DrawList& list = m_OverlayDrawLists[i];
                above[i]->Render([&list, width, height](engine::Camera& c) {
                    engine::RenderSystem::BuildDrawList(c, width, height, list);
                });
                listsKept = listsKept && list.unchanged;
            }
        } else {
            m_DrawList.Clear();
            m_OverlayDrawLists.clear();
        }
        const SDL_Color background{engine::Color::ToByte(clear.r), engine::Color::ToByte(clear.g),
                                   engine::Color::ToByte(clear.b), engine::Color::ToByte(clear.a)};
        SoftwareCanvas* canvas = painter.canvas();
        std::optional<SDL_Rect> covered;
        if (canvas && overlay.draw && overlay.coveredRect) covered = overlay.coveredRect();
        const auto sameRect = [](const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
            return a.has_value() == b.has_value() &&
                   (!a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h));
        };
        // The same lists over the same clear make the same picture, so a canvas gets back the one kept
        // before. It is kept only once a second frame comes out alike: a board that moves pays no copies.
        const bool still = canvas && listsKept;
        // Traced over a board at rest: the first unchanged frame finds nothing held, so it is
        // drawn and saved; the next one matches and is only restored. A new size, clear colour,
        // alpha mask or covered area forces a redraw.
        const bool same = still && m_Still.held && m_Still.width == width && m_Still.height == height &&
                          m_Still.alphaMask == canvas->alphaMask() && m_Still.clear.r == background.r &&
                          m_Still.clear.g == background.g && m_Still.clear.b == background.b &&
                          m_Still.clear.a == background.a && sameRect(m_Still.covered, covered);
        if (canvas) canvas->SetCovered(covered ? &*covered : nullptr);
        if (!same || !painter.RestorePixels(m_Still.pixels)) {
            // Dropped before drawing, so a failed draw or save cannot leave an outdated picture
            // marked as valid.
            m_Still.held = false;
            painter.Clear(background);
            if (camera) {
                ok = Submit(painter, m_DrawList);
                // Submit stands before the && so that the remaining lists are still drawn after
                // one has failed.
                for (const engine::DrawList& list : m_OverlayDrawLists)
                    ok = Submit(painter, list) && ok;
            }
            // Only a complete picture is kept: drawn without failure, on a canvas exactly as large
            // as the frame.
            if (still && ok && canvas->width() == width && canvas->height() == height &&
                painter.SavePixels(m_Still.pixels)) {
                m_Still.held = true;
                m_Still.width = width;
                m_Still.height = height;
                m_Still.alphaMask = canvas->alphaMask();
                m_Still.clear = background;
                m_Still.covered = covered;
            }
        }
    }
    if (overlay.draw) overlay.draw(painter);
    // The covered area belongs to this frame alone and must not limit later drawing on the canvas.
    if (SoftwareCanvas* canvas = painter.canvas()) canvas->SetCovered(nullptr);
    return ok;
}

// Converts the vertices once for the whole list, then walks each batch in order. A failed call is
// remembered but does not stop the rest.
bool FrameRenderer::Submit(Painter& painter, const engine::DrawList& list) {
    m_Vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const engine::DrawVertex& v = list.vertices[i];
        m_Vertices[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0.0f, 0.0f}};
    }
    bool ok = true;
    for (const engine::DrawBatch& batch : list.batches) {
        if (batch.indexCount <= 0) continue;
        const int* indices = list.indices.data() + batch.firstIndex;
        // Flat faces seen square-on (tiles, roofs, the ground) are rectangles on the screen: filled as
        // such, in their place in the painter's order, between runs of ordinary triangles.
        int runStart = 0;
        // Sends the triangles gathered since runStart, up to but not including end; an empty run
        // sends nothing.
        const auto flush = [&](int end) {
            if (end > runStart && !painter.Triangles(m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                                                     indices + runStart, end - runStart, batch.blend))
                ok = false;
        };
        // With 15 indices and a rectangle at 3 to 8, the step at 3 flushes 0 to 2, fills the
        // rectangle and moves both t and runStart to 9. The final flush sends 9 to 14. Steps of
        // one triangle let a pair begin at any triangle.
        for (int t = 0; t + 6 <= batch.indexCount;) {
            // Blended batches are never tested, so they go out whole as triangles.
            const std::optional<SDL_FRect> rect =
                batch.blend ? std::nullopt : AxisRect(list.vertices.data(), indices + t);
            if (!rect) {
                t += 3;
                continue;
            }
            flush(t);
            // Any of the six vertices would do, since AxisRect accepts only pairs of a single
            // colour.
            const engine::DrawVertex& v = list.vertices[indices[t]];
            const SDL_Rect pixels = PixelRect(*rect);
            // A rectangle that holds no pixel centre is skipped without being an error, and its
            // two triangles still count as dealt with.
            if (pixels.w > 0 && pixels.h > 0 &&
                !painter.FillRect(pixels, SDL_Color{v.r, v.g, v.b, v.a}, false))
                ok = false;
            t += 6;
            runStart = t;
        }
        flush(batch.indexCount);
    }
    painter.Finish();
    return ok;
}

} // namespace Zarvo::App
