/*
 * Checks how screens are registered, loaded, stepped and torn down, by reading back a journal that
 * the screens' objects write. LoadScreen and DestroyObject leave their work pending, and
 * ApplyScreenChanges carries it out, so the tests call it where the gap between two frames would
 * be. The expected journals therefore fix both which events happen and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/ScreenDriver.h"
#include "platform/fake/FakeBackend.h"

namespace {

// An object that writes what happens to it into a shared journal.
class JournalObject : public ScreenObject {
public:
    JournalObject(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    ~JournalObject() override { journal_.push_back(name_ + " destroyed"); }
    void StartUp() override { journal_.push_back(name_ + " started"); }
    void ActivityStep() override { journal_.push_back(name_ + " step"); }

private:
    std::string name_;
    // A reference, because the destructor writes here too: the journal must outlive every object
    // that holds it.
    std::vector<std::string>& journal_;
};

// The registry is platform state: each test starts and ends with it empty.
class ScreensTest : public ::testing::Test {
protected:
    // A destructor's body runs before the members are destroyed, so objects still alive at the end
    // of a test can write to the journal while it exists.
    ~ScreensTest() override { ResetScreens(); }
    FakeBackend fake;
    std::vector<std::string> journal;
};

TEST_F(ScreensTest, AScreenChangeWaitsForTheGapBetweenFrames) {
    RegisterScreen("first", [&](ScreenObjects& objects) {
        objects.push_back(std::make_unique<JournalObject>("a", journal));
    });
    RegisterScreen("second", [&](ScreenObjects& objects) {
        objects.push_back(std::make_unique<JournalObject>("b", journal));
    });
    LoadScreen("first");
    // Loading has neither built nor started anything yet; "a" starts inside ApplyScreenChanges.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(ApplyScreenChanges());
    EXPECT_EQ(CurrentScreenName(), "first");

    LoadScreen("second");
    ScreensActivityStep();
    ASSERT_TRUE(ApplyScreenChanges());
    ScreensActivityStep();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a started", "a step", "a destroyed", "b started", "b step"}));
    // With no change pending, the answer is false and nothing is rebuilt.
    EXPECT_FALSE(ApplyScreenChanges());
}

TEST_F(ScreensTest, KeptObjectsSurviveAndADuplicateIsDestroyedBeforeItStarts) {
    // Like the ad controller: the first one keeps itself, a later one
    // destroys itself while it is being built.
    class SingleObject : public JournalObject {
    public:
        // The instance pointer comes in by reference so that the first object built can record
        // itself for the later ones to find.
        SingleObject(std::string name, std::vector<std::string>& journal, SingleObject*& instance)
            : JournalObject(std::move(name), journal) {
            if (instance != nullptr) {
                DestroyObject(this);
            } else {
                instance = this;
                KeepAcrossScreens(this);
            }
        }
    };
    SingleObject* instance = nullptr;
    int built = 0;
    RegisterScreen("game", [&](ScreenObjects& objects) {
        const std::string suffix = std::to_string(++built);
        objects.push_back(std::make_unique<SingleObject>("ads" + suffix, journal, instance));
        objects.push_back(std::make_unique<JournalObject>("game" + suffix, journal));
    });
    LoadScreen("game");
    ApplyScreenChanges();
    LoadScreen("game");
    ApplyScreenChanges();
    ScreensActivityStep();
    // The second load destroys game1 but spares the kept ads1. The builder then makes ads2, which
    // goes before it could start, and game2, so the last step reaches just ads1 and game2.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"ads1 started", "game1 started", "game1 destroyed", "ads2 destroyed",
                                        "game2 started", "ads1 step", "game2 step"}));
}

TEST_F(ScreensTest, ADestroyedObjectGoesBetweenFramesWithItsScheduledCalls) {
    JournalObject* held = nullptr;
    RegisterScreen("only", [&](ScreenObjects& objects) {
        auto object = std::make_unique<JournalObject>("a", journal);
        held = object.get();
        objects.push_back(std::move(object));
    });
    LoadScreen("only");
    ApplyScreenChanges();
    bool ran = false;
    // The object's own address is the owner of the call, which is how the call can be dropped
    // along with the object.
    ScheduleCall(held, "later", 0.5f, [&] { ran = true; });

    // The object stays alive until ApplyScreenChanges, so the first step below still reaches it
    // and the second does not. The 1.0 s run passes the call's due time of 0.5 s, which shows that
    // it was cancelled and not merely early.
    DestroyObject(held);
    ScreensActivityStep();
    ApplyScreenChanges();
    ScreensActivityStep();
    RunScheduledCalls(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a started", "a step", "a destroyed"}));
    EXPECT_FALSE(ran);
}

TEST_F(ScreensTest, AnUnknownScreenNameIsAnErrorAndChangesNothing) {
    RegisterScreen("known", [&](ScreenObjects& objects) {
        objects.push_back(std::make_unique<JournalObject>("a", journal));
    });
    LoadScreen("known");
    ApplyScreenChanges();
    // The failed load must leave the current screen and its object alone, so the journal gains no
    // "destroyed" entry.
    LoadScreen("Unknown");
    EXPECT_FALSE(ApplyScreenChanges());
    EXPECT_EQ(CurrentScreenName(), "known");
    EXPECT_EQ(fake.errors.size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a started"}));
}

}  // namespace
