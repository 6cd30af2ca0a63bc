#pragma once
// The UI root's effects: the confetti of a win over the screens, the red-light flash over everything but
// the popups, and the coin burst with its coin template ("UI/EffectCoin"). Fills the group's flash field.
namespace engine {
class GameObject;
}

namespace Zarvo {
class ConfettiGroup;
class EffectCoin;
class EffectCoinGroup;
class ScreenEffect;
class UIGroup;
} // namespace Zarvo

namespace Zarvo::App {

struct EffectParts {
    ConfettiGroup* confetti = nullptr;
    ScreenEffect* flash = nullptr;
    EffectCoinGroup* coinBurst = nullptr;
};

// The confetti under parent now (call it after the screens, so it draws over them).
ConfettiGroup* BuildConfetti(engine::GameObject* parent);
// The flash and the coin burst under parent (after the counters: the burst flies to gold's icon, which
// may be null); ui may be null.
void BuildFlashAndCoinBurst(engine::GameObject* parent, EffectCoin* gold, UIGroup* ui, EffectParts& parts);

} // namespace Zarvo::App
