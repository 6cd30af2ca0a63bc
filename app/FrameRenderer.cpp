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

bool FrameRenderer::RenderFrame(Painter& painter, int width, int height, const engine::Color& clear) {
    m_DrawList.Clear();
    if (!painter.ok() || width <= 0 || height <= 0) return false;
    engine::Camera::SetDisplaySize(width, height);

    const bool hidden = overlay.draw && overlay.hidesTarget && overlay.hidesTarget(width, height);
    if (!hidden)
        painter.Clear(SDL_Color{engine::Color::ToByte(clear.r), engine::Color::ToByte(clear.g),
                                engine::Color::ToByte(clear.b), engine::Color::ToByte(clear.a)});
    bool ok = true;
    if (engine::Camera* camera = engine::Camera::main()) {
        if (hidden) {
            camera->Render(); // its hooks still see the frame
        } else {
            camera->Render([this, width, height](engine::Camera& c) {
                engine::RenderSystem::BuildDrawList(c, width, height, m_DrawList);
            });
            ok = Submit(painter, m_DrawList);
            for (engine::Camera* overlayCamera : engine::Camera::overlayCameras())
                overlayCamera->Render([this, width, height, &ok, &painter](engine::Camera& c) {
                    engine::RenderSystem::BuildDrawList(c, width, height, m_OverlayDrawList);
                    ok = Submit(painter, m_OverlayDrawList) && ok;
                });
        }
    }
    if (overlay.draw) overlay.draw(painter);
    return ok;
}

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
        const auto flush = [&](int end) {
            if (end > runStart && !painter.Triangles(m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                                                     indices + runStart, end - runStart, batch.blend))
                ok = false;
        };
        for (int t = 0; t + 6 <= batch.indexCount;) {
            const std::optional<SDL_FRect> rect =
                batch.blend ? std::nullopt : AxisRect(list.vertices.data(), indices + t);
            if (!rect) {
                t += 3;
                continue;
            }
            flush(t);
            const engine::DrawVertex& v = list.vertices[indices[t]];
            const SDL_Rect pixels = PixelRect(*rect);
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
