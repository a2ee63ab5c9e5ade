/*
 * Turns the frames of a run into script text. RecordFrame appends a frame's inputs to buffer_ and
 * holds its length back in runSeconds_ and runFrames_, so that quiet frames of the same length
 * only raise a count. EndFrameRun turns the held frames into one line, and Flush moves the buffer
 * to the file. A null file_ means that nothing is being recorded: before Open, after Close and
 * after a failed write. WriteHeader belongs before the first RecordFrame, because Script refuses
 * set-up lines after a command.
 */
#include "app/RunRecorder.h"

#include <charconv>
#include <ctime>
#include <iostream>

#include "app/Script.h"
#include "platform/DecimalText.h"
#include "platform/LoopBackend.h"

namespace {

constexpr std::chrono::seconds kFlushInterval{1};
constexpr std::size_t kBufferBytes = 64 * 1024;

// Every key and every gamepad button, in the order of their enumerations.
template <typename Enum, typename Visit>
void ForEach(Visit visit) {
    // Relies on the enumerators running from 0 without gaps, with Count as the last.
    for (int i = 0; i < static_cast<int>(Enum::Count); ++i) {
        visit(static_cast<Enum>(i));
    }
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

}  // namespace

RunRecorder::~RunRecorder() {
    Close();
}

bool RunRecorder::Open(const std::string& path, std::string& error) {
    // A recording still open is finished first, so its held frames go to the old file.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = path + ": cannot write the recording";
        return false;
    }
    path_ = path;
    buffer_.reserve(kBufferBytes);
    lastFlush_ = std::chrono::steady_clock::now();
    return true;
}

void RunRecorder::WriteHeader(const Header& header) {
    // This line comes first because Script tolerates a cut-off last line only once it has read it.
    buffer_ += "recording " + std::to_string(Script::kRecordingVersion) + "\n";
    buffer_ += "# Zandrel run recorded " + UtcNow() +
               ". Replay it with: zandrel --script FILE (--headless to replay it without a window).\n";
    buffer_ += "seed " + std::to_string(header.seed) + "\n";
    buffer_ += "size " + std::to_string(header.width) + "x" + std::to_string(header.height) + "\n";
    buffer_ += "step-rate " + std::to_string(header.stepRate) + "\n";
    // Each value takes exactly one line, so both JSON texts must come without line breaks.
    buffer_ += "settings " + header.settings + "\n";
    buffer_ += "store " + header.store + "\n";
    Flush();
}

// The shortest text that reads back as the same number. The browser build's
// C++ library has no floating-point std::to_chars; there the fixed form of
// the same value, longer but read back alike, stands in.
template <typename Number>
static void AppendShortest(std::string& buffer, Number value) {
    char text[400];
#ifdef __EMSCRIPTEN__
    const char* end = WriteFixedDecimal(static_cast<double>(value), text, text + sizeof text);
#else
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
#endif
    buffer.append(text, static_cast<std::size_t>(end - text));
}

void RunRecorder::AppendNumber(double value) {
    AppendShortest(buffer_, value);
}

// Not folded into the double form: with std::to_chars, 0.1f is written as 0.1, but widened to
// double it would be 0.10000000149011612.
void RunRecorder::AppendNumber(float value) {
    AppendShortest(buffer_, value);
}

void RunRecorder::AppendLine(const char* command, std::string_view name) {
    buffer_ += command;
    buffer_ += ' ';
    buffer_ += name;
    buffer_ += '\n';
}

void RunRecorder::AppendPoint(const char* command, double x, double y) {
    buffer_ += command;
    buffer_ += ' ';
    AppendNumber(x);
    buffer_ += ' ';
    AppendNumber(y);
    buffer_ += '\n';
}

// Must look at every input that RecordFrame writes; one left out here would be counted into a
// quiet run and lost.
bool RunRecorder::HasInput(LoopBackend& frame) {
    bool input = frame.pointerReleased() || frame.PointerPressed() || frame.BackKeyPressed();
    ForEach<KeyboardKey>([&](KeyboardKey key) { input = input || frame.KeyPressed(key); });
    ForEach<PadButton>([&](PadButton button) { input = input || frame.PadButtonPressed(button); });
    return input;
}

void RunRecorder::RecordFrame(LoopBackend& frame) {
    if (file_ == nullptr) {
        return;
    }
    const float seconds = frame.DeltaTime();
    // The lengths are compared exactly, so a replay gets the same steps. A tap frame of 0.5
    // seconds followed by three quiet ones of 0.5 ends up as the tap line and "frame 0.5 4", if no
    // flush falls between.
    if (!HasInput(frame) && runFrames_ > 0 && seconds == runSeconds_) {
        ++runFrames_;
        FlushIfDue();
        return;
    }
    // The frames held back come before this frame's input, which applies to
    // the first frame of the new line.
    EndFrameRun();
    const int width = frame.ScreenWidth();
    const int height = frame.ScreenHeight();
    double x = 0;
    double y = 0;
    if (frame.PointerPressed()) {
        Script::PixelToDesign(frame.PointerPosition(), width, height, x, y);
        AppendPoint("tap", x, y);
    }
    if (frame.pointerReleased()) {
        Script::PixelToDesign(frame.releasePosition(), width, height, x, y);
        AppendPoint("release", x, y);
    }
    if (frame.BackKeyPressed()) {
        buffer_ += "back\n";
    }
    ForEach<KeyboardKey>([&](KeyboardKey key) {
        if (frame.KeyPressed(key)) {
            AppendLine("key", Script::KeyName(key));
        }
    });
    ForEach<PadButton>([&](PadButton button) {
        if (frame.PadButtonPressed(button)) {
            AppendLine("button", Script::ButtonName(button));
        }
    });
    // A frame with input opens a new run itself; its length is written only when that run ends,
    // below its input lines.
    runSeconds_ = seconds;
    runFrames_ = 1;
    FlushIfDue();
}

void RunRecorder::EndFrameRun() {
    if (runFrames_ == 0) {
        return;
    }
    buffer_ += "frame ";
    AppendNumber(runSeconds_);
    // A count of 1 is left out, as Script reads a frame line without a count as one frame.
    if (runFrames_ > 1) {
        buffer_ += ' ';
        buffer_ += std::to_string(runFrames_);
    }
    buffer_ += '\n';
    runFrames_ = 0;
}

void RunRecorder::FlushIfDue() {
    if (file_ != nullptr && std::chrono::steady_clock::now() - lastFlush_ >= kFlushInterval) {
        // The held frames must reach the file too. A long quiet stretch thus becomes several frame
        // lines whose counts add up to the same total.
        EndFrameRun();
        Flush();
    }
}

void RunRecorder::Flush() {
    lastFlush_ = std::chrono::steady_clock::now();
    if (file_ == nullptr) {
        return;
    }
    const bool written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_) == buffer_.size();
    // The text is dropped whether or not it was written; after a failure file_ becomes null, so
    // the message appears once and later frames are ignored.
    buffer_.clear();
    if (!written || std::fflush(file_) != 0) {
        std::cerr << "zandrel: " << path_ << ": cannot write the recording any more; it stops here\n";
        std::fclose(file_);
        file_ = nullptr;
    }
}

void RunRecorder::Close() {
    if (file_ == nullptr) {
        return;
    }
    EndFrameRun();
    Flush();
    // Flush may have closed the file itself after a failed write, so it is tested again before
    // closing.
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}
