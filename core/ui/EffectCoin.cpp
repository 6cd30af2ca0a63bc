/*
 * Flies coin icons to a counter and rolls the counter's number. SpawnEffect prepares the icons and
 * builds one sequence in which each icon bursts out, flies to the end point and adds its share;
 * the end of the sequence writes the exact total, hides the group and calls back. GoldTextEffect
 * is a separate path that rolls the number with an integer tween. The counter's text itself holds
 * the shown value, so both paths write to it.
 */
#include "core/ui/EffectCoin.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "core/framework/EventController.h"
#include "core/util/StringHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zarvo {

namespace {
constexpr const char* SOUND_COIN = "Sound.COIN";
}

// The number must use up the whole text: "120" gives 120, while "1,200", " 12", an empty text or a
// number too large for an int gives nothing.
std::optional<int> EffectCoin::ReadMoney() const {
    if (!txtMainMoney) return std::nullopt;
    const std::string& text = txtMainMoney->text();
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int EffectCoin::Value() const {
    return ReadMoney().value_or(0);
}

void EffectCoin::WriteMoney(int value) {
    if (txtMainMoney) txtMainMoney->SetText(std::to_string(value));
}

void EffectCoin::GoldTextEffect(int endMoney, float time) {
    // Both counters share the id: a running roll writes its own final value first.
    engine::Tweens::Kill(TWEEN_TXT, true);
    // Without a readable number the roll starts at its own end, so it shows endMoney throughout.
    int start = endMoney;
    if (const std::optional<int> shown = ReadMoney()) {
        start = *shown;
    } else if (txtMainMoney) {
        engine::Debug::LogWarning("EffectCoin: the counter text \"" +
                                  StringHelper::Printable(txtMainMoney->text()) +
                                  "\" is not a whole number; it shows " + std::to_string(endMoney));
    }
    engine::Handle<EffectCoin> self(this);
    // Comes after the kill, so an older roll cannot write over this value.
    if (time <= 0.0f) {
        WriteMoney(endMoney);
        return;
    }
    auto tween = engine::Tweens::DoInt([start] { return start; },
                                       [self](int v) {
                                           if (self) self->WriteMoney(v);
                                       },
                                       endMoney, time);
    tween->SetId(TWEEN_TXT);
    tween->SetTarget(this);
    tween->OnComplete([self, endMoney] {
        if (self) self->WriteMoney(endMoney);
    });
}

glm::vec3 EffectCoin::PosRandomSpawnRuby(glm::vec3 posSpawn) const {
    // The offsets are drawn apart for x and y, so the icons fill a square around the start; z is
    // kept.
    return {posSpawn.x + engine::Random::Range(-spawnSpread, spawnSpread),
            posSpawn.y + engine::Random::Range(-spawnSpread, spawnSpread), posSpawn.z};
}

void EffectCoin::SpawnEffect(glm::vec2 start, glm::vec2 posEnd, int moneyAdd, int endMoney,
                             std::function<void()> callback, std::shared_ptr<const engine::UI::Sprite> spr,
                             bool isUpdateCoin) {
    // With nothing to add no icon flies and the counter is left untouched, but the caller still
    // gets its callback.
    if (moneyAdd <= 0) {
        if (callback) callback();
        return;
    }
    const auto sprite = spr ? spr : defaultSpr;
    // Every icon is reset, as fewer than all may fly this time and some may still be out from an
    // earlier show.
    for (const auto& icon : effectCoins) {
        if (!icon) continue;
        icon->gameObject()->SetActive(false);
        if (auto* image = icon->gameObject()->GetComponent<engine::UI::Image>()) image->SetSprite(sprite);
    }
    // No more icons than coins: adding 3 with ten icons flies three.
    const int n = std::min(static_cast<int>(effectCoins.size()), moneyAdd);
    // Whole division drops the remainder: 100 over 8 icons adds 12 each, 96 in all, and the final
    // write brings the last 4.
    const int perIcon = n > 0 ? moneyAdd / n : 0;
    // Shared by the landing callbacks, which run after this method has returned.
    auto moneyStart = std::make_shared<int>(endMoney - moneyAdd);

    if (EffectCoins) EffectCoins->SetActive(true);
    WriteMoney(isUpdateCoin ? *moneyStart : endMoney);
    EventController::RaiseEvent(SOUND_COIN);

    engine::Handle<EffectCoin> self(this);
    auto seq = engine::Tweens::CreateSequence();
    for (int i = 0; i < n; ++i) {
        engine::UI::RectTransform* icon = effectCoins[static_cast<size_t>(i)].Get();
        if (!icon) continue;
        engine::Transform* t = icon->gameObject()->transform();
        const glm::vec3 from(start.x, start.y, 0.0f);
        t->SetLocalScale(glm::vec3(1.0f));
        t->SetPosition(from);
        icon->gameObject()->SetActive(true);
        // Later icons take longer to burst out: with ten icons and an allTimeSpawn of 0.5, the
        // first takes 0.2 s and the last 1.1 s.
        const float ti = 0.2f + 2.0f * static_cast<float>(i) * allTimeSpawn / static_cast<float>(n);
        auto out = engine::Tweens::DoMove(t, PosRandomSpawnRuby(from), ti);
        out->SetEase(engine::Ease::OutQuad);
        seq->Insert(0.0f, out);
        seq->InsertCallback(ti, [] { EventController::RaiseEvent(SOUND_COIN); });
        auto in = engine::Tweens::DoMove(t, glm::vec3(posEnd.x, posEnd.y, 0.0f),
                                         0.1f + 0.025f * static_cast<float>(i));
        in->SetEase(engine::Ease::OutQuad);
        engine::Handle<engine::GameObject> iconObj(icon->gameObject());
        in->OnComplete([self, iconObj, moneyStart, perIcon, isUpdateCoin, endMoney] {
            *moneyStart += perIcon;
            if (self) self->WriteMoney(isUpdateCoin ? *moneyStart : endMoney);
            if (iconObj) iconObj->SetActive(false);
        });
        // Placed where the icon's own burst ends, so icons land one by one instead of waiting for
        // the slowest.
        seq->Insert(ti, in);
    }
    seq->OnComplete([self, endMoney, callback] {
        if (self) {
            self->WriteMoney(endMoney);
            if (self->EffectCoins) self->EffectCoins->SetActive(false);
        }
        // Outside the check, so the caller is told even when this object is gone.
        if (callback) callback();
    });
}

} // namespace Zarvo
