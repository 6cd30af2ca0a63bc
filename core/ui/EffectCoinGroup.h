#pragma once
// A burst of coins: they spring out around a point, then fly one after another to a target, and the
// gold is added as they arrive.
//
//   ShowEffect(add, coins[, from, to])   phase one (timeFly x 0.3 s): the coins scatter within spawnRadius
//                                        of from; phase two: coin k leaves 0.02 x k s in and flies timeFly
//                                        to to; actionAddGold(add) at timeFly + 0.02 s; then "SAVE_DATA".
//                                        A second burst kills the first (TWEEN_ID).
// The pool of coins only grows; they are made from the coinPrefab template under coinParent (the
// group's own object when unset).
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class Transform;
}

namespace Zarvo {

class EffectCoinGroup : public _BaseBehaviour, public IGroup {
public:
    static constexpr const char* SAVE_DATA = "SAVE_DATA";
    static constexpr float SCATTER_PART = 0.3f; // of timeFly
    static constexpr float STAGGER = 0.02f;     // seconds between departures

    // Editor fields.
    std::string coinPrefab;
    engine::Handle<engine::Transform> coinParent;
    float spawnRadius = 0.8f;
    float timeFly = 0.5f;
    engine::Handle<engine::Transform> coinMoveFromT;
    engine::Handle<engine::Transform> coinMoveToT;
    std::function<void(int)> actionAddGold;

    // "EffectCoin" and the object's instance id.
    std::string TWEEN_ID() const;

    void LocateGroup() override;
    void ShowEffect(int addNumber, int coinNumber);
    void ShowEffect(int addNumber, int coinNumber, const glm::vec3& from, const glm::vec3& to);
    void ShowTest();

    // The pooled coins, for tests.
    const std::vector<engine::Handle<engine::Transform>>& ListCoin() const { return m_ListCoin; }

private:
    std::vector<engine::Handle<engine::Transform>> m_ListCoin;
};

} // namespace Zarvo
