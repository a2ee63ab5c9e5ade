/*
 * Checks the two records the controller keeps in the preference store, and how shown scores are
 * grouped. The saved game is five parts split by semicolons; the settings are a five-digit number.
 * LayDuLieuLuu reads both and judges each by itself, LuuTruDuLieu writes and flushes both, and
 * StartUp reads them and then counts the launch. An absent key logs no error, while a damaged
 * record logs one. The reading tests give the fields known values first, to tell kept fields from
 * replaced ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fake/FakeBackend.h"
#include "shell/Zandrel.h"

namespace {

constexpr const char* kSavedGameKey = "luutrochoi.bmt";
constexpr const char* kSettingsKey = "luucaidat.bmt";

// The saved-game fields of a controller, to compare in one go.
struct Progress {
    int manchoi;
    double diemsoluu;
    double muctieu;
    int sophaoluu;
    double diemkyluc;
    // Compares field by field and exactly, so one wrong value fails a case; a field added to the
    // struct is included without a change here.
    bool operator==(const Progress&) const = default;
};
// The braces fill Progress by position, so this order must stay that of its fields, which is also
// the order of the record's parts.
Progress ProgressOf(const Zandrel& game) {
    return {game.manchoi, game.diemsoluu, game.muctieu, game.sophaoluu, game.diemkyluc};
}
// GoogleTest prints a failed comparison through this operator, in the shape of the stored record.
std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << p.manchoi << ";" << p.diemsoluu << ";" << p.muctieu << ";" << p.sophaoluu << ";"
               << p.diemkyluc;
}

constexpr Progress kNewGame{1, 500, 0, 0, 500};
// What a controller holds before the read, so that a kept field shows.
constexpr Progress kBefore{7, 800, 120, 3, 900};

TEST(ZandrelSaveRecordsTest, TheSavedGameReadsOrFallsBackToANewGame) {
    struct SavedCase {
        const char* stored;  // null: the key is absent
        Progress expected;
        bool logged;
    };
    // One bad part, such as 1.5 sticks of dynamite, discards the whole record, and all five fields
    // become the new game's. The cases fix the limits: manchoi from 1 to 99999, dynamite from 0 to
    // 99, and neither money, goal nor high score below 0. 2147483648 is one more than a 32-bit int
    // can hold.
    const SavedCase cases[] = {
        {nullptr, kBefore, false},
        {"1;2", kBefore, false},  // three characters: no record
        {"3;1250;2300;2;5000", {3, 1250, 2300, 2, 5000}, false},
        {"3;9000;2300;2;5000", {3, 9000, 2300, 2, 9000}, false},  // money above the high score raises it
        {"99999;0;0;99;0", {99999, 0, 0, 99, 0}, false},
        {"1;2;3", kNewGame, true},  // the last two parts are empty
        {"1;2;3;4;5;6", kNewGame, true},
        {"x;500;0;0;500", kNewGame, true},
        {"1;500;0;1.5;500", kNewGame, true},
        {"2147483648;500;0;0;500", kNewGame, true},
        // Values play cannot reach.
        {"1;nan;0;0;500", kNewGame, true},
        {"1;500;inf;0;500", kNewGame, true},
        {"0;500;0;0;500", kNewGame, true},
        {"100000;500;0;0;500", kNewGame, true},
        {"1;500;0;-1;500", kNewGame, true},
        {"1;500;0;100;500", kNewGame, true},
        {"1;-5;0;0;500", kNewGame, true},
        {"1;500;-1;0;500", kNewGame, true},
        {"1;500;0;0;-500", kNewGame, true},
    };
    for (const SavedCase& c : cases) {
        const std::string label = c.stored != nullptr ? c.stored : "(absent)";
        // Each case has its own backend, so stored records, logged errors and flushes do not carry
        // over.
        FakeBackend fake;
        if (c.stored != nullptr) {
            fake.prefs[kSavedGameKey] = c.stored;
        }
        Zandrel game;
        game.manchoi = kBefore.manchoi;
        game.diemsoluu = kBefore.diemsoluu;
        game.muctieu = kBefore.muctieu;
        game.sophaoluu = kBefore.sophaoluu;
        game.diemkyluc = kBefore.diemkyluc;
        game.LayDuLieuLuu();
        EXPECT_EQ(ProgressOf(game), c.expected) << label;
        EXPECT_EQ(fake.errors.size(), c.logged ? 1u : 0u) << label;
        EXPECT_EQ(fake.flushes, 0) << "a read writes nothing back: " << label;
    }
}

TEST(ZandrelSaveRecordsTest, TheSettingsReadOrFallBackOnTheirOwn) {
    struct SettingsCase {
        const char* stored;  // null: the key is absent
        const char* languageBefore;
        const char* ngonngu;
        float kichthuocam;
        int nhacquangcao;
        int solansudung;
        bool logged;
    };
    // Before the read: volume 0.3, reminder 0, four uses.
    const SettingsCase cases[] = {
        {nullptr, "tiengviet", "english", 0.5f, 1, 0, false},  // an absent key does not parse
        {"11009", "english", "english", 1.0f, 0, 9, false},
        {"10510", "tiengviet", "tiengviet", 0.5f, 0, 0, false},  // only a leading 2 changes the language
        {"20718", "english", "tiengviet", 0.7f, 0, 8, false},  // a reminder digit 1 leaves the flag as it is
        {"30000", "english", "english", 0.0f, 0, 0, false},
        {"5", "tiengviet", "tiengviet", 0.3f, 0, 4, true},  // not five digits: nothing changes
        {"10510.5", "tiengviet", "tiengviet", 0.3f, 0, 4, true},
        {"abc", "tiengviet", "english", 0.5f, 1, 0, true},
        {"11509", "tiengviet", "english", 0.5f, 1, 0, true},  // fifteen tenths: louder than full
    };
    for (const SettingsCase& c : cases) {
        const std::string label = c.stored != nullptr ? c.stored : "(absent)";
        FakeBackend fake;
        if (c.stored != nullptr) {
            fake.prefs[kSettingsKey] = c.stored;
        }
        // A good saved game goes with each settings record, to show that bad settings do not stop
        // the other read.
        fake.prefs[kSavedGameKey] = "3;1250;2300;2;5000";
        Zandrel game;
        game.ngonngu = c.languageBefore;
        game.kichthuocam = 0.3f;
        game.nhacquangcao = 0;
        game.solansudung = 4;
        game.LayDuLieuLuu();
        EXPECT_EQ(game.ngonngu, c.ngonngu) << label;
        EXPECT_FLOAT_EQ(game.kichthuocam, c.kichthuocam) << label;
        EXPECT_EQ(game.nhacquangcao, c.nhacquangcao) << label;
        EXPECT_EQ(game.solansudung, c.solansudung) << label;
        EXPECT_EQ(fake.errors.size(), c.logged ? 1u : 0u) << label;
        EXPECT_EQ(game.manchoi, 3) << "the saved game reads on its own: " << label;
    }
}

TEST(ZandrelSaveRecordsTest, BothRecordsWrittenReadBackTheSameInANewController) {
    FakeBackend fake;
    {
        // This controller is gone before the reader is made, so the values can pass only through
        // the store in the fake backend.
        Zandrel game;
        game.StartUp();
        game.NapCacBoKyTu();
        game.NapHinhAnh();
        game.manchoi = 3;
        // Money and dynamite are written from the miner; diemsoluu and sophaoluu are not set here,
        // yet the record below holds 1250 and 2.
        game.nvonglao->diemso = 1250;
        game.nvonglao->dphao = 2;
        game.muctieu = 2300;
        game.diemkyluc = 5000;
        game.ngonngu = "tiengviet";
        game.kichthuocam = 0.7f;
        game.solansudung = 8;
        game.LuuTruDuLieu(0);
    }
    EXPECT_EQ(fake.prefs[kSavedGameKey], "3;1250;2300;2;5000");
    EXPECT_EQ(fake.prefs[kSettingsKey], "20708");
    // StartUp ran under this count too, so it flushed nothing itself.
    EXPECT_EQ(fake.flushes, 2) << "each record is flushed as it is written";

    Zandrel reader;
    reader.LayDuLieuLuu();
    EXPECT_EQ(ProgressOf(reader), (Progress{3, 1250, 2300, 2, 5000}));
    EXPECT_EQ(reader.ngonngu, "tiengviet");
    EXPECT_FLOAT_EQ(reader.kichthuocam, 0.7f);
    EXPECT_EQ(reader.nhacquangcao, 0);
    EXPECT_EQ(reader.solansudung, 8);
    EXPECT_EQ(reader.maluucaidat, 20708);
    EXPECT_TRUE(fake.errors.empty());
}

TEST(ZandrelSaveRecordsTest, StartUpReadsTheRecordsAndCountsTheLaunch) {
    // The last digit is the number of uses: 4 becomes 5, and an empty store gives 0 + 1. A 9 stays
    // 9, as the record has a single digit for it.
    const std::pair<const char*, int> cases[] = {{nullptr, 1}, {"10514", 5}, {"11009", 9}};
    for (const auto& [settings, uses] : cases) {
        FakeBackend fake;
        if (settings != nullptr) {
            fake.prefs[kSettingsKey] = settings;
        }
        Zandrel game;
        game.StartUp();
        // Reading an absent saved game leaves the fields alone, so the new-game values must come
        // from the controller's own start.
        EXPECT_EQ(ProgressOf(game), kNewGame);
        EXPECT_EQ(game.solansudung, uses) << (settings != nullptr ? settings : "empty store");
    }
}

TEST(ZandrelSaveRecordsTest, AReadHandsTheMoneyAndDynamiteToTheMiner) {
    FakeBackend fake;
    Zandrel game;
    game.StartUp();
    game.NapCacBoKyTu();
    game.NapHinhAnh();
    // Stored only after NapHinhAnh has built the miner, so that the read has one to hand the
    // values to.
    fake.prefs[kSavedGameKey] = "4;2600;3100;5;7000";
    game.LayDuLieuLuu();
    EXPECT_EQ(game.nvonglao->diemso, 2600);
    EXPECT_EQ(game.nvonglao->dphao, 5);
}

TEST(ZandrelSaveRecordsTest, ShownScoresGroupTheirDigitsInThrees) {
    // Groups are counted from the right and the minus sign is no digit, so -1234 becomes -1,234.
    // The 999 and 1000 cases sit on either side of the first comma, and 1e15 must be written out
    // in full, not with an exponent.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {500, "500"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {1e15, "1,000,000,000,000,000"},
    };
    FakeBackend fake;
    Zandrel game;
    for (const auto& [number, grouped] : cases) {
        EXPECT_EQ(game.ChuanHoaDiemSo(number), grouped) << number;
    }
}

}  // namespace
