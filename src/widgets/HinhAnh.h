// An image button: a named texture in a screen-pixel rectangle that is drawn
// plainly, reacts to a tap as a push button or a two-state toggle, or acts as
// a counted button that needs a number of taps, blinks for 30 activity steps
// and then reports. Owned by the controller; its input calls come from the
// input step, its blink from the activity step, its drawing from the draw
// call. It reports by writing its name into the string slot the caller
// passes; it never decides what a tap means.
#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/SoundClip.h"
#include "platform/Texture.h"

class HinhAnh {
public:
    HinhAnh(std::string ten, const Rect& boanh, std::shared_ptr<Texture> nhapanh1,
            std::shared_ptr<Texture> nhapanh2, std::shared_ptr<SoundClip> am1,
            std::shared_ptr<SoundClip> am2);

    Rect bohinhanh;                       // rectangle in screen pixels, origin top-left, y down
    std::shared_ptr<Texture> anh1;        // idle image; for a toggle, the image of the current state
    std::shared_ptr<Texture> anh2;        // selected image; for a toggle, the image of the other state
    std::string tenhinhanh;               // name written into the caller's slot on a report
    int slchon = 0;                       // taps counted since the last reset (0 = not selected)
    int nhapnhay = 0;                     // blink step counter
    int chayamchon = 0;                   // 1 when a select sound was given
    int chayamchuyen = 0;                 // 1 when a report sound was given
    std::shared_ptr<SoundClip> amchon;    // select sound, played when a tap lands
    std::shared_ptr<SoundClip> amchuyen;  // report sound, played when a counted button reports
    int luotkichchon = 100;  // taps a counted button needs; 100 keeps the blink idle until the first tap

    // Moves the top-left corner to the design point (tdx, tdy), rounded to
    // whole pixels with ties to even; the size stays.
    void DichChuyen(int tdx, int tdy, float tilerong, float tiledai);
    // Push button: on a press inside, plays the select sound and writes the
    // name into `thongbao`. Every press clears the tap count.
    void KichChonThuong(std::string& thongbao, float chinham);
    // Toggle: as KichChonThuong, and a hit swaps the two images.
    void KichChuyenDoi(std::string& thongbao, float chinham);
    // Counted button, input half: a press inside counts a tap and restarts the
    // blink; a press elsewhere cancels the selection.
    void CatchInputNhapNhay(int luotkich, float chinham);
    // Counted button, activity half: once enough taps are counted, reports on
    // the 30th step.
    void HoatDongNhapNhay(std::string& thongbao, float chinham);
    void HienThiThuong() const;
    // Draws the image of the counted button's state, dark in four of every
    // five blink steps.
    void HienThiNhapNhay() const;

private:
    // Whether the pointer, pressed this frame, lies strictly inside the rectangle.
    bool PointerInside() const;
    // The push and toggle buttons' press: on a hit, the select sound, the
    // image swap when `swapImages`, then the report; the tap count is cleared.
    void TakePress(std::string& thongbao, float chinham, bool swapImages);
    // Plays the select sound at `chinham` when one was given.
    void PlaySelectSound(float chinham) const;
};
