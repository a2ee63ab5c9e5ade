#include "platform/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Reads the item `name` (`value` null) or writes `value` into it. Answers a
// malloc'd string, which the caller frees: "v" and the value read (or
// nothing after a write), "n" when the item is absent, "e" and the
// browser's error message.
// clang-format off
EM_JS(char*, LocalStorageCall, (const char* name, int nameLength, const char* value, int valueLength), {
    let answer = "v";
    try {
        const item = UTF8ToString(name, nameLength);
        if (value) {
            window.localStorage.setItem(item, UTF8ToString(value, valueLength));
        } else {
            const stored = window.localStorage.getItem(item);
            answer = stored === null ? "n" : "v" + stored;
        }
    } catch (error) {
        answer = "e" + String(error && error.message || error);
    }
    const size = lengthBytesUTF8(answer) + 1;
    const text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});

EM_JS(void, LocalStorageRemove, (const char* name, int length), {
    try {
        window.localStorage.removeItem(UTF8ToString(name, length));
    } catch (error) {
    }
});
// clang-format on

// Splits an answer into its kind letter and its text, and frees it.
char TakeAnswer(char* answer, std::string& text) {
    const char kind = answer != nullptr ? answer[0] : 'e';
    text = answer != nullptr && kind != '\0' ? std::string(answer + 1) : std::string("no answer");
    std::free(answer);
    return kind;
}

}  // namespace

bool LocalStorage::Read(std::string_view name, std::optional<std::string>& text, std::string& error) {
    std::string answer;
    const char kind =
        TakeAnswer(LocalStorageCall(name.data(), static_cast<int>(name.size()), nullptr, 0), answer);
    if (kind == 'e') {
        error = answer;
        return false;
    }
    text = kind == 'v' ? std::optional<std::string>(std::move(answer)) : std::nullopt;
    return true;
}

bool LocalStorage::Write(std::string_view name, std::string_view text, std::string& error) {
    std::string answer;
    // A value's text is never null, even when empty.
    static constexpr char kEmpty[] = "";
    const char* value = text.data() != nullptr ? text.data() : kEmpty;
    const char kind = TakeAnswer(
        LocalStorageCall(name.data(), static_cast<int>(name.size()), value, static_cast<int>(text.size())),
        answer);
    if (kind == 'e') {
        error = answer;
        return false;
    }
    return true;
}

void LocalStorage::Remove(std::string_view name) {
    LocalStorageRemove(name.data(), static_cast<int>(name.size()));
}
