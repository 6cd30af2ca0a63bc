/*
 * Keeps two materials apart: the car's own, drawn from the config by seed, and the one shown at
 * the moment. Drawing a colour sets both, while a blink changes only the shown one and then goes
 * back to the car's own.
 */
#include "modes/unpuzzle/CarSkin.h"

#include "core/util/RandomUtils.h"
#include "engine/GameObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/UnpuzzleConfig.h"
#include "modes/unpuzzle/UnpuzzlePalette.h"

namespace Zarvo::Unpuzzle {

void CarSkin::SetMaterial(const MaterialId& material) {
    m_Shown = material;
    if (m_MeshRenderer) m_MeshRenderer->color = UnpuzzlePalette::MaterialColor(material);
}

void CarSkin::RandomCarColor(int seed) {
    const Unpuzzle::UnpuzzleConfig* config = UnpuzzleConfig();
    // Without a config or materials the car keeps the colour it has.
    if (!config || config->Materials.empty()) return;
    m_CurrentMaterial = RandomUtils::SampleWithSeed(config->Materials, seed);
    SetMaterial(m_CurrentMaterial);
}

void CarSkin::Blink(float delay) {
    const Unpuzzle::UnpuzzleConfig* config = UnpuzzleConfig();
    const MaterialId blink = config ? config->blinkMaterial : MaterialId(UnpuzzlePalette::BLINK_MATERIAL);
    // The callbacks run later, when the skin may be gone, so they hold a handle and look it up
    // each time instead of keeping a raw pointer.
    const engine::Handle<CarSkin> self(this);
    auto sequence = engine::Tweens::CreateSequence();
    sequence->SetId(gameObject()->name() + "Blink");
    sequence->SetTarget(gameObject());
    sequence->AppendInterval(delay);
    sequence->AppendCallback([self, blink] {
        if (CarSkin* s = self.Get()) s->SetMaterial(blink);
    });
    sequence->AppendInterval(BLINK_TIME);
    sequence->AppendCallback([self] {
        // The own material is read when this runs, so a colour drawn during the blink is the one
        // restored.
        if (CarSkin* s = self.Get()) s->SetMaterial(s->m_CurrentMaterial);
    });
}

} // namespace Zarvo::Unpuzzle
