#include "app/FrameRenderer.h"

#include <optional>

#include "app/AxisRect.h"

#include "engine/Camera.h"
#include "engine/RenderSystem.h"

namespace Zarvo::App {

bool FrameRenderer::RenderFrame(SDL_Renderer* renderer, int width, int height, const engine::Color& clear) {
    m_DrawList.Clear();
    if (!renderer || width <= 0 || height <= 0) return false;
    engine::Camera::SetDisplaySize(width, height);

    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, engine::Color::ToByte(clear.r), engine::Color::ToByte(clear.g),
                           engine::Color::ToByte(clear.b), engine::Color::ToByte(clear.a));
    SDL_RenderClear(renderer);

    bool ok = true;
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->Render([this, width, height](engine::Camera& c) {
            engine::RenderSystem::BuildDrawList(c, width, height, m_DrawList);
        });
        ok = Submit(renderer, m_DrawList);
    }
    if (overlay) overlay(renderer);
    return ok;
}

bool FrameRenderer::Submit(SDL_Renderer* renderer, const engine::DrawList& list) {
    m_Vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const engine::DrawVertex& v = list.vertices[i];
        m_Vertices[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0.0f, 0.0f}};
    }
    bool ok = true;
    for (const engine::DrawBatch& batch : list.batches) {
        if (batch.indexCount <= 0) continue;
        SDL_SetRenderDrawBlendMode(renderer, batch.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const int* indices = list.indices.data() + batch.firstIndex;
        // Flat faces seen square-on (tiles, roofs, the ground) are rectangles on the screen: filled as
        // such, in their place in the painter's order, between runs of ordinary triangles.
        int runStart = 0;
        const auto flush = [&](int end) {
            if (end > runStart &&
                SDL_RenderGeometry(renderer, nullptr, m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                                   indices + runStart, end - runStart) != 0)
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
            SDL_SetRenderDrawColor(renderer, v.r, v.g, v.b, v.a);
            if (pixels.w > 0 && pixels.h > 0 && SDL_RenderFillRect(renderer, &pixels) != 0) ok = false;
            t += 6;
            runStart = t;
        }
        flush(batch.indexCount);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    return ok;
}

} // namespace Zarvo::App
