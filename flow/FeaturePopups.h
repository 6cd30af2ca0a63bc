#pragma once
// The popups that the home screens' entry buttons and the UI controller's offers open, found in one
// place: each answers null while its feature is not in the game, and the callers then show no button and
// open no offer.
namespace Zarvo {

class BasePopup;

enum class FeaturePopup {
    Setting, // the home settings popup
    DailySpin,
    Shop,
    RemoveAds,      // the remove-ads and starter-pack offer
    ChallengeLevel, // the hard and insane challenge picker
    DailyPuzzle,
    DailyChallenge,
    Leaderboard,
    DoubleMedal,
    LevelRace, // the race offer
    WinStreak,
    DailyReward,
    TryMatching, // the match mode's invitation
    Roundabout,  // the offer before a drive-out level
};

BasePopup* FindFeaturePopup(FeaturePopup popup);
// Opens it with its own Show; false when the feature is not there.
bool ShowFeaturePopup(FeaturePopup popup);

} // namespace Zarvo
