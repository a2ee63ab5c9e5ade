#include "platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

bool ReadSmallFile(const std::string& file, std::size_t largest, std::string& bytes, std::string& error) {
    return ReadFileStart(file, largest, largest + 1, bytes, error);
}

bool ReadFileStart(const std::string& file, std::size_t largest, std::size_t count, std::string& bytes,
                   std::string& error) {
    bytes.clear();
    // Non-blocking, so that opening a named pipe returns at once instead of
    // waiting for a writer; the type check below then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        ok = false;
    } else if (static_cast<std::size_t>(status.st_size) > largest) {
        error = std::to_string(status.st_size) + " bytes, more than the limit of " + std::to_string(largest);
        ok = false;
    }
    // Read at most one byte beyond the limit: a file that grows while it is
    // read is still refused, and never read to its end.
    char buffer[16384];
    while (ok && bytes.size() < count) {
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::strerror(errno);
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            bytes.append(buffer, static_cast<std::size_t>(got));
            if (bytes.size() > largest) {
                error = "more than the limit of " + std::to_string(largest) + " bytes";
                ok = false;
            }
        }
    }
    ::close(fd);
    if (!ok) {
        bytes.clear();
    }
    return ok;
}
