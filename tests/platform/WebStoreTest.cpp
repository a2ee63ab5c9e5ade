#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/web/WebStore.h"

namespace {

// The page's local storage as the tests need it: items in a map, and a
// browser that can refuse reads (storage disabled) or writes (quota full).
class MapStorage : public StorageArea {
public:
    std::map<std::string, std::string, std::less<>> items;
    bool disabled = false;
    bool full = false;
    int writes = 0;

    bool Read(std::string_view name, std::optional<std::string>& text, std::string& error) override {
        if (disabled) {
            error = "The operation is insecure.";
            return false;
        }
        const auto found = items.find(name);
        text = found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
        return true;
    }
    bool Write(std::string_view name, std::string_view text, std::string& error) override {
        if (disabled || full) {
            error = "The quota has been exceeded.";
            return false;
        }
        ++writes;
        items.insert_or_assign(std::string(name), std::string(text));
        return true;
    }
    void Remove(std::string_view name) override {
        if (const auto found = items.find(name); found != items.end()) {
            items.erase(found);
        }
    }
};

struct LoggedStore {
    WebStore store;
    std::vector<std::string> logs;
    std::vector<std::string> errors;
    LoggedStore() {
        store.log = [this](std::string_view line) { logs.emplace_back(line); };
        store.logError = [this](std::string_view line) { errors.emplace_back(line); };
    }
};

const std::string kItem(WebStore::kItemName);

TEST(WebStoreTest, ValuesSurviveAFlushAndAReload) {
    MapStorage storage;
    {
        LoggedStore first;
        first.store.Open(&storage);
        first.store.Set("luutrochoi.bmt", "3;1200;900;2;5000");
        first.store.Set("tiengviet", "Tạm biệt!");
        EXPECT_TRUE(first.store.HasUnsavedChanges());
        EXPECT_TRUE(first.store.Flush());
        EXPECT_FALSE(first.store.HasUnsavedChanges());
        // Nothing changed: no second write.
        EXPECT_TRUE(first.store.Flush());
        EXPECT_EQ(storage.writes, 1);
    }
    LoggedStore second;
    second.store.Open(&storage);
    EXPECT_EQ(second.store.Get("luutrochoi.bmt"), "3;1200;900;2;5000");
    EXPECT_EQ(second.store.Get("tiengviet"), "Tạm biệt!");
    EXPECT_EQ(second.store.Get("absent"), std::nullopt);
    EXPECT_TRUE(second.logs.empty());
    EXPECT_TRUE(second.errors.empty());
    // The item holds the same store text as the desktop store file.
    std::string problem;
    EXPECT_TRUE(ParseStoreText(storage.items.at(kItem), problem).has_value()) << problem;
}

TEST(WebStoreTest, AnItemThatCannotBeReadIsKeptAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"luutrochoi.bmt\": \"3;12", "not a JSON object"},
        {"a list", "[\"a\", \"b\"]", "not a JSON object"},
        {"a number value", "{\"luucaidat.bmt\": 5}", "the value of \"luucaidat.bmt\" is not a string"},
    };
    for (const auto& tampered : cases) {
        MapStorage storage;
        storage.items[kItem] = tampered.text;
        LoggedStore logged;
        logged.store.Open(&storage);
        EXPECT_EQ(logged.store.Get("luucaidat.bmt"), std::nullopt) << tampered.name;
        ASSERT_EQ(logged.logs.size(), 1u) << tampered.name;
        EXPECT_NE(logged.logs[0].find(tampered.reason), std::string::npos) << logged.logs[0];
        // The tampered text lies under a new name; the store item is gone
        // until the next save writes it anew.
        ASSERT_EQ(storage.items.size(), 1u) << tampered.name;
        const auto& [aside, text] = *storage.items.begin();
        EXPECT_TRUE(aside.starts_with(kItem + ".corrupt-")) << aside;
        EXPECT_EQ(text, tampered.text);
        logged.store.Set("luucaidat.bmt", "english;0.5;1;0");
        EXPECT_TRUE(logged.store.Flush()) << tampered.name;
        EXPECT_TRUE(storage.items.contains(kItem)) << tampered.name;
    }
}

TEST(WebStoreTest, StorageThatRefusesGivesOneErrorAndTheGamePlaysOnInMemory) {
    // Disabled: nothing can be read or written.
    MapStorage disabled;
    disabled.disabled = true;
    LoggedStore offline;
    offline.store.Open(&disabled);
    offline.store.Set("luucaidat.bmt", "english;0.5;1;0");
    EXPECT_EQ(offline.store.Get("luucaidat.bmt"), "english;0.5;1;0");
    EXPECT_FALSE(offline.store.Flush());
    EXPECT_FALSE(offline.store.Flush());
    ASSERT_EQ(offline.errors.size(), 1u);
    EXPECT_NE(offline.errors[0].find("without saving"), std::string::npos) << offline.errors[0];

    // Full: the store reads, but a save is refused, once reported; the
    // values stay in memory and a later flush tries again.
    MapStorage full;
    full.items[kItem] = "{\"RemoveAd\": \"0\"}";
    full.full = true;
    LoggedStore crowded;
    crowded.store.Open(&full);
    EXPECT_EQ(crowded.store.Get("RemoveAd"), "0");
    crowded.store.Set("luutrochoi.bmt", "2;100;100;0;100");
    EXPECT_FALSE(crowded.store.Flush());
    EXPECT_FALSE(crowded.store.Flush());
    EXPECT_EQ(crowded.errors.size(), 1u);
    EXPECT_TRUE(crowded.store.HasUnsavedChanges());
    full.full = false;
    EXPECT_TRUE(crowded.store.Flush());
    EXPECT_NE(full.items.at(kItem).find("2;100;100;0;100"), std::string::npos);

    // Full with a tampered item: it cannot be kept aside, so it is never
    // overwritten, and the game plays without saving.
    MapStorage fullTampered;
    fullTampered.items[kItem] = "not a store";
    fullTampered.full = true;
    LoggedStore keeper;
    keeper.store.Open(&fullTampered);
    fullTampered.full = false;
    keeper.store.Set("luucaidat.bmt", "english;0.5;1;0");
    EXPECT_FALSE(keeper.store.Flush());
    EXPECT_EQ(fullTampered.items.at(kItem), "not a store");
    ASSERT_EQ(keeper.errors.size(), 1u);
    EXPECT_NE(keeper.errors[0].find("nor kept aside"), std::string::npos) << keeper.errors[0];
}

TEST(WebStoreTest, NoStorageKeepsTheStoreInMemory) {
    LoggedStore logged;
    logged.store.Open(nullptr);
    logged.store.Set("key", "value");
    EXPECT_EQ(logged.store.Get("key"), "value");
    EXPECT_FALSE(logged.store.Flush());
    EXPECT_TRUE(logged.errors.empty());
}

}  // namespace
