#pragma once
// The daily puzzles' badge on a screen's puzzle button: its first child shows how many puzzles are still
// open, its second marks "all solved, reward waiting"; the badge shows while a reward waits or while open
// puzzles were not looked at yet.
#include <algorithm>
#include <string>

#include "core/data/IDailyPuzzleState.h"
#include "core/data/PuzzleData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace Zarvo {

inline void ShowPuzzleBadge(engine::GameObject* badge, const IDailyPuzzleState& puzzles) {
    if (!badge || !puzzles.Puzzles()) return;
    const auto& list = *puzzles.Puzzles();
    const int open = static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const PuzzleData& p) { return !p.isComplete; }));
    const bool isAllClaimed = puzzles.IsClaimAllPuzzle();
    const auto& children = badge->transform()->children();
    if (!children.empty())
        if (auto* count = children[0]->gameObject()->GetComponentInChildren<engine::UI::Text>(true))
            count->SetText(std::to_string(open));
    if (children.size() > 1) children[1]->gameObject()->SetActive(open == 0 && !isAllClaimed);
    badge->SetActive((!isAllClaimed && open == 0) || (open > 0 && !puzzles.IsEnterDailyPuzzlePopup()));
}

} // namespace Zarvo
