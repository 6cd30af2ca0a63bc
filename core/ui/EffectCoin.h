#pragma once
// A counter of the UI root (gold or tickets): its number as plain decimal text, rolled by a tween, and
// the flight of a few icons from a point to a target, counting up as they land.
//
//   GoldTextEffect(end, time)   rolls the number to end; any running roll of either counter completes first;
//                               a text that is not a whole number starts at end (with a warning)
//   SpawnEffect(start, end, add, endMoney, cb, spr, isUpdateCoin)   the flight; cb when it has ended
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class RectTransform;
class Text;
struct Sprite;
} // namespace engine::UI

namespace Zarvo {

class EffectCoin : public engine::Behaviour {
public:
    static constexpr const char* TWEEN_TXT = "TWEEN_TXT";

    // Editor fields.
    std::vector<engine::Handle<engine::UI::RectTransform>> effectCoins;
    engine::Handle<engine::GameObject> EffectCoins;
    float allTimeSpawn = 0.3f;
    engine::Handle<engine::UI::Text> txtMainMoney;
    std::shared_ptr<const engine::UI::Sprite> defaultSpr;
    // How far (canvas units) the icons scatter around the start before they fly to the counter.
    float spawnSpread = 2.0f;

    void GoldTextEffect(int endMoney, float time);
    void SpawnEffect(glm::vec2 start, glm::vec2 posEnd, int moneyAdd, int endMoney,
                     std::function<void()> callback, std::shared_ptr<const engine::UI::Sprite> spr,
                     bool isUpdateCoin);
    // posSpawn plus a uniform offset in [-spawnSpread, spawnSpread] on x and y.
    glm::vec3 PosRandomSpawnRuby(glm::vec3 posSpawn) const;

    // The number shown; 0 when the text is not a plain decimal integer.
    int Value() const;

private:
    std::optional<int> ReadMoney() const;
    void WriteMoney(int value);
};

} // namespace Zarvo
