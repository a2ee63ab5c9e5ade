#include <gtest/gtest.h>

#include <filesystem>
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
        store.log = [this](std::string_view line) { logs.emplace_back(line); };
        store.logError = [this](std::string_view line) { errors.emplace_back(line); };
    }
};

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileStoreTest, ValuesSurviveAFlushAndAReopen) {
    TempFolder folder;
    {
        LoggedStore first;
        first.store.Open(folder.path);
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

    EXPECT_EQ(folder.Read("old-link"), oldText);
    EXPECT_NE(folder.Read("store.json"), oldText);
    LoggedStore reread;
    reread.store.Open(folder.path);
    EXPECT_EQ(reread.store.Get("key"), "new");
}

TEST(FileStoreTest, AnUnreadableFileIsMovedAsideAndReadAsEmpty) {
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
        EXPECT_EQ(logged.logs.size(), 1u) << c.label;
        EXPECT_TRUE(logged.errors.empty()) << c.label;
        // The bad file is kept, untouched, under a new name.
        const std::vector<std::string> files = FilesIn(folder.path);
        ASSERT_EQ(files.size(), 1u) << c.label;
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

    logged.store.Set("key", "value");
    EXPECT_FALSE(logged.store.Flush());
    logged.store.Set("key", "other");
    EXPECT_FALSE(logged.store.Flush());

    EXPECT_EQ(logged.store.Get("key"), "other");
    EXPECT_EQ(logged.errors.size(), 1u);
}

TEST(FileStoreTest, AFolderThatStopsBeingWritableGivesOneError) {
    TempFolder folder;
    LoggedStore logged;
    logged.store.Open(folder.path);
    // The store file's place is taken by a folder: the rename cannot replace it.
    fs::create_directory(folder.File("store.json"));
    fs::create_directory(folder.File("store.json/inside"));

    logged.store.Set("key", "value");
    EXPECT_FALSE(logged.store.Flush());
    logged.store.Set("key", "again");
    EXPECT_FALSE(logged.store.Flush());

    EXPECT_EQ(logged.errors.size(), 1u);
    EXPECT_FALSE(fs::exists(folder.File("store.json.tmp")));
}

}  // namespace
