/*
 * Plays a coin burst as one tagged sequence with a scatter half and a flight half. Coins come from
 * a list that is topped up and reused, so each burst first kills the previous one and resets the
 * whole list. Gold and the save event hang on the sequence's timeline, not on single coins, so
 * they run even with no coins to show.
 */
#include "core/ui/EffectCoinGroup.h"

#include <cmath>

#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"

namespace Zarvo {

namespace {

// Uniform in the unit disc.
glm::vec3 InsideUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 6.2831853f);
    // The square root keeps the density even: a draw of 0.25 gives radius 0.5, and that inner disc
    // holds a quarter of the area.
    const float r = std::sqrt(engine::Random::value());
    return {r * std::cos(angle), r * std::sin(angle), 0.0f};
}

// An unset or destroyed marker gives the world origin.
glm::vec3 PositionOf(const engine::Handle<engine::Transform>& t) {
    return t ? t->position() : glm::vec3(0.0f);
}

} // namespace

std::string EffectCoinGroup::TWEEN_ID() const {
    return "EffectCoin" + std::to_string(gameObject()->GetInstanceID());
}

void EffectCoinGroup::LocateGroup() {
    Pool::Set<EffectCoinGroup>(this);
}

void EffectCoinGroup::ShowEffect(int addNumber, int coinNumber) {
    ShowEffect(addNumber, coinNumber, PositionOf(coinMoveFromT), PositionOf(coinMoveToT));
}

void EffectCoinGroup::ShowTest() {
    ShowEffect(0, 10);
}

void EffectCoinGroup::ShowEffect(int addNumber, int coinNumber, const glm::vec3& from, const glm::vec3& to) {
    engine::Tweens::Kill(TWEEN_ID());
    engine::Transform* parent = coinParent ? coinParent.Get() : transform();
    while (static_cast<int>(m_ListCoin.size()) < coinNumber) {
        engine::GameObject* coin = engine::Templates::Instantiate(coinPrefab, parent);
        if (!coin) {
            // Another try would fail the same way, so the burst goes on with the coins it already
            // has.
            engine::Debug::LogWarning("EffectCoinGroup: no coin template \"" + coinPrefab + "\"");
            break;
        }
        coin->transform()->SetLocalScale(glm::vec3(1.0f));
        m_ListCoin.emplace_back(coin->transform());
    }
    // Covers the whole list, not just this burst's coins, since a larger killed burst may have
    // left others in mid-flight.
    for (const auto& coin : m_ListCoin)
        if (coin) {
            coin->SetPosition(from);
            coin->gameObject()->SetActive(false);
        }

    auto scatter = engine::Tweens::CreateSequence();
    auto fly = engine::Tweens::CreateSequence();
    const int count = std::min<int>(coinNumber, static_cast<int>(m_ListCoin.size()));
    for (int k = 0; k < count; ++k) {
        engine::Transform* coin = m_ListCoin[static_cast<size_t>(k)].Get();
        if (!coin) continue;
        coin->gameObject()->SetActive(true);
        auto out =
            engine::Tweens::DoMove(coin, from + InsideUnitCircle() * spawnRadius, timeFly * SCATTER_PART);
        out->SetEase(engine::Ease::InQuart);
        scatter->Insert(0.0f, out);
        auto in = engine::Tweens::DoMove(coin, to, timeFly);
        in->SetEase(engine::Ease::InQuart);
        const engine::Handle<engine::GameObject> coinObject(coin->gameObject());
        in->OnComplete([coinObject] {
            if (coinObject) coinObject->SetActive(false);
        });
        // With the defaults, coin 0 leaves at 0.02 s and coin 9 at 0.2 s, landing at 0.7 s.
        fly->Insert(STAGGER * static_cast<float>(k + 1), in);
    }
    const engine::Handle<EffectCoinGroup> self(this);
    // This is the moment coin 0 lands: 0.52 s into the flight by default.
    fly->InsertCallback(timeFly + STAGGER, [self, addNumber] {
        if (self && self->actionAddGold) self->actionAddGold(addNumber);
    });

    auto whole = engine::Tweens::CreateSequence();
    whole->Append(scatter);
    whole->Append(fly);
    whole->AppendCallback([] { EventController::RaiseEvent(SAVE_DATA); });
    // Only the outer sequence carries the id, so the kill at the top must reach both halves
    // through it.
    whole->SetId(TWEEN_ID());
}

} // namespace Zarvo
