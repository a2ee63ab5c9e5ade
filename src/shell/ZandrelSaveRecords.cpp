// The two records the game keeps in the store, always written together and
// read together: the saved game "level;money;goal;dynamite;high score" and the
// settings packed into one five-digit number (language, volume in tenths, the
// rating reminder, the use counter). Also the digit grouping of shown scores.
//
// Both records come from a file outside the game's control, so a read never
// trusts them: a saved game that does not parse or holds values no game can
// reach falls back to a new game, a settings record that does not parse to
// the default settings, each with one log line, and the game plays on.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/DecimalText.h"
#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "shell/NumberText.h"
#include "shell/Zandrel.h"

namespace {

// The saved game's five fields, separated by ';'.
constexpr int kSavedFields = 5;
constexpr char kFieldSeparator = ';';
// A saved-game string this short or shorter is no record at all (the key is
// absent, for instance) and leaves every field as it is.
constexpr std::size_t kShortestSavedGame = 4;

// What a new game starts from when the saved game is malformed.
constexpr int kNewGameLevel = 1;
constexpr double kNewGameMoney = 500;
constexpr double kNewGameGoal = 0;
constexpr int kNewGameDynamite = 0;
constexpr double kNewGameHighScore = 500;

// The bounds of a saved game that play can reach. A level outside them has no
// kinds to draw or drives the goal formula past 32 bits; a negative amount is
// a negative purse.
constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 99999;
constexpr int kMostDynamite = 99;

// The settings code: ((language + volume tenths) × 10 + reminder) × 10 + uses.
constexpr int kEnglishCode = 100;
constexpr int kVietnameseCode = 200;
constexpr std::size_t kSettingsDigits = 5;
constexpr char kVietnameseDigit = '2';
constexpr char kReminderOffDigit = '0';
constexpr float kVolumeTenths = 10;
constexpr int kLoudestTenths = 10;

// What the settings fall back to when their record is malformed.
constexpr const char* kDefaultLanguage = "english";
constexpr float kDefaultVolume = 0.5f;
constexpr int kDefaultReminder = 1;
constexpr int kDefaultUses = 0;

// Shown scores group their digits in threes.
constexpr int kGroupDigits = 3;
constexpr char kGroupSeparator = ',';

// Reads the whole of `text` as a decimal number of type `Number` (for an
// integer an optional leading minus and digits only); false when anything
// else is there, nothing is, or it does not fit.
template <typename Number>
bool ParseAll(std::string_view text, Number& value) {
    if constexpr (std::is_floating_point_v<Number>) {
        return ReadDecimal(text, value);
    } else {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return !text.empty() && error == std::errc() && end == text.data() + text.size();
    }
}

// The fields of a saved game as read, before they reach the controller.
struct SavedGame {
    int level = 0;
    double money = 0;
    double goal = 0;
    int dynamite = 0;
    double highScore = 0;
};

// Splits `text` at ';' into exactly five parts and parses them; false when
// there are more parts, a part is empty or does not parse, or a value lies
// outside what play can reach.
bool ParseSavedGame(std::string_view text, SavedGame& game) {
    std::array<std::string_view, kSavedFields> parts;
    std::size_t part = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != kFieldSeparator) {
            continue;
        }
        if (part == parts.size()) {
            return false;
        }
        parts[part++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (!ParseAll(parts[0], game.level) || !ParseAll(parts[1], game.money) ||
        !ParseAll(parts[2], game.goal) || !ParseAll(parts[3], game.dynamite) ||
        !ParseAll(parts[4], game.highScore)) {
        return false;
    }
    const auto amount = [](double value) { return std::isfinite(value) && value >= 0; };
    return game.level >= kLowestLevel && game.level <= kHighestLevel && game.dynamite >= 0 &&
           game.dynamite <= kMostDynamite && amount(game.money) && amount(game.goal) &&
           amount(game.highScore);
}

// The settings as read from a five-character code; each field is only set
// when the code says so.
struct Settings {
    bool vietnamese = false;
    bool reminderOff = false;
    float volume = 0;
    int uses = 0;
};

// Reads the fields of a five-character settings text; false when the volume
// or the counter does not parse or the volume lies above full.
bool ParseSettings(std::string_view code, Settings& settings) {
    double tenths = 0;
    double uses = 0;
    if (!ParseAll(code.substr(1, 2), tenths) || !ParseAll(code.substr(4, 1), uses)) {
        return false;
    }
    const int wholeTenths = RoundHalfEven(static_cast<float>(tenths));
    if (wholeTenths < 0 || wholeTenths > kLoudestTenths) {
        return false;
    }
    settings.vietnamese = code[0] == kVietnameseDigit;
    settings.reminderOff = code[3] == kReminderOffDigit;
    settings.volume = static_cast<float>(wholeTenths) / kVolumeTenths;
    settings.uses = RoundHalfEven(static_cast<float>(uses));
    return true;
}

}  // namespace

