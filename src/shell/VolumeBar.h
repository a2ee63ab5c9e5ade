// The settings page's volume bar, design units: slot i spans x from
// kVolumeBarLeft + kVolumeSlotWidth × i to the next slot's left edge and y
// from kVolumeBarTop to kVolumeBarBottom. A tap takes a slot only strictly
// inside these bounds, so a press on a border between two slots selects
// neither. Read by the settings page's tap and the keyboard focus.
#pragma once

inline constexpr int kVolumeBarLeft = 220;
inline constexpr int kVolumeSlotWidth = 30;
inline constexpr int kVolumeBarTop = 100;
inline constexpr int kVolumeBarBottom = 163;
inline constexpr int kVolumeSlotCount = 11;
