#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct CommandShape {
    std::string_view name;
    ScriptCommandKind kind;
    std::string_view usage;  // the arguments, for messages
};

constexpr CommandShape kCommands[] = {
    {"frames", ScriptCommandKind::Frames, "frames N"},
    {"steps", ScriptCommandKind::Steps, "steps N"},
    {"tap", ScriptCommandKind::Tap, "tap X Y"},
    {"back", ScriptCommandKind::Back, "back"},
    {"key", ScriptCommandKind::Key, "key NAME"},
    {"button", ScriptCommandKind::Button, "button NAME"},
    {"until", ScriptCommandKind::Until, "until PAGE [MAX]"},
    {"screenshot", ScriptCommandKind::Screenshot, "screenshot FILE"},
    {"dump", ScriptCommandKind::Dump, "dump FILE"},
    {"expect", ScriptCommandKind::Expect, "expect PATH VALUE"},
    {"quit", ScriptCommandKind::Quit, "quit"},
};

// The names of the keys and of the gamepad buttons a script may press.
struct KeyName {
    std::string_view name;
    Key key;
};
constexpr KeyName kKeyNames[] = {
    {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
    {"enter", Key::Enter}, {"space", Key::Space}, {"p", Key::P},   {"m", Key::M},
};
struct ButtonName {
    std::string_view name;
    PadButton button;
};
constexpr ButtonName kButtonNames[] = {
    {"a", PadButton::A},         {"b", PadButton::B},       {"y", PadButton::Y},
    {"start", PadButton::Start}, {"left", PadButton::Left}, {"right", PadButton::Right},
    {"up", PadButton::Up},       {"down", PadButton::Down},
};

// Finds `word` among the names of `table` and stores its value; answers
// whether it was found.
template <typename Row, std::size_t N, typename Value>
bool FindName(const Row (&table)[N], Value Row::*value, std::string_view word, Value& found) {
    for (const Row& row : table) {
        if (row.name == word) {
            found = row.*value;
            return true;
        }
    }
    return false;
}

// The names of `table`, for messages.
template <typename Row, std::size_t N>
std::string NameList(const Row (&table)[N]) {
    std::string list;
    for (const Row& row : table) {
        list += list.empty() ? "" : ", ";
        list += row.name;
    }
    return list;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The line without its comment: "#" at the start or after white space.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits off the first word of `rest`.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !IsSpace(rest[end])) {
        ++end;
    }
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    rest = Trim(rest);
    return word;
}

std::vector<std::string_view> Words(std::string_view rest) {
    std::vector<std::string_view> words;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
        words.push_back(word);
    }
    return words;
}

bool ParseCount(std::string_view word, long& number) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc{} && end == word.data() + word.size() && number >= 0;
}

bool ParseCoordinate(std::string_view word, float& number) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc{} && end == word.data() + word.size() && std::isfinite(number);
}

// Fills `command` from the words after the command name; answers an error
// message, or empty when the line is good.
std::string ParseArguments(const CommandShape& shape, std::string_view rest, ScriptCommand& command) {
    const std::string usage = "usage: " + std::string(shape.usage);
    if (shape.kind == ScriptCommandKind::Expect) {
        command.text = std::string(NextWord(rest));
        command.value = std::string(rest);
        return command.text.empty() || command.value.empty() ? usage : "";
    }
    const std::vector<std::string_view> words = Words(rest);
    const auto badNumber = [&](std::string_view word) {
        return "bad number \"" + std::string(word) + "\" (" + usage + ")";
    };
    switch (shape.kind) {
        case ScriptCommandKind::Frames:
        case ScriptCommandKind::Steps:
            if (words.size() != 1) {
                return usage;
            }
            return ParseCount(words[0], command.count) ? "" : badNumber(words[0]);
        case ScriptCommandKind::Tap:
            if (words.size() != 2) {
                return usage;
            }
            if (!ParseCoordinate(words[0], command.x)) {
                return badNumber(words[0]);
            }
            return ParseCoordinate(words[1], command.y) ? "" : badNumber(words[1]);
        case ScriptCommandKind::Key:
            if (words.size() != 1) {
                return usage;
            }
            return FindName(kKeyNames, &KeyName::key, words[0], command.key)
                       ? ""
                       : "unknown key \"" + std::string(words[0]) + "\" (one of " + NameList(kKeyNames) + ")";
        case ScriptCommandKind::Button:
            if (words.size() != 1) {
                return usage;
            }
            return FindName(kButtonNames, &ButtonName::button, words[0], command.button)
                       ? ""
                       : "unknown button \"" + std::string(words[0]) + "\" (one of " +
                             NameList(kButtonNames) + ")";
        case ScriptCommandKind::Until:
            if (words.empty() || words.size() > 2) {
                return usage;
            }
            command.text = std::string(words[0]);
            command.count = Script::kDefaultUntilFrames;
            if (words.size() == 2 && (!ParseCount(words[1], command.count) || command.count == 0)) {
                return badNumber(words[1]);
            }
            return "";
        case ScriptCommandKind::Screenshot:
        case ScriptCommandKind::Dump:
            if (words.size() != 1) {
                return usage;
            }
            command.text = std::string(words[0]);
            return "";
        case ScriptCommandKind::Back:
        case ScriptCommandKind::Quit:
        case ScriptCommandKind::Expect:
            return words.empty() ? "" : usage;
    }
    return usage;
}

}  // namespace

std::optional<Script> Script::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    Script script;
    script.file = fileName;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        std::string_view rest = StripComment(line);
        const std::string_view name = NextWord(rest);
        if (name.empty()) {
            continue;
        }
        const CommandShape* shape = nullptr;
        for (const CommandShape& candidate : kCommands) {
            if (candidate.name == name) {
                shape = &candidate;
            }
        }
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        if (shape == nullptr) {
            error = where + "unknown command \"" + std::string(name) + "\"";
            return std::nullopt;
        }
        ScriptCommand command;
        command.kind = shape->kind;
        command.line = lineNumber;
        if (const std::string problem = ParseArguments(*shape, rest, command); !problem.empty()) {
            error = where + problem;
            return std::nullopt;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> Script::Read(const std::string& path, std::string& error) {
    std::error_code notFound;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in && std::filesystem::is_regular_file(path, notFound)) {
        text << in.rdbuf();
    }
    if (!in || in.bad() || !std::filesystem::is_regular_file(path, notFound)) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    return Parse(text.str(), path, error);
}
