/*
 * Turns script text into checked commands and set-up values, and converts the names and
 * coordinates that scripts and recordings share. Read loads the file and hands its text to Parse,
 * which takes it line by line: the first word is looked up among the set-up lines, then among the
 * commands, and the rest goes to ParseSetup or ParseArguments. Both answer an empty string for
 * success or a message, to which Parse adds the file and line before it gives up the whole script.
 * PlaceOutputs works on a script already parsed and settles where its output files go.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/BoundedJson.h"
#include "platform/DecimalText.h"
#include "platform/PrintableText.h"
#include "platform/SmallFile.h"

namespace {

// One row of the command table. Parse matches the name exactly, case included; the kind then picks
// the branch of ParseArguments that reads the rest of the line.
struct CommandShape {
    std::string_view name;
    ScriptCommandKind kind;
    std::string_view usage;  // the arguments, for messages
};

// A new command needs a row here and a case in ParseArguments. Its name must not also stand in
// kSetupLines: Parse searches that table first and would never get to the row here.
constexpr CommandShape kCommands[] = {
    {"frames", ScriptCommandKind::Frames, "frames N"},
    {"frame", ScriptCommandKind::Frame, "frame SECONDS [N]"},
    {"steps", ScriptCommandKind::Steps, "steps N"},
    {"tap", ScriptCommandKind::Tap, "tap X Y"},
    {"release", ScriptCommandKind::Release, "release X Y"},
    {"back", ScriptCommandKind::Back, "back"},
    {"key", ScriptCommandKind::Key, "key NAME"},
    {"button", ScriptCommandKind::Button, "button NAME"},
    {"until", ScriptCommandKind::Until, "until PAGE [MAX]"},
    {"screenshot", ScriptCommandKind::Screenshot, "screenshot FILE"},
    {"capture", ScriptCommandKind::Capture, "capture N"},
    {"dump", ScriptCommandKind::Dump, "dump FILE"},
    {"expect", ScriptCommandKind::Expect, "expect PATH VALUE"},
    {"quit", ScriptCommandKind::Quit, "quit"},
};

// The names of the keys and of the gamepad buttons a script may press.
struct KeyRow {
    std::string_view name;
    KeyboardKey key;
};
// Read in both directions: FindName turns a script's word into a key, and KeyName turns a key back
// into its word, so what KeyName gives can be read again. A key without a row cannot be pressed by
// a script.
constexpr KeyRow kKeyNames[] = {
    {"left", KeyboardKey::Left}, {"right", KeyboardKey::Right}, {"up", KeyboardKey::Up},
    {"down", KeyboardKey::Down}, {"enter", KeyboardKey::Enter}, {"space", KeyboardKey::Space},
    {"p", KeyboardKey::P},       {"m", KeyboardKey::M},
};
struct ButtonRow {
    std::string_view name;
    PadButton button;
};
constexpr ButtonRow kButtonNames[] = {
    {"a", PadButton::A},         {"b", PadButton::B},       {"y", PadButton::Y},
    {"start", PadButton::Start}, {"left", PadButton::Left}, {"right", PadButton::Right},
    {"up", PadButton::Up},       {"down", PadButton::Down},
};

// Finds `word` among the names of `table` and stores its value; answers
// whether it was found.
template <typename Row, std::size_t N, typename Value>
bool FindName(const Row (&table)[N], Value Row::*value, std::string_view word, Value& found) {
    // The member pointer says which field of the row to hand back, so one search serves both keys
    // and buttons. Without a match `found` keeps its old value.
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
        // The comma goes before each name but the first, which gives "left, right, up" with none
        // at the end.
        list += list.empty() ? "" : ", ";
        list += row.name;
    }
    return list;
}

// Counting '\r' as space lets files with Windows line ends parse like the others. '\n' is not
// needed, since Parse has already split the text there.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The line without its comment: "#" at the start or after white space.
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // "tap 10 20 # jump" is cut before the "#", while "dump out#1.json" keeps its whole file
        // name because no space stands before the sign.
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
    // Given "  tap 10 20", this answers "tap" and leaves "10 20". Leading space is dropped first,
    // so an empty word can only mean that nothing is left; the loop in Words ends on that.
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
    // Reading stops at the first character that is no digit, so the end must be checked too: "12x"
    // reads as 12 but is refused. Overflow is refused through the error code. Zero passes, and
    // callers that need at least one test for it themselves. `number` may have changed even when
    // the answer is false.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    return error == std::errc{} && end == word.data() + word.size() && number >= 0;
}

// Only keeps infinities and NaN out of the later arithmetic; the value is not compared with the
// design size here.
bool ParseCoordinate(std::string_view word, double& number) {
    return ReadDecimal(word, number) && std::isfinite(number);
}

// Fills `command` from the words after the command name; answers an error
// message, or empty when the line is good.
std::string ParseArguments(const CommandShape& shape, std::string_view rest, ScriptCommand& command) {
    const std::string usage = "usage: " + std::string(shape.usage);
    // Handled before the line is split into words, because the value is all that follows the path,
    // inner spaces included: "expect a.b two words" gives the path "a.b" and the value "two
    // words".
    if (shape.kind == ScriptCommandKind::Expect) {
        command.text = std::string(NextWord(rest));
        command.value = std::string(rest);
        return command.text.empty() || command.value.empty() ? usage : "";
    }
    const std::vector<std::string_view> words = Words(rest);
    const auto badNumber = [&](std::string_view word) {
        return "bad number \"" + PrintableText(word, 40) + "\" (" + usage + ")";
    };
    switch (shape.kind) {
        case ScriptCommandKind::Frames:
        case ScriptCommandKind::Steps:
        case ScriptCommandKind::Capture:
            if (words.size() != 1) {
                return usage;
            }
            // Zero is a good count for these three, unlike the repeat count of "frame" and the
            // limit of "until".
            return ParseCount(words[0], command.count) ? "" : badNumber(words[0]);
        case ScriptCommandKind::Frame: {
            if (words.empty() || words.size() > 2) {
                return usage;
            }
            // The finite test is needed beside the sign test: NaN < 0 is false, so NaN would
            // otherwise pass. A length of 0 is allowed.
            if (!ReadDecimal(words[0], command.seconds) || !std::isfinite(command.seconds) ||
                command.seconds < 0) {
                return badNumber(words[0]);
            }
            // The count stays 1 without a second word. "frame 0.02 3" stands for three frames of
            // 0.02 s each, which is how a run of equal frames fits on one line.
            command.count = 1;
            if (words.size() == 2 && (!ParseCount(words[1], command.count) || command.count == 0)) {
                return badNumber(words[1]);
            }
            return "";
        }
        case ScriptCommandKind::Tap:
        case ScriptCommandKind::Release:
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
            return FindName(kKeyNames, &KeyRow::key, words[0], command.key)
                       ? ""
                       : "unknown key \"" + std::string(words[0]) + "\" (one of " + NameList(kKeyNames) + ")";
        case ScriptCommandKind::Button:
            if (words.size() != 1) {
                return usage;
            }
            return FindName(kButtonNames, &ButtonRow::button, words[0], command.button)
                       ? ""
                       : "unknown button \"" + std::string(words[0]) + "\" (one of " +
                             NameList(kButtonNames) + ")";
        case ScriptCommandKind::Until:
            if (words.empty() || words.size() > 2) {
                return usage;
            }
            command.text = std::string(words[0]);
            // The default limit goes in first and a second word overwrites it. Zero is refused, so
            // a limit is at least one frame.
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
            // Only stored here; PlaceOutputs judges the path later. Arguments are split at white
            // space and just one is accepted, so a path with a space in it is a usage error.
            command.text = std::string(words[0]);
            return "";
        case ScriptCommandKind::Back:
        case ScriptCommandKind::Quit:
        // Expect has already returned above the switch and does not get here.
        case ScriptCommandKind::Expect:
            return words.empty() ? "" : usage;
    }
    return usage;
}

// The set-up lines: what each names, and its arguments for messages.
enum class SetupKind { Recording, Seed, Size, StepRate, Settings, Store };
// Shares the `name` field with CommandShape, which is what lets FindShape search either table.
struct SetupShape {
    std::string_view name;
    SetupKind kind;
    std::string_view usage;
};
constexpr SetupShape kSetupLines[] = {
    {"recording", SetupKind::Recording, "recording 1"},
    {"seed", SetupKind::Seed, "seed N"},
    {"size", SetupKind::Size, "size WxH"},
    {"step-rate", SetupKind::StepRate, "step-rate N"},
    {"settings", SetupKind::Settings, "settings JSON"},
    {"store", SetupKind::Store, "store JSON"},
};
// The bound also makes the cast of the rate from long to int in ParseSetup lossless.
constexpr int kLargestStepRate = 1000;

// Whether `text` is a JSON object, nested no deeper than the bound; for the
// store, one of string values only.
bool IsJsonObject(std::string_view text, bool stringsOnly) {
    std::string problem;
    const nlohmann::json value = ParseBoundedJson(text, problem);
    // A failed parse yields a discarded value, so that is tested along with the type. An empty
    // object passes for both uses.
    if (value.is_discarded() || !value.is_object()) {
        return false;
    }
    for (const auto& [key, entry] : value.items()) {
        // {"a": 1} is refused for the store but passes for the settings, whose entries are not
        // looked at here.
        if (stringsOnly && !entry.is_string()) {
            return false;
        }
    }
    return true;
}

// Reads one set-up line into `setup`; answers an error message, or empty.
std::string ParseSetup(const SetupShape& shape, std::string_view rest, ScriptSetup& setup) {
    const std::string usage = "usage: " + std::string(shape.usage);
    rest = Trim(rest);
    const std::vector<std::string_view> words = Words(rest);
    const auto bad = [&](std::string_view word) {
        return "bad value \"" + PrintableText(word, 40) + "\" (" + usage + ")";
    };
    // Numbers are read into locals and stored only when good, so a refused line leaves `setup` as
    // it was. A set-up line given twice is accepted, and the later one wins.
    switch (shape.kind) {
        case SetupKind::Recording: {
            long version = 0;
            if (words.size() != 1 || !ParseCount(words[0], version)) {
                return usage;
            }
            if (version != Script::kRecordingVersion) {
                return "a recording of version " + std::string(words[0]) +
                       ", which this game does not read (it reads version " +
                       std::to_string(Script::kRecordingVersion) + ")";
            }
            // Parse tests this flag as it goes: from the next line on, a last line without its
            // line end counts as cut off.
            setup.recording = true;
            return "";
        }
        case SetupKind::Seed: {
            std::uint64_t seed = 0;
            if (words.size() != 1) {
                return usage;
            }
            if (!Script::ParseSeed(words[0], seed)) {
                return bad(words[0]);
            }
            setup.seed = seed;
            return "";
        }
        case SetupKind::Size: {
            int width = 0;
            int height = 0;
            if (words.size() != 1) {
                return usage;
            }
            if (!Script::ParseSize(words[0], width, height)) {
                return bad(words[0]);
            }
            setup.width = width;
            setup.height = height;
            return "";
        }
        case SetupKind::StepRate: {
            long rate = 0;
            if (words.size() != 1) {
                return usage;
            }
            if (!ParseCount(words[0], rate) || rate < 1 || rate > kLargestStepRate) {
                return bad(words[0]);
            }
            setup.stepRate = static_cast<int>(rate);
            return "";
        }
        case SetupKind::Settings:
        case SetupKind::Store: {
            const bool store = shape.kind == SetupKind::Store;
            // The parse is only a check. What is kept is the text as written, to be parsed again
            // by whoever uses it.
            if (!IsJsonObject(rest, store)) {
                const std::string nesting = " nested at most " + std::to_string(kDeepestJson) + " levels";
                return store
                           ? "the store must be a JSON object of string values" + nesting + " (" + usage + ")"
                           : "the settings must be a JSON object of sections" + nesting + " (" + usage + ")";
            }
            (store ? setup.store : setup.settings) = std::string(rest);
            return "";
        }
    }
    return usage;
}

// Answers a pointer into the table itself, which stays valid for the whole run, or null when no
// row has the name.
template <typename Shape, std::size_t N>
const Shape* FindShape(const Shape (&table)[N], std::string_view name) {
    for (const Shape& candidate : table) {
        if (candidate.name == name) {
            return &candidate;
        }
    }
    return nullptr;
}

}  // namespace

// Stops at the first error and then answers nothing, not the commands read so far. Commands copy
// their words into strings, so `text` need only last for the call.
std::optional<Script> Script::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    Script script;
    script.file = fileName;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        // The last line may lack a line end: find then answers npos, substr takes all that is
        // left, and emptying `text` ends the loop. A text that ends in '\n' gives no extra empty
        // line.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        // A recording is written as the run goes: a last line without its
        // line end was cut off there, and is left out whatever it holds.
        if (newline == std::string_view::npos && script.setup.recording) {
            script.cutNote = fileName + ":" + std::to_string(lineNumber) +
                             ": the recording is cut off in this line; it plays up to line " +
                             std::to_string(lineNumber - 1);
            break;
        }
        std::string_view rest = StripComment(line);
        const std::string_view name = NextWord(rest);
        // Blank lines and lines of comment alone are skipped after being counted, so the numbers
        // in messages match the file.
        if (name.empty()) {
            continue;
        }
        const std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        if (const SetupShape* setupShape = FindShape(kSetupLines, name)) {
            if (!script.commands.empty()) {
                error = where + "\"" + std::string(name) +
                        "\" sets up the run and must come before every command";
                return std::nullopt;
            }
            // JSON is taken from the whole line: a "#" in it is no comment.
            std::string_view whole = Trim(line);
            // The name is the first word of the trimmed line, so dropping its length leaves just
            // the arguments. The other set-up lines use `rest`, where "seed 5 # note" has already
            // lost its comment.
            whole.remove_prefix(name.size());
            const bool json = setupShape->kind == SetupKind::Settings || setupShape->kind == SetupKind::Store;
            if (const std::string problem = ParseSetup(*setupShape, json ? whole : rest, script.setup);
                !problem.empty()) {
                error = where + problem;
                return std::nullopt;
            }
            ++script.setup.setupLines;
            continue;
        }
        const CommandShape* shape = FindShape(kCommands, name);
        if (shape == nullptr) {
            error = where + "unknown command \"" + PrintableText(name, 40) + "\"";
            return std::nullopt;
        }
        ScriptCommand command;
        command.kind = shape->kind;
        command.line = lineNumber;
        if (const std::string problem = ParseArguments(*shape, rest, command); !problem.empty()) {
            error = where + problem;
            return std::nullopt;
        }
        // Tested before the command is added, so a script may hold exactly kMostCommands; one more
        // refuses the whole script.
        if (script.commands.size() == kMostCommands) {
            error = where + "more than " + std::to_string(kMostCommands) +
                    " commands, the most a script may hold";
            return std::nullopt;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<Script> Script::Read(const std::string& path, std::string& error) {
    // Only a regular file of bounded size: a pipe would block, a device or a
    // huge file would be read without end.
    std::string text;
    std::string reason;
    if (!ReadSmallFile(path, kLargestFile, text, reason)) {
        error = PrintableText(path) + ": cannot read the script (" + reason + ")";
        return std::nullopt;
    }
    // The path is made printable once here, because Parse puts this name in front of its messages
    // and keeps it as the script's file.
    return Parse(text, PrintableText(path), error);
}

// Rewrites the commands in place, so call it once for a script: a second call with the folder
// "out" would turn "out/a.png" into "out/out/a.png". When it answers false, commands before the
// refused one may already have been changed.
bool Script::PlaceOutputs(const std::string& folder, bool anywhere, std::string& error) {
    for (ScriptCommand& command : commands) {
        if (command.kind != ScriptCommandKind::Screenshot && command.kind != ScriptCommandKind::Dump) {
            continue;
        }
        const std::filesystem::path path(command.text);
        // Wider than a test for an absolute path: on Windows "C:a.png" is not absolute, yet it has
        // a root name and would leave the folder.
        bool outside = path.has_root_path();
        for (const std::filesystem::path& part : path) {
            // Compared part by part: "a/../b" is refused although it would end up inside, while a
            // file named "a..b" is accepted.
            outside = outside || part == "..";
        }
        if (outside && !anywhere) {
            error = file + ":" + std::to_string(command.line) + ": " +
                    (command.kind == ScriptCommandKind::Dump ? "dump " : "screenshot ") +
                    PrintableText(command.text, 60) +
                    ": a script writes only inside its output folder, with no absolute path and no \"..\" "
                    "(--any-output-path lets it write anywhere)";
            return false;
        }
        // A path that leads outside, let through by `anywhere`, stays as written. Others still go
        // below the folder: "out" and "shots/a.png" give "out/shots/a.png".
        if (!outside && !folder.empty()) {
            command.text = (std::filesystem::path(folder) / path).string();
        }
    }
    return true;
}

bool Script::ParseSize(std::string_view text, int& width, int& height) {
    // "800x600" splits into 800 and 600. A second 'x' falls into the height, where it is refused
    // as no digit.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    const auto side = [](std::string_view digits, int& value) {
        // Five digits reach 99999 at most, which an int holds, so the from_chars below needs no
        // error check. Leading zeros count as digits: "000800" is refused.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value >= 1 && value <= kLargestSide;
    };
    // The width is written before the height is read, so a false answer may leave either changed;
    // ParseSetup passes locals for that reason.
    return side(text.substr(0, cross), width) && side(text.substr(cross + 1), height);
}

bool Script::ParseSeed(std::string_view text, std::uint64_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    // 18446744073709551615 is the largest seed. One more is out of range and is refused, not
    // wrapped round.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc{} && end == text.data() + text.size();
}

// Empty for a key without a row, so a caller has to test for that before writing a "key" line. The
// view points at a literal and does not expire.
std::string_view Script::KeyName(KeyboardKey key) {
    for (const KeyRow& row : kKeyNames) {
        if (row.key == key) {
            return row.name;
        }
    }
    return {};
}

std::string_view Script::ButtonName(PadButton button) {
    for (const ButtonRow& row : kButtonNames) {
        if (row.button == button) {
            return row.name;
        }
    }
    return {};
}

// In double precision, so that a pointer position written as design
// coordinates by a recording comes back as the same float.
Point Script::DesignToPixel(double x, double y, int width, int height) {
    // The vertical axes run opposite ways: design y 0 is pixel y `height`. In a window 600 high, a
    // quarter of kDesignHeight lands at 600 - 150 = 450.
    return {static_cast<float>(x * width / kDesignWidth),
            static_cast<float>(height - y * height / kDesignHeight)};
}

// Undoes DesignToPixel for the same window size: pixel y 450 of 600 gives 150 / 600, a quarter of
// kDesignHeight. Both sides are divisors and must not be 0.
void Script::PixelToDesign(Point pixel, int width, int height, double& x, double& y) {
    x = static_cast<double>(pixel.x) * kDesignWidth / width;
    y = (height - static_cast<double>(pixel.y)) * kDesignHeight / height;
}
