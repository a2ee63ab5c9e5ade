// The names of the game's pages, the values of the controller's current-page
// field `tranghientai`. A page is changed by writing one of these there.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::string_view kIntroPage = "tranggioithieu";    // publisher intro
inline constexpr std::string_view kTitlePage = "trangdau";          // title page
inline constexpr std::string_view kSettingsPage = "trangcaidat";    // settings
inline constexpr std::string_view kHelpPage = "trangtrogiup";       // help
inline constexpr std::string_view kHighScorePage = "trangdiemcao";  // high score
inline constexpr std::string_view kShopPage = "trangmuaban";        // shop
inline constexpr std::string_view kGoalPage = "trangbaomuctieu";    // the goal notice before a level
inline constexpr std::string_view kPlayPage = "trangsanchoi";       // the play field
inline constexpr std::string_view kLevelWonPage = "trangbaothang";  // level won
inline constexpr std::string_view kLevelLostPage = "trangbaothua";  // level lost

// Every page, in the order above.
inline constexpr std::array<std::string_view, 10> kAllPages = {
    kIntroPage, kTitlePage, kSettingsPage, kHelpPage,     kHighScorePage,
    kShopPage,  kGoalPage,  kPlayPage,     kLevelWonPage, kLevelLostPage};
