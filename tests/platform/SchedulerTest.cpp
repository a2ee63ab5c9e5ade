/*
 * Exercises the platform layer's free functions against a fake backend: timed calls, random ranges
 * and the draw matrix. Every test declares a FakeBackend before it calls those functions. In the
 * scheduler tests time moves by the seconds handed to RunScheduledCalls, so nothing waits on a
 * real clock. The range and repeat tests seed the fake first, which makes their draws, and so
 * their outcomes, repeatable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"

namespace {

TEST(SchedulerTest, CallsRunWhenDueInDueOrderAndTiesInSchedulingOrder) {
    FakeBackend fake;
    std::vector<std::string> ran;
    const int owner = 0;
    ScheduleCall(&owner, "late", 1.0f, [&] { ran.push_back("late"); });
    ScheduleCall(&owner, "early", 0.5f, [&] { ran.push_back("early"); });
    ScheduleCall(&owner, "tie-first", 0.75f, [&] { ran.push_back("tie-first"); });
    ScheduleCall(&owner, "tie-second", 0.75f, [&] { ran.push_back("tie-second"); });

    // Elapsed times add up: 0.49 s is short of the earliest due time, and 0.01 s more reaches 0.5
    // s.
    RunScheduledCalls(0.49);
    EXPECT_TRUE(ran.empty());
    RunScheduledCalls(0.01);
    EXPECT_EQ(ran, (std::vector<std::string>{"early"}));
    // One long gap runs everything due, still in due order.
    RunScheduledCalls(2.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "tie-first", "tie-second", "late"}));
    EXPECT_EQ(PendingScheduledCalls(), 0);
}

TEST(SchedulerTest, ACallScheduledByACallIsTimedFromThen) {
    FakeBackend fake;
    std::vector<double> ranAt;
    double clock = 0;
    const int owner = 0;
    ScheduleCall(&owner, "first", 0.5f, [&] {
        ranAt.push_back(clock);
        ScheduleCall(&owner, "second", 0.5f, [&] { ranAt.push_back(clock); });
    });
    // Seventy frames last about 1.17 s, enough to pass the second call's due time of 0.5 + 0.5 =
    // 1.0 s, which falls in frame 60.
    for (int frame = 1; frame <= 70; ++frame) {
        clock = frame / 60.0;
        RunScheduledCalls(1.0 / 60);
    }
    // Each runs in the frame that reaches its due time, although thirty
    // frame times of 1/60 s add up to a hair under 0.5; the second counts
    // from the first.
    ASSERT_EQ(ranAt.size(), 2u);
    EXPECT_DOUBLE_EQ(ranAt[0], 0.5);
    EXPECT_DOUBLE_EQ(ranAt[1], 1.0);
}

TEST(SchedulerTest, CancellingByNameKeepsTheOwnersOtherCallsAndOtherOwners) {
    FakeBackend fake;
    std::vector<std::string> ran;
    // Both ints hold 0, so it is their addresses that tell the two owners apart.
    const int controller = 0;
    const int other = 0;
    ScheduleCall(&controller, "RewardVideo", 0.5f, [&] { ran.push_back("reward"); });
    ScheduleCall(&controller, "RewardVideo", 0.6f, [&] { ran.push_back("reward again"); });
    ScheduleCall(&controller, "ShowInterStart", 0.5f, [&] { ran.push_back("inter"); });
    ScheduleCall(&other, "RewardVideo", 0.5f, [&] { ran.push_back("other reward"); });

    CancelScheduledCalls(&controller, "RewardVideo");
    RunScheduledCalls(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"inter", "other reward"}));

    ScheduleCall(&controller, "a", 0.1f, [&] { ran.push_back("a"); });
    ScheduleCall(&controller, "b", 0.1f, [&] { ran.push_back("b"); });
    // Without a name, all of this owner's calls go. The size checked below is still the two
    // entries from before, so neither "a" nor "b" ran.
    CancelScheduledCalls(&controller);
    RunScheduledCalls(1.0);
    EXPECT_EQ(ran.size(), 2u);
}

TEST(RandomTest, IntegerRangesExcludeTheMaximum) {
    FakeBackend fake;
    fake.SeedRandom(7);
    // An empty or reversed range answers its minimum, and -4 to -3 leaves one possible value.
    EXPECT_EQ(RandomInt(3, 3), 3);
    EXPECT_EQ(RandomInt(5, 2), 5);
    EXPECT_EQ(RandomInt(-4, -3), -4);
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const int value = RandomInt(10, 14);
        ASSERT_GE(value, 10);
        ASSERT_LT(value, 14);
        ++seen[value - 10];
    }
    // An even spread gives each of the four values about 1000 of the 4000 draws, so 800 leaves
    // ample room for chance.
    for (int count : seen) {
        EXPECT_GT(count, 800);
    }
    // The width of this range, 2^32 - 1 for a 32-bit int, does not fit in an int, so computing max
    // - min in int would overflow.
    const int wide = RandomInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangesReachBothEnds) {
    FakeBackend fake;
    fake.SeedRandom(1);
    EXPECT_EQ(RandomFloat(2.5f, 2.5f), 2.5f);
    // The loop stops once both ends have turned up. With 2^28 draws over about 2^24 values, each
    // end is expected some 16 times, so missing one is very unlikely.
    bool sawMin = false;
    bool sawMax = false;
    // Each end is one of 2^24 + 1 evenly spaced values.
    for (long i = 0; i < (1L << 28) && !(sawMin && sawMax); ++i) {
        const float value = RandomFloat(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        sawMin = sawMin || value == -1.0f;
        sawMax = sawMax || value == 1.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(RandomTest, TheSameSeedRepeatsTheSameDraws) {
    FakeBackend fake;
    // Reseeds on every call and alternates integer and float draws, so both kinds must repeat from
    // the seed in the same order.
    const auto draws = [&] {
        fake.SeedRandom(42);
        std::vector<float> values;
        for (int i = 0; i < 8; ++i) {
            values.push_back(static_cast<float>(RandomInt(0, 1000)));
            values.push_back(RandomFloat(0, 1));
        }
        return values;
    };
    EXPECT_EQ(draws(), draws());
}

TEST(DrawMatrixTest, RotateAroundPivotTurnsPlusXTowardsPlusYAboutThePivot) {
    FakeBackend fake;
    const Point pivot{100, 50};
    RotateAroundPivot(90, pivot);
    const DrawMatrix turned = GetDrawMatrix();
    const Point pivotImage = turned.Apply(pivot);
    const Point rightImage = turned.Apply({110, 50});
    const Point belowImage = turned.Apply({100, 60});
    EXPECT_NEAR(pivotImage.x, 100, 1e-4);
    EXPECT_NEAR(pivotImage.y, 50, 1e-4);
    // +x goes to +y (down the screen), +y goes to -x.
    EXPECT_NEAR(rightImage.x, 100, 1e-4);
    EXPECT_NEAR(rightImage.y, 60, 1e-4);
    EXPECT_NEAR(belowImage.x, 90, 1e-4);
    EXPECT_NEAR(belowImage.y, 50, 1e-4);

    // A second turn is applied on top of the first.
    RotateAroundPivot(90, pivot);
    // The first turn took (110, 50) to (100, 60); turning that about the same pivot gives (90,
    // 50).
    const Point halfTurn = GetDrawMatrix().Apply({110, 50});
    EXPECT_NEAR(halfTurn.x, 90, 1e-4);
    EXPECT_NEAR(halfTurn.y, 50, 1e-4);
}

}  // namespace
