// The random draws of the mine field, in order, with their variant and
// ends: queued results fix the outcomes elsewhere, but they cannot show an
// end that is one off (RandomInt excludes its upper end, RandomFloat
// includes both). A backend records every call and then answers from the
// queue as usual.
#include <gtest/gtest.h>

#include <vector>

#include "MineWorld.h"
#include "gameplay/KindTable.h"

namespace {

struct RandomCall {
    char variant;  // 'i' RandomInt, 'f' RandomFloat
    float min;
    float max;

    bool operator==(const RandomCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RandomCall& call) {
    return out << call.variant << "(" << call.min << ", " << call.max << ")";
}

class RecordingBackend : public FakeBackend {
public:
    std::vector<RandomCall> calls;

    int RandomInt(int min, int max) override {
        calls.push_back({'i', static_cast<float>(min), static_cast<float>(max)});
        return FakeBackend::RandomInt(min, max);
    }
    float RandomFloat(float min, float max) override {
        calls.push_back({'f', min, max});
        return FakeBackend::RandomFloat(min, max);
    }
};

void AddKindImages(FakeBackend& fake, int number, int w, int h) {
    const ObjectKind& kind = KindByNumber(number);
    for (int position = 0; position < KindImageCount(kind); ++position) {
        fake.AddTexture(KindImagePath(kind, position), w, h);
    }
}

TEST(RandomCalls, PlacementCountKindAndPosition) {
    MineWorld world;
    RecordingBackend recorder;
    AddKindImages(recorder, 2, 72, 60);
    AddKindImages(recorder, 5, 62, 52);
    world.game.NapVatThe();
    world.game.manchoi = 3;
    recorder.QueueInts({2, 2, 5});
    recorder.QueueFloats({0, 200, 300, 200});
    world.game.NapManChoi();
    ASSERT_EQ(world.game.soluongvatthe, 2);
    world.game.manchoi = 40;  // every kind, never more
    world.game.NgauNhienVatThe();
    const std::vector<RandomCall> expected{
        {'i', 10, 31},                                  // count 10..30
        {'i', 1, 8},   {'f', 0, 568}, {'f', 200, 370},  // kind 1..7, x, y for 72 × 60
        {'i', 1, 8},   {'f', 0, 578}, {'f', 200, 378},  // 62 × 52
        {'i', 1, 36},
    };
    ASSERT_GE(recorder.calls.size(), expected.size());
    recorder.calls.resize(expected.size());  // the last position depends on the drawn kind
    EXPECT_EQ(recorder.calls, expected);
}

TEST(RandomCalls, CreatureRuns) {
    struct Case {
        int kind;
        float lowest;
        float highest;
    };
    const Case cases[] = {{32, 1, 3}, {29, 4, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MineWorld world;
        RecordingBackend recorder;
        auto creature = world.Object(c.kind, 300, 300, 30, 20);
        creature->HoatCanh();
        EXPECT_EQ(recorder.calls,
                  (std::vector<RandomCall>{{'i', 1, 3}, {'i', c.lowest, c.highest + 1}, {'i', 20, 70}}));
    }
}

TEST(RandomCalls, CatchArrivalAndParking) {
    struct Case {
        const char* name;
        int kind;
        int level;
        std::vector<int> queued;  // weight, outcome draws, parking
        std::vector<RandomCall> expected;
    };
    const std::vector<Case> cases = {
        {"nugget", 1, 4, {0}, {{'i', 0, 201}}},
        {"bag reward", 15, 3, {1, 4, 0}, {{'i', 1, 6}, {'i', 1, 10}, {'i', 0, 201}}},
        {"bag money", 15, 3, {1, 8, 50, 0}, {{'i', 1, 6}, {'i', 1, 10}, {'i', 10, 300}, {'i', 0, 201}}},
        {"secret box", 26, 2, {2, 150, 1, 0}, {{'i', 1, 6}, {'i', 100, 600}, {'i', 1, 4}, {'i', 0, 201}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MineWorld world;
        RecordingBackend recorder;
        auto miner = world.Miner();
        for (int value : c.queued) {
            recorder.QueueInts({value});
        }
        miner->dangthadaykeo = 1;
        miner->KeoVatThe(world.Object(c.kind, 300, 300, 30, 30), c.level);
        miner->dodaidaydatha = 13;
        miner->HoatDongThaDayKeo(world.game.thoigianchoi, c.level, 0.5f);
        EXPECT_EQ(miner->dangthadaykeo, 0);
        EXPECT_EQ(recorder.calls, c.expected);
        EXPECT_TRUE(recorder.queuedInts.empty());
    }
}

}  // namespace
