/*
 * Turns live particles into coloured polygons for the UI mesh. Populate reads the ParticleSystem
 * on the same object, tints and fades each particle, then builds its corners from two scaled axes
 * round its position. It keeps no state, so the same particles give the same mesh.
 */
#include "engine/ui/ParticleGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"

namespace engine::UI {

void ParticleGraphic::Populate(UIMesh& mesh, float) const {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system) return;
    const bool disc = system->renderer.shape == ShapeKind::Disc;
    const int corners = disc ? std::max(system->renderer.segments, 3) : 4;
    const Color tint = color();
    for (const Particle& p : system->particles()) {
        // Written as a negation so that a NaN size is skipped along with zero and negative ones.
        if (!(p.size > 0.0f)) continue;
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        if (system->renderer.fadeOut && p.startLifetime > 0.0f)
            c.a *= std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f);
        // Each particle's own start lifetime seeds its spin, so neighbours do not turn in step.
        const float age = p.startLifetime - p.remainingLifetime;
        const float angle = flutter ? p.startLifetime * 97.0f + age * 5.0f : 0.0f;
        // The width swings between 0.35 and 1.0 of the full size, so a quad never closes to a
        // line.
        const float narrow =
            flutter ? 0.35f + 0.65f * std::fabs(std::sin(p.startLifetime * 53.0f + age * 7.0f)) : 1.0f;
        const float half = p.size * 0.5f;
        const glm::vec2 axisX(std::cos(angle) * half * narrow, std::sin(angle) * half * narrow);
        const glm::vec2 axisY(-std::sin(angle) * half, std::cos(angle) * half);
        const glm::vec2 at(p.position.x, p.position.y);
        UIMesh::Polygon poly;
        poly.color = c;
        for (int i = 0; i < corners; ++i) {
            const float t = disc ? 6.2831853f * static_cast<float>(i) / static_cast<float>(corners)
                                 : 1.5707963f * static_cast<float>(i) + 0.7853982f;
            // Quad corners lie at 45, 135, 225 and 315 degrees; taking just the signs gives
            // offsets of 1 or -1, so the sides reach the full half size instead of 0.707 of it.
            const float sx = disc ? std::cos(t) : (std::cos(t) > 0.0f ? 1.0f : -1.0f);
            const float sy = disc ? std::sin(t) : (std::sin(t) > 0.0f ? 1.0f : -1.0f);
            poly.points.push_back(at + axisX * sx + axisY * sy);
        }
        mesh.polygons.push_back(std::move(poly));
    }
}

} // namespace engine::UI
