// The keyboard and the gamepad. Every key that does something stands for a
// tap: the input step makes the tap (a stand-in press at the tapped point)
// and the page's own input takes it, so a key blinks, sounds and reports
// exactly as the tap would, and can do nothing a tap could not do then. The
// back key (Escape, the gamepad's B) goes the back key's own way.
//
//   play page, running: Space, Down, Enter, A cast; Up, Y use a stick of
//                       dynamite while something is reeled in
//   play page:          P pauses and resumes, M mutes and unmutes, Start
//                       opens the in-play menu
//   menus, the shop, the in-play menu and dialogs: the arrows and the pad
//                       move the focus, Enter, Space, A and Start press it
//   the intro:          Enter, Space, A and Start skip it

#include <optional>
#include <string_view>

#include "platform/NavigationKeys.h"
#include "platform/Platform.h"
#include "shell/PageButtons.h"
#include "shell/PageNames.h"
#include "shell/Zandrel.h"

namespace {

// What this frame's keys and gamepad buttons ask for.
struct KeyPresses {
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    bool press = false;  // Enter, Space, A
    bool start = false;
    bool dynamite = false;  // Up, Y
    bool pause = false;
    bool sound = false;
    bool back = false;  // the gamepad's B; the keyboard's back keys come as the back key

    bool Arrow() const { return left || right || up || down; }
};

KeyPresses ReadKeys() {
    KeyPresses keys;
    const ArrowPresses arrows = ArrowsPressed();
    keys.left = arrows.left;
    keys.right = arrows.right;
    keys.up = arrows.up;
    keys.down = arrows.down;
    keys.press = PressKeyPressed();
    keys.start = PadButtonPressed(PadButton::Start);
    keys.dynamite = keys.up || PadButtonPressed(PadButton::Y);
    keys.pause = KeyPressed(KeyboardKey::P);
    keys.sound = KeyPressed(KeyboardKey::M);
    keys.back = PadButtonPressed(PadButton::B);
    return keys;
}

// A cast is a tap below the surface line; this design point lies below it
// and clear of every button of the play page.
constexpr Point kCastPoint{320, 470};
constexpr Point kScreenCentre{kDesignWidth / 2.0f, kDesignHeight / 2.0f};

Point DesignToPointer(const Zandrel& game, Point design) {
    return {design.x * game.tile.x, static_cast<float>(ScreenHeight()) - design.y * game.tile.y};
}

// The tap on the centre of `button`, when it is built.
std::optional<Point> TapOn(const Zandrel::Button& button) {
    if (button == nullptr) {
        return std::nullopt;
    }
    const Rect& pixels = button->bohinhanh;
    return Point{pixels.x + pixels.width / 2,
                 static_cast<float>(ScreenHeight()) - (pixels.y + pixels.height / 2)};
}

// The arrows move the focus; a press taps the focused button's centre.
std::optional<Point> FocusKeys(Zandrel& game, const KeyPresses& keys, bool press) {
    if (keys.Arrow()) {
        game.MoveFocus(keys.right ? 1 : keys.left ? -1 : 0, keys.down ? 1 : keys.up ? -1 : 0);
        return std::nullopt;
    }
    const std::optional<Rect> area = game.FocusedArea();
    if (!press || !area) {
        return std::nullopt;
    }
    game.focus.shown = true;
    return DesignToPointer(game, {area->x + area->width / 2, area->y + area->height / 2});
}

// A dialog takes taps only at rest: not while it slides, dims or closes.
bool DialogResting(const MBangThongBao& box) {
    return !box.chaybangvao && !box.chaybangra && !box.chaytoi && !box.chaysang &&
           !(box.ktchaybang && box.ktchaysangtoi);
}

// The play page with the menu closed.
std::optional<Point> PlayKeys(const Zandrel& game, const KeyPresses& keys) {
    const std::string_view state = game.PlaySubState();
    if (state == "opening") {
        return std::nullopt;
    }
    if (keys.pause) {
        return TapOn(game.hadungtiep);
    }
    if (keys.sound) {
        return TapOn(game.habattatam);
    }
    if (keys.start) {
        return InBlink(game.hadungchoi) ? std::nullopt : TapOn(game.hadungchoi);
    }
    const NhanVat* miner = game.nvonglao.get();
    if (state != "running" || miner == nullptr) {
        return std::nullopt;
    }
    // Dynamite only while a catch comes in and the button is not already
    // blinking towards its report.
    const bool reelingIn = miner->chieukeo == "len" && miner->vattheduockeo != nullptr;
    if (keys.dynamite && reelingIn && miner->dphao > 0 && game.haphaosanchoi != nullptr &&
        game.haphaosanchoi->slchon == 0) {
        return TapOn(game.haphaosanchoi);
    }
    if ((keys.press || keys.down) && miner->dangthadaykeo == 0) {
        return DesignToPointer(game, kCastPoint);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Point> Zandrel::TakeKeys() {
    FollowFocusPage();
    if (PointerPressed()) {
        // A tap goes its own way and hides the focus; keys of the same frame
        // are dropped rather than made into a second tap.
        focus.shown = false;
        return std::nullopt;
    }
    const KeyPresses keys = ReadKeys();
    if (keys.back) {
        pressEscape = true;
    }
    if (DialogShown()) {
        return DialogResting(*bangthongbao) ? FocusKeys(*this, keys, keys.press || keys.start) : std::nullopt;
    }
    if (tranghientai == kIntroPage) {
        return keys.press || keys.start ? std::optional(DesignToPointer(*this, kScreenCentre)) : std::nullopt;
    }
    if (tranghientai == kPlayPage && hienthithucdon == 0) {
        return PlayKeys(*this, keys);
    }
    if (tranghientai == kPlayPage && keys.start) {
        // Start in the open menu is "continue", as it opened it.
        return TapOn(hatieptucchoi);
    }
    return FocusKeys(*this, keys, keys.press || keys.start);
}
