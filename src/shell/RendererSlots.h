// The slots of the controller's fourteen bitmap-text renderers `bokytu`.
// Each slot serves one purpose only, so that the rebuild of every text image
// can repeat a slot's last request into the image it made.
#pragma once

inline constexpr int kVersionSlot = 0;       // version line
inline constexpr int kItemInfoSlot = 1;      // item description in the shop
inline constexpr int kRewardNameSlot = 2;    // the miner's reward names
inline constexpr int kLevelSlot = 3;         // level number
inline constexpr int kSecondsSlot = 4;       // seconds left
inline constexpr int kDynamiteSlot = 5;      // dynamite count
inline constexpr int kSpeechSlot = 6;        // shopkeeper's speech
inline constexpr int kNoticeSlot = 7;        // notice-board text
inline constexpr int kMoneySlot = 8;         // money in the shop
inline constexpr int kLevelLabelSlot = 9;    // level label in the shop
inline constexpr int kScoreGoalSlot = 10;    // score and goal
inline constexpr int kValueLabelSlot = 11;   // the miner's value labels
inline constexpr int kDialogTitleSlot = 12;  // dialog title
inline constexpr int kDialogBodySlot = 13;   // dialog body
inline constexpr int kRendererSlotCount = 14;
