// The store under SIGKILL: a helper process saves a new record in a loop and
// is killed at a random moment, many times over on the same folder. After
// every kill the store file must hold the last record whose save had
// finished or the one being saved, complete, and never a torn one.
//
// ZANDREL_KILL_ROUNDS sets the number of kills (default 60); the long run is
//   ZANDREL_KILL_ROUNDS=5000 build/default/platform_tests --gtest_filter='StoreKillTest.*'
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "platform/TempFolder.h"
#include "platform/sdl/FileStore.h"

namespace {

constexpr std::string_view kKey = "luutrochoi.bmt";

// Record n: its number, padding of a length that varies with n (so that
// saves differ in size and a torn one shows), and a checksum of the rest.
std::string Record(long n) {
    std::string body =
        "n=" + std::to_string(n) + ";" + std::string(static_cast<std::size_t>(n * 7919 % 6000), 'x');
    return body + ";sum=" + std::to_string(std::hash<std::string>{}(body));
}

// The number of a complete record, or -1 when `text` is not one.
long RecordNumber(const std::string& text) {
    const std::size_t sum = text.rfind(";sum=");
    if (!text.starts_with("n=") || sum == std::string::npos) {
        return -1;
    }
    const std::string body = text.substr(0, sum);
    if (text.substr(sum + 5) != std::to_string(std::hash<std::string>{}(body))) {
        return -1;
    }
    const long n = std::strtol(body.c_str() + 2, nullptr, 10);
    return Record(n) == text ? n : -1;
}

// What the helper tells the test through a pipe: a save begins or has ended.
struct Report {
    char what;  // 'B' before the flush, 'E' after it succeeded
    long number;
};

[[noreturn]] void SaveInALoop(const std::string& folder, int pipe, long first) {
    FileStore store;
    store.Open(folder);
    for (long n = first;; ++n) {
        store.Set(kKey, Record(n));
        Report begin{'B', n};
        (void)!::write(pipe, &begin, sizeof begin);
        if (store.Flush()) {
            Report end{'E', n};
            (void)!::write(pipe, &end, sizeof end);
        }
    }
}

int Rounds() {
    const char* set = std::getenv("ZANDREL_KILL_ROUNDS");
    return set != nullptr ? std::max(1, std::atoi(set)) : 60;
}

TEST(StoreKillTest, AKilledSaveLeavesTheLastOrThePreviousCompleteRecord) {
    TempFolder folder;
    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> aliveMicroseconds(0, 20000);
    const int rounds = Rounds();
    long inFile = -1;  // the record the file held after the previous kill; -1 for none
    int torn = 0;
    long saves = 0;
    for (int round = 0; round < rounds; ++round) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t helper = ::fork();
        ASSERT_GE(helper, 0);
        if (helper == 0) {
            ::close(ends[0]);
            SaveInALoop(folder.path, ends[1], inFile + 1);
        }
        ::close(ends[1]);
        ::usleep(static_cast<useconds_t>(aliveMicroseconds(random)));
        ::kill(helper, SIGKILL);
        int status = 0;
        ::waitpid(helper, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the helper ended by itself";

        long begun = -1;
        long ended = -1;
        Report report{};
        while (::read(ends[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) {
            (report.what == 'B' ? begun : ended) = report.number;
        }
        ::close(ends[0]);
        saves += ended >= 0 ? ended - inFile : 0;

        FileStore store;
        std::vector<std::string> lines;
        store.log = [&](std::string_view line) { lines.emplace_back(line); };
        store.logError = [&](std::string_view line) { lines.emplace_back(line); };
        store.Open(folder.path);
        const std::optional<std::string> value = store.Get(kKey);
        const long found = value ? RecordNumber(*value) : -1;
        // The last finished save, or the one that was running when killed.
        const long last = ended >= 0 ? ended : inFile;
        const bool expected = (found == last && (value || last < 0)) || (found >= 0 && found == begun);
        if (!lines.empty() || !expected) {
            ++torn;
            ADD_FAILURE() << "kill " << round << " (seed " << seed << "): the file holds "
                          << (value ? "record " + std::to_string(found) : std::string("nothing"))
                          << ", the last finished save was " << last << " and the running one " << begun
                          << (lines.empty() ? "" : "; the store said: " + lines.front());
            break;
        }
        inFile = found;
    }
    std::printf("store kill test: %d kills, %d torn records, %ld records saved (seed %u)\n", rounds, torn,
                saves, seed);
    EXPECT_EQ(torn, 0);
    EXPECT_GT(inFile, 0) << "no save ever finished";
}

}  // namespace
