/*
 * Keeps string values in memory and carries them to and from one file in a locked folder. Open
 * resets the state, takes the lock and reads the file; Set marks a change, and Flush writes the
 * whole store through a temporary file and a rename. The flag writable_ ties these together: while
 * it is false, values can still be read and set, but Flush writes nothing and MoveAside leaves the
 * file where it is. The first write problem after an Open is reported, later ones stay silent.
 */
#include "platform/sdl/FileStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/SmallFile.h"
#include "platform/StoreText.h"

namespace fs = std::filesystem;

namespace {

// A name beside `file` that no file has yet: <file>.corrupt-<time>[-<n>].
std::string AsideName(const std::string& file) {
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file + ".corrupt-" + stamp;
    std::string name = base;
    std::error_code error;
    // The plain name is tried first, then the same with -1, -2 and so on, so two files moved aside
    // within one second keep separate names.
    for (int n = 1; fs::exists(name, error); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 6 of 10 bytes go out, the next round starts
        // at offset 6 with 4 left.
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Makes the rename itself durable, as the new name is an entry of the folder and not part of the
// file. A folder that cannot be opened is passed over.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Temporary files are "<store file>.tmp-XXXXXX", one name per flush.
constexpr std::string_view kTemporarySuffix = ".tmp-";

}  // namespace

FileStore::~FileStore() {
    Close();
}

void FileStore::Close() {
    if (folderLock_ >= 0) {
        ::close(folderLock_);  // closing gives the lock back
        folderLock_ = -1;
    }
}

bool FileStore::LockFolder(const std::string& folder) {
    // Close-on-exec keeps a started program from inheriting the descriptor, which would hold the
    // lock after this store has closed its own.
    folderLock_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock_ < 0) {
        return true;  // a folder that cannot be opened cannot be locked; the write tells
    }
    if (::flock(folderLock_, LOCK_EX | LOCK_NB) == 0) {
        return true;
    }
    ::close(folderLock_);
    folderLock_ = -1;
    return false;
}

void FileStore::RemoveLeftovers() const {
    // Matches names such as store.json.tmp-a1B2c3, but neither store.json itself nor a file moved
    // aside with .corrupt- in its name.
    const std::string prefix = fs::path(filePath_).filename().string() + std::string(kTemporarySuffix);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(filePath_).parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            fs::remove(entry.path(), error);
        }
    }
}

void FileStore::Open(const std::string& folder) {
    Close();
    values_.clear();
    changed_ = false;
    writable_ = false;
    writeErrorReported_ = false;
    filePath_.clear();
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) {
        ReportWriteError("Cannot use the data folder \"" + folder + "\" (" +
                         (error ? error.message() : std::string("not a folder")) +
                         "); the game runs without saving.");
        return;
    }
    filePath_ = (fs::path(folder) / kFileName).string();
    if (!LockFolder(folder)) {
        ReadFile();
        ReportWriteError("Another copy of the game holds the saves in \"" + folder +
                         "\"; this one plays without saving.");
        return;
    }
    writable_ = true;
    // Only after the lock attempt: earlier, this could delete the temporary file that another
    // running copy is about to rename.
    RemoveLeftovers();
    ReadFile();
}

void FileStore::ReadFile() {
    std::error_code error;
    // symlink_status does not follow a link, so a dangling one counts as present and is not taken
    // for a store yet to be written.
    if (!fs::exists(fs::symlink_status(filePath_, error))) {
        return;
    }
    std::string text;
    std::string reason;
    if (!ReadSmallFile(filePath_, kLargestFile, text, reason)) {
        MoveAside(reason);
        return;
    }
    std::string problem;
    std::optional<StoreValues> stored = ParseStoreText(text, problem);
    if (!stored) {
        MoveAside(problem);
        return;
    }
    values_ = std::move(*stored);
}

void FileStore::MoveAside(std::string_view reason) {
    values_.clear();
    if (!writable_) {
        return;  // the copy that holds the folder deals with its file
    }
    const std::string aside = AsideName(filePath_);
    std::error_code error;
    fs::rename(filePath_, aside, error);
    if (error) {
        // Never overwrite a store we could not read: keep it all in memory.
        writable_ = false;
        ReportWriteError("The store file \"" + filePath_ + "\" cannot be read (" + std::string(reason) +
                         ") nor moved aside (" + error.message() + "); the game runs without saving.");
        return;
    }
    if (log) {
        log("The store file \"" + filePath_ + "\" cannot be read (" + std::string(reason) +
            "); moved it to \"" + aside + "\" and started with an empty store.");
    }
}

std::optional<std::string> FileStore::Get(std::string_view key) const {
    if (const auto found = values_.find(key); found != values_.end()) {
        return found->second;
    }
    return std::nullopt;
}

void FileStore::Set(std::string_view key, std::string_view value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value) {
        return;
    }
    values_.insert_or_assign(std::string(key), std::string(value));
    changed_ = true;
}

bool FileStore::Flush() {
    if (!changed_) {
        return writable_;
    }
    if (!writable_) {
        return false;
    }
    const std::string text = FormatStoreText(values_);
    std::string error;
    if (!WriteFile(text, error)) {
        ReportWriteError("Cannot write the store file \"" + filePath_ + "\" (" + error + ").");
        return false;
    }
    // Reached only after a successful write; a failed one leaves the mark set, and the next Flush
    // tries again.
    changed_ = false;
    return true;
}

bool FileStore::WriteFile(const std::string& text, std::string& error) const {
    // A name of its own for every write, so that no other writer's file is
    // ever truncated or renamed by this one.
    std::string temporary = filePath_ + std::string(kTemporarySuffix) + "XXXXXX";
    // mkostemp fills in the XXXXXX within the string itself, so temporary then holds the real name
    // for the rename and unlink below.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename, or a crash could leave the store's name on
    // an incomplete file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Saved at once, because close may change errno before the message is made.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), filePath_.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(fs::path(filePath_).parent_path().string());
    return true;
}

void FileStore::ReportWriteError(std::string_view message) {
    if (writeErrorReported_) {
        return;
    }
    writeErrorReported_ = true;
    if (logError) {
        logError(message);
    }
}