void Zandrel::LuuTruDuLieu(int nhaclaiquangcao) {
    const double money = nvonglao != nullptr ? nvonglao->diemso : diemsoluu;
    const int dynamite = nvonglao != nullptr ? nvonglao->dphao : sophaoluu;
    std::string saved = std::to_string(manchoi);
    for (const std::string& field :
         {NumberText(money), NumberText(muctieu), std::to_string(dynamite), NumberText(diemkyluc)}) {
        saved += kFieldSeparator;
        saved += field;
    }
    dungham.LuuDuLieu(tepluutrochoi, saved);

    const int language = ngonngu == "tiengviet" ? kVietnameseCode : kEnglishCode;
    const int volume = RoundHalfEven(kichthuocam * kVolumeTenths);
    const int code = ((language + volume) * 10 + nhaclaiquangcao) * 10 + solansudung;
    dungham.LuuDuLieu(tepluucaidat, std::to_string(code));
}

void Zandrel::LayDuLieuLuu() {
    ReadSavedGame();
    ReadSettings();
    // The settings page shows the volume read back (a mute in play is gone).
    PlaceSoundMarker();
    if (nvonglao != nullptr) {
        nvonglao->diemso = diemsoluu;
        nvonglao->dphao = sophaoluu;
    }
}

void Zandrel::ReadSavedGame() {
    const std::string text = dungham.DocDuLieu(tepluutrochoi);
    if (text.size() < kShortestSavedGame) {
        return;
    }
    SavedGame game;
    if (!ParseSavedGame(text, game)) {
        manchoi = kNewGameLevel;
        diemsoluu = kNewGameMoney;
        muctieu = kNewGameGoal;
        sophaoluu = kNewGameDynamite;
        diemkyluc = kNewGameHighScore;
        LogError("The saved game \"" + tepluutrochoi + "\" is malformed; a new game starts at level 1.");
        return;
    }
    manchoi = game.level;
    diemsoluu = game.money;
    muctieu = game.goal;
    sophaoluu = game.dynamite;
    diemkyluc = std::max(game.highScore, game.money);
}

void Zandrel::ReadSettings() {
    const std::string text = dungham.DocDuLieu(tepluucaidat);
    const auto useDefaults = [this] {
        ngonngu = kDefaultLanguage;
        kichthuocam = kDefaultVolume;
        nhacquangcao = kDefaultReminder;
        solansudung = kDefaultUses;
    };
    const std::string malformed =
        "The settings record \"" + tepluucaidat + "\" is malformed; the default settings apply.";
    double number = 0;
    if (!ParseAll(text, number)) {
        useDefaults();
        if (!text.empty()) {
            LogError(malformed);
        }
        return;
    }
    maluucaidat = number;
    const std::string code = NumberText(number);
    if (code.size() != kSettingsDigits) {
        LogError("The settings record \"" + tepluucaidat + "\" is not five digits long; the settings stay.");
        return;
    }
    Settings settings;
    if (!ParseSettings(code, settings)) {
        useDefaults();
        LogError(malformed);
        return;
    }
    if (settings.vietnamese) {
        ngonngu = "tiengviet";
    }
    if (settings.reminderOff) {
        nhacquangcao = 0;
    }
    kichthuocam = settings.volume;
    solansudung = settings.uses;
}

std::string Zandrel::ChuanHoaDiemSo(double diemsogoc) const {
    const std::string plain = NumberText(diemsogoc);
    // Only the whole digits are grouped: a sign stays in front, a fraction
    // (which whole-number scores never have) behind.
    const std::size_t first = plain.find_first_of("0123456789");
    const std::size_t end = std::min(plain.find('.'), plain.size());
    if (first == std::string::npos) {
        return plain;
    }
    std::string grouped = plain.substr(0, first);
    for (std::size_t i = first; i < end; ++i) {
        const std::size_t fromRight = end - i;
        if (i != first && fromRight % kGroupDigits == 0) {
            grouped += kGroupSeparator;
        }
        grouped += plain[i];
    }
    grouped.append(plain, end, std::string::npos);
    return grouped;
}
