/*
 * Checks how bytes read in the background are handed over: Start takes paths and a size limit,
 * Wait blocks until the reading is done, and Take gives a file's bytes away once or answers null,
 * which leaves the file to the caller.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/sdl/FilesReadAhead.h"

namespace {

TEST(FilesReadAheadTest, EachFileReadAheadIsHandedOverOnceAndTheRestAreLeftToTheCaller) {
    TempFolder folder;
    folder.Write("a.png", "bytes of a");
    folder.Write("large.png", std::string(100, 'x'));
    FilesReadAhead ahead;
    // The limit of 64 lies between the 10 bytes of a.png and the 100 of large.png, so of these two
    // only a.png may be held.
    ahead.Start({folder.File("a.png"), folder.File("missing.png"), folder.File("large.png")}, {}, 64);
    ahead.Wait();

    const std::shared_ptr<const std::string> a = ahead.Take(folder.File("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a, "bytes of a");
    EXPECT_EQ(ahead.Take(folder.File("a.png")), nullptr) << "handed over twice";
    EXPECT_EQ(ahead.Take(folder.File("missing.png")), nullptr);
    EXPECT_EQ(ahead.Take(folder.File("large.png")), nullptr) << "read beyond its limit";
    EXPECT_EQ(ahead.Take(folder.File("unlisted.png")), nullptr);
}

TEST(FilesReadAheadTest, AFileAskedForBeforeItIsReadAndTheFilesOfAnEarlierStartAreNotHeld) {
    TempFolder folder;
    folder.Write("a.png", "a");
    folder.Write("b.png", "b");
    FilesReadAhead ahead;
    ahead.Start({folder.File("a.png")}, {}, 64);
    ahead.Wait();
    // Started again (another density): a's bytes are forgotten.
    ahead.Start({folder.File("b.png")}, {}, 64);
    EXPECT_EQ(ahead.Take(folder.File("a.png")), nullptr);
    // Asked for, perhaps before the thread reached it: from then on it is
    // the caller's, never held here.
    ahead.Take(folder.File("b.png"));
    // Without this wait, the null below could merely mean that b.png was still unread.
    ahead.Wait();
    EXPECT_EQ(ahead.Take(folder.File("b.png")), nullptr);
}

}  // namespace
