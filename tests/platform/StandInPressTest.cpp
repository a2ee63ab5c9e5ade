#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/fake/FakeBackend.h"

namespace {

// A key that stands for a tap: between Begin and End the pointer answers the
// stand-in press, whatever the backend's own pointer does; afterwards the
// backend answers again.
TEST(StandInPressTest, ThePointerAnswersTheStandInPressUntilItEnds) {
    FakeBackend fake;
    fake.PressPointerAtPixel(5, 6);
    fake.NextFrame();
    ASSERT_FALSE(PointerPressed());

    BeginStandInPress({100, 200});
    EXPECT_TRUE(PointerPressed());
    EXPECT_EQ(PointerPosition(), (Point{100, 200}));
    EndStandInPress();
    EXPECT_FALSE(PointerPressed());
    EXPECT_EQ(PointerPosition(), (Point{5, 6}));

    // A new backend never inherits a press left standing.
    BeginStandInPress({1, 2});
    FakeBackend next;
    EXPECT_FALSE(PointerPressed());
}

}  // namespace
