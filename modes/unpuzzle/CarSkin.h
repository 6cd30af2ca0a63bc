#pragma once
// A car's body colour and its blink.
//
//   RandomCarColor(seed)   UnpuzzleConfig.Materials drawn by RandomUtils::SampleWithSeed
//   Blink(delay)           after delay the blink colour for BLINK_TIME, then the car's own again
//                          (sequence id: the object's name + "Blink")
#include "core/data/AssetIds.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class ShapeRenderer;
}

namespace Zarvo::Unpuzzle {

class CarSkin : public _BaseBehaviour {
public:
    static constexpr float BLINK_TIME = 0.2f;

    engine::Handle<engine::ShapeRenderer> m_MeshRenderer;
    MaterialId m_CurrentMaterial;

    void RandomCarColor(int seed);
    void Blink(float delay);
    // The body shows a material.
    void SetMaterial(const MaterialId& material);
    MaterialId ShownMaterial() const { return m_Shown; }

private:
    MaterialId m_Shown;
};

} // namespace Zarvo::Unpuzzle
