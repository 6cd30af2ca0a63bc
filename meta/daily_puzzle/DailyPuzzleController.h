#pragma once
// The daily puzzle controller as far as the game flow needs it: the loaded record and the play times of
// the current puzzle level. Loading, the day roll-over and the popups are not built yet.
#include <memory>

#include "core/data/IDailyPuzzleState.h"
#include "core/framework/IController.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/util/DateTime.h"
#include "meta/daily_puzzle/DailyPuzzleSaveData.h"

namespace Zarvo {

class DailyPuzzleController : public _BaseBehaviour, public IController, public IDailyPuzzleState {
public:
    static constexpr const char* DAILY_PUZZLE_SECRET = "DAILY_PUZZLE_SECRET";

    std::shared_ptr<DailyPuzzleSaveData> DailyPuzzleSaveData_ = std::make_shared<DailyPuzzleSaveData>();
    bool isEnterDailyPuzzlePopup = false; // not saved
    DateTime startTimePlay;               // start of the current puzzle level; not saved
    DateTime endTimePlay;                 // end of the last puzzle level, stamped by the game flow; not saved

    void LocateController() override;

    const std::vector<PuzzleData>* Puzzles() const override;
    bool IsClaimAllPuzzle() const override {
        return DailyPuzzleSaveData_ && DailyPuzzleSaveData_->isClaimAllPuzzle;
    }
    bool IsEnterDailyPuzzlePopup() const override { return isEnterDailyPuzzlePopup; }
    DateTime StartTimePlay() const override { return startTimePlay; }
    DateTime EndTimePlay() const override { return endTimePlay; }
    void SetEndTimePlay(DateTime time) override { endTimePlay = time; }
};

} // namespace Zarvo
