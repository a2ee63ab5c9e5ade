/*
 * Exercises the store of saved values on real temporary folders: Open reads store.json, Set and
 * Get work in memory, and Flush writes everything to a temporary file that is renamed over the old
 * one. The tests cover what goes wrong around that path: corrupt or odd files, folders that cannot
 * be written, a second store on the same folder and leftover temporary files. In each case the
 * store must go on working in memory and report the trouble once, not on every flush.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/sdl/FileStore.h"

namespace fs = std::filesystem;

namespace {

// A store whose log lines are collected.
struct LoggedStore {
    FileStore store;
    std::vector<std::string> logs;
    std::vector<std::string> errors;
    LoggedStore() {
        // The hooks are set before any test calls Open, so that lines logged while opening are
        // caught. They hold this object's address, so it must stay where it was built.
        store.log = [this](std::string_view line) { logs.emplace_back(line); };
        store.logError = [this](std::string_view line) { errors.emplace_back(line); };
    }
};

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order; sorting lets the tests compare whole lists and rely
    // on positions.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileStoreTest, ValuesSurviveAFlushAndAReopen) {
    TempFolder folder;
    {
        // The inner block ends this store before the next one opens the folder, since a living
        // store keeps the folder to itself.
        LoggedStore first;
        first.store.Open(folder.path);
        // Quotes and a line break need escaping in JSON, and the accented letters below must come
        // back byte for byte.
        first.store.Set("luutrochoi.bmt", "1|500|0|\"quoted\"\nsecond line");
        first.store.Set("RemoveAd", "0");
        first.store.Set("tiengviet", "Tạm biệt!");
        EXPECT_TRUE(first.store.Flush());
    }
    LoggedStore second;
    second.store.Open(folder.path);
    EXPECT_EQ(second.store.Get("luutrochoi.bmt"), "1|500|0|\"quoted\"\nsecond line");
    EXPECT_EQ(second.store.Get("RemoveAd"), "0");
    EXPECT_EQ(second.store.Get("tiengviet"), "Tạm biệt!");
    // A key that was never set gives no value at all, which differs from an empty string.
    EXPECT_EQ(second.store.Get("absent"), std::nullopt);
    EXPECT_TRUE(second.logs.empty());
    EXPECT_TRUE(second.errors.empty());
    // Only the store itself is left: no temporary file.
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"store.json"});
}

TEST(FileStoreTest, AFlushReplacesTheFileInsteadOfWritingIntoIt) {
    TempFolder folder;
    LoggedStore logged;
    logged.store.Open(folder.path);
    logged.store.Set("key", "old");
    ASSERT_TRUE(logged.store.Flush());
    // A second name for the old file: writing in place would change it too.
    fs::create_hard_link(folder.File("store.json"), folder.File("old-link"));
    const std::string oldText = folder.Read("old-link");

    logged.store.Set("key", "new");
    ASSERT_TRUE(logged.store.Flush());

    // A rename gives the name store.json to a new file and leaves the old one to the link. The
    // next check is needed too: without it, a flush that wrote nothing would pass.
    EXPECT_EQ(folder.Read("old-link"), oldText);
    EXPECT_NE(folder.Read("store.json"), oldText);
    LoggedStore reread;
    // The first store is still open here; a second one may read the folder even though it cannot
    // save to it.
    reread.store.Open(folder.path);
    EXPECT_EQ(reread.store.Get("key"), "new");
}

TEST(FileStoreTest, AnUnreadableFileIsMovedAsideAndReadAsEmpty) {
    // Each text fails at a later stage: it does not parse, it parses to the wrong type, or it is
    // an object with a value of the wrong type.
    const struct {
        const char* label;
        const char* text;
    } cases[] = {
        {"torn JSON", "{\"key\": \"val"},
        {"not an object", "[1, 2, 3]"},
        {"a value that is not a string", "{\"key\": 5}"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("store.json", c.text);
        LoggedStore logged;
        logged.store.Open(folder.path);

        EXPECT_EQ(logged.store.Get("key"), std::nullopt) << c.label;
        // Moving the file aside is an ordinary log line, not an error, because the store can go on
        // saving.
        EXPECT_EQ(logged.logs.size(), 1u) << c.label;
        EXPECT_TRUE(logged.errors.empty()) << c.label;
        // The bad file is kept, untouched, under a new name.
        const std::vector<std::string> files = FilesIn(folder.path);
        ASSERT_EQ(files.size(), 1u) << c.label;
        // Only the fixed part of the new name is compared; the ending differs from one run to the
        // next.
        EXPECT_TRUE(files[0].starts_with("store.json.corrupt-")) << c.label;
        EXPECT_EQ(folder.Read(files[0]), c.text) << c.label;

        // The next flush writes a fresh store beside it.
        logged.store.Set("key", "fresh");
        EXPECT_TRUE(logged.store.Flush()) << c.label;
        EXPECT_EQ(FilesIn(folder.path).size(), 2u) << c.label;
        EXPECT_EQ(folder.Read(files[0]), c.text) << c.label;
    }
}

TEST(FileStoreTest, AnUnusableFolderGivesOneErrorAndTheStoreWorksInMemory) {
    TempFolder folder;
    folder.Write("plain-file", "x");
    LoggedStore logged;
    // A folder below a plain file cannot be created, even by root.
    logged.store.Open(folder.File("plain-file") + "/data");

    // A failed Open does not stop the store: values can be set and read, and only Flush tells that
    // nothing reaches the disk.
    logged.store.Set("key", "value");
    EXPECT_FALSE(logged.store.Flush());
    logged.store.Set("key", "other");
    EXPECT_FALSE(logged.store.Flush());

    EXPECT_EQ(logged.store.Get("key"), "other");
    // Opening and two failed flushes together give a single error, so a game that flushes often
    // does not fill the log.
    EXPECT_EQ(logged.errors.size(), 1u);
}

TEST(FileStoreTest, AFolderThatStopsBeingWritableGivesOneError) {
    TempFolder folder;
    LoggedStore logged;
    // Opening has to come first: a folder already in the file's place would be moved aside as a
    // corrupt store, and the flush would then succeed.
    logged.store.Open(folder.path);
    // The store file's place is taken by a folder: the rename cannot replace it.
    fs::create_directory(folder.File("store.json"));
    fs::create_directory(folder.File("store.json/inside"));

    logged.store.Set("key", "value");
    EXPECT_FALSE(logged.store.Flush());
    logged.store.Set("key", "again");
    EXPECT_FALSE(logged.store.Flush());

    EXPECT_EQ(logged.errors.size(), 1u);
    // The temporary file is written before the rename fails, so the failed flush has to remove it.
    EXPECT_EQ(FilesIn(folder.path), std::vector<std::string>{"store.json"}) << "no temporary file is left";
}

// What a store file's place may hold instead of a store: each is read as a
// corrupt store (moved aside, one line, defaults) without hanging or reading
// it to its end.
TEST(FileStoreTest, AnythingButASmallRegularFileIsACorruptStore) {
    // Opening a pipe for reading waits for a writer and /dev/zero never ends, so the kind of file
    // must be known before it is read. The size needs a limit as well, since the last case is a
    // regular file.
    const struct {
        const char* label;
        std::function<void(const TempFolder&)> make;
    } cases[] = {
        {"a named pipe",
         [](const TempFolder& f) { ASSERT_EQ(mkfifo(f.File("store.json").c_str(), 0644), 0); }},
        {"a link to an endless device",
         [](const TempFolder& f) { fs::create_symlink("/dev/zero", f.File("store.json")); }},
        {"a folder", [](const TempFolder& f) { fs::create_directory(f.File("store.json")); }},
        {"a 100 MB file",
         [](const TempFolder& f) {
             // The file starts as a valid empty store and is then stretched with zero bytes.
             f.Write("store.json", "{}");
             fs::resize_file(f.File("store.json"), 100u << 20);
         }},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        c.make(folder);
        LoggedStore logged;
        logged.store.Open(folder.path);
        EXPECT_EQ(logged.store.Get("key"), std::nullopt) << c.label;
        ASSERT_EQ(logged.logs.size(), 1u) << c.label;
        EXPECT_NE(logged.logs[0].find("moved it to"), std::string::npos) << c.label;
        EXPECT_TRUE(logged.errors.empty()) << c.label;
        // The place is free again after the move, so the same store can save there without being
        // reopened.
        logged.store.Set("key", "fresh");
        EXPECT_TRUE(logged.store.Flush()) << c.label;
        const std::vector<std::string> files = FilesIn(folder.path);
        ASSERT_EQ(files.size(), 2u) << c.label;
        // The shorter name sorts first, which fixes the two positions.
        EXPECT_TRUE(files[0] == "store.json" && files[1].starts_with("store.json.corrupt-")) << c.label;
    }
}

TEST(FileStoreTest, ASecondCopyOnTheSameFolderReadsTheSavesButSavesNothing) {
    TempFolder folder;
    // Held by pointer so that the test can end this store midway and give up its hold on the
    // folder.
    auto first = std::make_unique<LoggedStore>();
    first->store.Open(folder.path);
    first->store.Set("key", "first");
    ASSERT_TRUE(first->store.Flush());

    LoggedStore second;
    second.store.Open(folder.path);
    EXPECT_EQ(second.store.Get("key"), "first");
    // The error comes while opening, before anything is saved, so the player can be told at once.
    ASSERT_EQ(second.errors.size(), 1u);
    EXPECT_EQ(second.errors[0], "Another copy of the game holds the saves in \"" + folder.path +
                                    "\"; this one plays without saving.");
    second.store.Set("key", "second");
    EXPECT_FALSE(second.store.Flush());
    // The refused flush adds no second error.
    EXPECT_EQ(second.errors.size(), 1u);

    // The first copy goes on saving; once it is gone, a new copy may save.
    first->store.Set("key", "first again");
    EXPECT_TRUE(first->store.Flush());
    first.reset();
    LoggedStore third;
    // The second store is still alive here but never got hold of the folder, so it does not stand
    // in the way of the third.
    third.store.Open(folder.path);
    EXPECT_EQ(third.store.Get("key"), "first again");
    third.store.Set("key", "third");
    EXPECT_TRUE(third.store.Flush());
    EXPECT_TRUE(third.errors.empty());
}

TEST(FileStoreTest, EveryFlushWritesATemporaryFileOfItsOwnName) {
    TempFolder folder;
    // Another writer's temporary file, and one an interrupted flush of ours left.
    folder.Write("store.json.tmp", "another writer's");
    folder.Write("store.json.tmp-Ab12Cd", "left by a killed flush");
    LoggedStore logged;
    logged.store.Open(folder.path);
    // Opening clears away leftovers that carry the store's own "tmp-" pattern; the plain
    // "store.json.tmp" does not match it and must survive.
    EXPECT_FALSE(fs::exists(folder.File("store.json.tmp-Ab12Cd")));
    // Two flushes, so that both the first write and the replacement of an existing file run beside
    // the foreign temporary file.
    for (const char* value : {"one", "two"}) {
        logged.store.Set("key", value);
        ASSERT_TRUE(logged.store.Flush());
    }
    EXPECT_EQ(folder.Read("store.json.tmp"), "another writer's");
    EXPECT_EQ(FilesIn(folder.path), (std::vector<std::string>{"store.json", "store.json.tmp"}));
}

}  // namespace
