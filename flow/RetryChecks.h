#pragma once
// The two questions a restart, a retry or a way home asks before the level is given up: a running win
// streak would be lost (the give-up popup asks first), a milestone reward of this level would be
// forfeited (the retry-milestone popup asks first). Each opens its popup and answers true when it
// holds; a popup whose feature is not in this build is not there to ask, and the step goes on.
namespace Zarvo::RetryChecks {

// The most wins of a streak that a way home still asks to give up; seven wins have won it.
constexpr int GIVE_UP_MAX_WINS = 6;

// A streak runs (its feature on); with isOnlyBeforeWon, only while it has at most GIVE_UP_MAX_WINS wins.
bool AskGiveUpStreak(bool isOnlyBeforeWon);
// Normal mode with milestones on, the tracked level a milestone and not lost before.
bool IsMilestoneAtStake();
// IsMilestoneAtStake, and the retry-milestone popup opens.
bool AskRetryMilestone();

} // namespace Zarvo::RetryChecks
