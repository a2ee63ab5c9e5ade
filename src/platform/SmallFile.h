// Reading a whole file that comes from outside (an asset, the store) without
// trusting what it is: only a regular file is read, never a pipe, a device
// or a folder, and only up to a size limit, so that a file put in the place
// of another can neither block the game nor fill its memory.
#pragma once

#include <cstddef>
#include <string>

// Reads the whole of `file` into `bytes` when it is a regular file of at most
// `largest` bytes (a link is followed, and what it leads to must be a regular
// file). Answers false with `error` saying why not: "No such file or
// directory", "not a regular file", "12345678 bytes, more than the limit of
// 1048576", or the read error.
bool ReadSmallFile(const std::string& file, std::size_t largest, std::string& bytes, std::string& error);

// The same checks, reading only the first `count` bytes (fewer when the file
// is shorter): the header of a picture, whose data are read when decoded.
bool ReadFileStart(const std::string& file, std::size_t largest, std::size_t count, std::string& bytes,
                   std::string& error);
