/*
 * Shows a window-sized cut of a larger content texture, with a scroll bar in each direction where
 * the content is too big. NapNoiDung works out the scroll ranges, lays out the arrows, tracks and
 * thumbs and rewinds to the start. HoatDong then turns arrow reports and track taps into a new
 * toadocuon, and VeLai copies the visible part into bonenvunganh, which HienThi draws without
 * recomputing it. toadocuon runs from 0 down to the negative hieungang and hieudung. Layout is in
 * design units with y downwards, while texture rows count from the bottom.
 */
#include "widgets/MKhungCuaSo.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/Platform.h"
#include "platform/Rounding.h"

namespace {

// Component buttons, in the order of `nut`.
enum Component {
    kUpArrow,
    kDownArrow,
    kLeftArrow,
    kRightArrow,
    kVerticalTrack,
    kHorizontalTrack,
    kVerticalThumb,
    kHorizontalThumb,
    kComponentCount
};

// Component images.
enum Image {
    kUpImage = 0,
    kDownImage = 2,
    kLeftImage = 4,
    kRightImage = 6,
    kVerticalTrackImage = 8,
    kHorizontalTrackImage = 9,
    kVerticalThumbImage = 10,
    kHorizontalThumbImage = 11
};

// The images of each component button: normal, pressed (-1 for none).
struct ComponentImages {
    int normal;
    int pressed;
};
// Rows must follow the order of Component: the constructor builds nut from them, and the other
// methods index nut and tdthanhphan by that enum.
constexpr ComponentImages kComponentImages[kComponentCount] = {
    {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, -1}, {9, -1}, {10, -1}, {11, -1},
};

// The arrows report these values into the window's slot.
constexpr std::string_view kUpReport = "top";
constexpr std::string_view kDownReport = "down";
constexpr std::string_view kLeftReport = "left";
constexpr std::string_view kRightReport = "right";

// Thumb movement per scroll step: the step's share of the scroll range times
// the thumb travel, at least one pixel so that a track tap can divide by it.
int ThumbStep(int scrollStep, int lowestOffset, int travel) {
    // `lowestOffset` must not be 0; NapNoiDung calls this for a direction that scrolls, where it
    // is negative. A step of 20 over a range of 316 with a travel of 152 gives 9.6, cut to 9. Over
    // a range of 5000 it gives 0.6, which the minimum lifts to 1.
    const float share = static_cast<float>(scrollStep) / static_cast<float>(std::abs(lowestOffset));
    return std::max(1, static_cast<int>(share * static_cast<float>(travel)));
}

Rect ButtonRect(const MChayAnhThuong& button) {
    return {button.toadoanh.x, button.toadoanh.y, button.chieurong, button.chieudai};
}

}  // namespace

MKhungCuaSo::MKhungCuaSo(int chisolop, ThanhPhan anhthanhphan, std::shared_ptr<Texture> anhnoidung,
                         const Rect& bokhungcuaso, const Rect& kichthuocmanhinh, Point tilemanhinh)
    : ktmanhinh(kichthuocmanhinh),
      tile(tilemanhinh),
      gstoado{(ktmanhinh.width - ktmanhinh.x * tile.x) / 2, (ktmanhinh.height - ktmanhinh.y * tile.y) / 2},
      bonenvunganh(NewTexture(static_cast<int>(bokhungcuaso.width), static_cast<int>(bokhungcuaso.height))),
      athanhphan(std::move(anhthanhphan)),
      toadokhung{bokhungcuaso.x, bokhungcuaso.y} {
    bonenvunganh->filterMode = FilterMode::Point;
    // The buttons must exist before NapChiSoLop and NapNoiDung run, since both index nut. They
    // start at (0, 0) and get their real places from NapNoiDung.
    nut.reserve(kComponentCount);
    for (const ComponentImages& images : kComponentImages) {
        nut.emplace_back(1, athanhphan[images.normal],
                         images.pressed >= 0 ? athanhphan[images.pressed] : nullptr, Point{0, 0}, nullptr,
                         ktmanhinh, tile);
    }
    NapChiSoLop(chisolop);
    NapNoiDung(std::move(anhnoidung));
    tdhtkhung = {ToPixels(toadokhung.x, tile.x) + gstoado.x, ToPixels(toadokhung.y, tile.y) + gstoado.y};
    tlhtkhung = tile;
}

int MKhungCuaSo::WindowWidth() const {
    return bonenvunganh->designWidth();
}

int MKhungCuaSo::WindowHeight() const {
    return bonenvunganh->designHeight();
}

int MKhungCuaSo::ImageWidth(int index) const {
    // A missing image counts as size 0, so the layout arithmetic still works without it.
    return athanhphan[index] != nullptr ? athanhphan[index]->designWidth() : 0;
}

int MKhungCuaSo::ImageHeight(int index) const {
    return athanhphan[index] != nullptr ? athanhphan[index]->designHeight() : 0;
}

void MKhungCuaSo::NapNoiDung(std::shared_ptr<Texture> anhnoidungmoi) {
    anoidunggoc = std::move(anhnoidungmoi);
    const int contentWidth = anoidunggoc != nullptr ? anoidunggoc->designWidth() : 0;
    const int contentHeight = anoidunggoc != nullptr ? anoidunggoc->designHeight() : 0;
    // Content exactly as large as the window does not scroll, so where a direction does scroll its
    // lowest offset is below 0.
    cuonngang = contentWidth > WindowWidth();
    cuondung = contentHeight > WindowHeight();
    const bool bothBars = cuonngang && cuondung;
    // The thumb's travel is what the two arrows and the thumb itself leave free: a window 200 high
    // with three images of 16 leaves 152.
    daitruotdung =
        WindowHeight() - ImageHeight(kUpImage) - ImageHeight(kDownImage) - ImageHeight(kVerticalThumbImage);
    daitruotngang =
        WindowWidth() - ImageWidth(kLeftImage) - ImageWidth(kRightImage) - ImageWidth(kHorizontalThumbImage);
    // With both bars shown, the range grows by the thickness of the other bar, so that the last
    // rows can be scrolled out from under it. A window of 200, content of 500 and a bar of 16 give
    // 200 - 500 - 16 = -316.
    hieudung = WindowHeight() - contentHeight - (bothBars ? ImageHeight(kHorizontalTrackImage) : 0);
    hieungang = WindowWidth() - contentWidth - (bothBars ? ImageWidth(kVerticalTrackImage) : 0);
    dichuyendung = cuondung ? ThumbStep(buoccuon, hieudung, daitruotdung) : 0;
    dichuyenngang = cuonngang ? ThumbStep(buoccuon, hieungang, daitruotngang) : 0;
    // Places the thumbs at their start, so the offset has to return to 0 with them before the
    // redraw.
    NapViTriPhuTung();
    toadocuon = {0, 0};
    VeLai();
}

void MKhungCuaSo::NapViTriPhuTung() {
    const float left = toadokhung.x;
    const float top = toadokhung.y;
    const float right = left + static_cast<float>(WindowWidth());
    const float bottom = top + static_cast<float>(WindowHeight());
    // When both bars show, the down arrow takes the bottom-right corner. The right arrow moves
    // left by its width and the horizontal track is shortened by the same amount, or they would
    // overlap there.
    const float downArrowWidth = cuonngang && cuondung ? static_cast<float>(ImageWidth(kDownImage)) : 0;
    const auto w = [this](int image) { return static_cast<float>(ImageWidth(image)); };
    const auto h = [this](int image) { return static_cast<float>(ImageHeight(image)); };

    tdthanhphan[kUpArrow] = {right - w(kUpImage), top};
    tdthanhphan[kDownArrow] = {right - w(kDownImage), bottom - h(kDownImage)};
    tdthanhphan[kLeftArrow] = {left, bottom - h(kLeftImage)};
    tdthanhphan[kRightArrow] = {right - w(kRightImage) - downArrowWidth, bottom - h(kRightImage)};
    tdthanhphan[kVerticalTrack] = {right - w(kVerticalTrackImage), top + h(kUpImage)};
    tdthanhphan[kHorizontalTrack] = {left + w(kLeftImage), bottom - h(kHorizontalTrackImage)};
    tdthanhphan[kVerticalThumb] = {right - w(kVerticalThumbImage), top + h(kUpImage)};
    tdthanhphan[kHorizontalThumb] = {left + w(kLeftImage), bottom - h(kHorizontalThumbImage)};

    nut[kVerticalTrack].DoiKichThuoc(0, static_cast<float>(WindowHeight()) - h(kUpImage) - h(kDownImage));
    nut[kHorizontalTrack].DoiKichThuoc(
        static_cast<float>(WindowWidth()) - w(kLeftImage) - w(kRightImage) - downArrowWidth, 0);
    for (int i = 0; i < kComponentCount; ++i) {
        nut[i].DiChuyen(tdthanhphan[i]);
    }
}

void MKhungCuaSo::NapChiSoLop(int chisomoi) {
    chiso = chisomoi;
    // The arrows alone need the layer number, because they are the buttons HoatDong activates.
    // Track taps are compared with chiso directly.
    for (int arrow : {kUpArrow, kDownArrow, kLeftArrow, kRightArrow}) {
        nut[arrow].NapChiSoLop(chisomoi);
    }
}

void MKhungCuaSo::DiChuyen(Point toadomoi) {
    // Shifting each part by the same distance keeps the thumbs where scrolling left them; laying
    // out afresh would send them back to the start. The viewport's picture does not depend on the
    // position, so no redraw is needed.
    const Point shift = {toadomoi.x - toadokhung.x, toadomoi.y - toadokhung.y};
    toadokhung = toadomoi;
    tdhtkhung = {ToPixels(toadokhung.x, tile.x) + gstoado.x, ToPixels(toadokhung.y, tile.y) + gstoado.y};
    for (int i = 0; i < kComponentCount; ++i) {
        tdthanhphan[i] = {tdthanhphan[i].x + shift.x, tdthanhphan[i].y + shift.y};
        nut[i].DiChuyen(tdthanhphan[i]);
    }
}

void MKhungCuaSo::MoveThumb(int button, Point toadomoi) {
    // Both copies of the position must change together: tdthanhphan is what the next scroll step
    // starts from, and the button is what gets drawn.
    tdthanhphan[button] = toadomoi;
    nut[button].DiChuyen(toadomoi);
}

// One activity step. The arrows leave their report in luachon and ReportArrow at the end uses it
// up, so the arrows scroll by at most one step per call. A direction that does not scroll is
// skipped, which also keeps the track taps from dividing by a thumb step of 0.
void MKhungCuaSo::HoatDong(int& chisolop) {
    if (cuondung) {
        nut[kUpArrow].KichHoatThuong(chisolop, kUpReport, luachon, 0);
        nut[kDownArrow].KichHoatThuong(chisolop, kDownReport, luachon, 0);
        if (PointerPressed() && chisolop == chiso) {
            const Point pointer = MChayAnh::PointerInDesignUnits(gstoado, tile);
            // The thumb lies within the track's rectangle, so a press on the thumb counts as a
            // track tap too.
            if (MChayAnh::KiemTraChua(pointer, ButtonRect(nut[kVerticalTrack]))) {
                TapVerticalTrack(pointer);
            }
        }
    }
    if (cuonngang) {
        nut[kLeftArrow].KichHoatThuong(chisolop, kLeftReport, luachon, 0);
        nut[kRightArrow].KichHoatThuong(chisolop, kRightReport, luachon, 0);
        if (PointerPressed() && chisolop == chiso) {
            const Point pointer = MChayAnh::PointerInDesignUnits(gstoado, tile);
            if (MChayAnh::KiemTraChua(pointer, ButtonRect(nut[kHorizontalTrack]))) {
                TapHorizontalTrack(pointer);
            }
        }
    }
    ReportArrow();
}

void MKhungCuaSo::TapVerticalTrack(Point pointer) {
    // The thumb is centred on the pointer and held between the two arrows. The content offset is
    // worked out separately, from the pointer's distance below the up arrow in whole thumb steps.
    const float highest = toadokhung.y + static_cast<float>(ImageHeight(kUpImage));
    const float lowest = tdthanhphan[kDownArrow].y - static_cast<float>(ImageHeight(kVerticalThumbImage));
    const float thumbTop = pointer.y - static_cast<float>(ImageHeight(kVerticalThumbImage)) / 2;
    MoveThumb(kVerticalThumb, {tdthanhphan[kVerticalThumb].x, std::max(highest, std::min(thumbTop, lowest))});
    const int steps = static_cast<int>((pointer.y - highest) / static_cast<float>(dichuyendung));
    // With buoccuon 20, hieudung -316 and a thumb step of 9, a tap 100 below the arrow is 11 steps
    // and gives -220. A tap 150 below is 16 steps, more than the 15 whole ones in the range, and
    // gives -316 instead of -320.
    toadocuon.y = steps > TruncDiv(std::abs(hieudung), buoccuon) ? static_cast<float>(hieudung)
                                                                 : static_cast<float>(-steps * buoccuon);
    VeLai();
}

void MKhungCuaSo::TapHorizontalTrack(Point pointer) {
    const float leftmost = toadokhung.x + static_cast<float>(ImageWidth(kLeftImage));
    // Measured from the right arrow and not from the window's edge, because that arrow moves left
    // when both bars show.
    const float rightmost =
        tdthanhphan[kRightArrow].x - static_cast<float>(ImageWidth(kHorizontalThumbImage));
    const float thumbLeft = pointer.x - static_cast<float>(ImageWidth(kHorizontalThumbImage)) / 2;
    MoveThumb(kHorizontalThumb,
              {std::max(leftmost, std::min(thumbLeft, rightmost)), tdthanhphan[kHorizontalThumb].y});
    const int steps = static_cast<int>((pointer.x - leftmost) / static_cast<float>(dichuyenngang));
    toadocuon.x = steps > TruncDiv(std::abs(hieungang), buoccuon) ? static_cast<float>(hieungang)
                                                                  : static_cast<float>(-steps * buoccuon);
    VeLai();
}

// Carries out the arrow report waiting in luachon, if there is one. Offset and thumb are clamped
// separately, and the viewport is redrawn only when the offset really changes.
void MKhungCuaSo::ReportArrow() {
    const float step = static_cast<float>(buoccuon);
    const float highest = toadokhung.y + static_cast<float>(ImageHeight(kUpImage));
    const float lowest = tdthanhphan[kDownArrow].y - static_cast<float>(ImageHeight(kVerticalThumbImage));
    const float leftmost = toadokhung.x + static_cast<float>(ImageWidth(kLeftImage));
    const float rightmost =
        tdthanhphan[kRightArrow].x - static_cast<float>(ImageWidth(kHorizontalThumbImage));
    const Point vertical = tdthanhphan[kVerticalThumb];
    const Point horizontal = tdthanhphan[kHorizontalThumb];

    if (luachon == kUpReport) {
        if (toadocuon.y < 0) {
            toadocuon.y = std::min(toadocuon.y + step, 0.0f);
            VeLai();
        }
        // Outside the offset test on purpose of the rounding: thumb steps are cut to whole units,
        // so the content can reach its end first. With a range of 316, steps of 20 and 9 and a
        // travel of 152, 16 presses finish the content but move the thumb 144; one more takes it
        // to the end.
        MoveThumb(kVerticalThumb,
                  {vertical.x, std::max(vertical.y - static_cast<float>(dichuyendung), highest)});
    } else if (luachon == kDownReport) {
        if (toadocuon.y > static_cast<float>(hieudung)) {
            toadocuon.y = std::max(toadocuon.y - step, static_cast<float>(hieudung));
            VeLai();
        }
        MoveThumb(kVerticalThumb,
                  {vertical.x, std::min(vertical.y + static_cast<float>(dichuyendung), lowest)});
    } else if (luachon == kLeftReport) {
        if (toadocuon.x < 0) {
            toadocuon.x = std::min(toadocuon.x + step, 0.0f);
            VeLai();
        }
        MoveThumb(kHorizontalThumb,
                  {std::max(horizontal.x - static_cast<float>(dichuyenngang), leftmost), horizontal.y});
    } else if (luachon == kRightReport) {
        if (toadocuon.x > static_cast<float>(hieungang)) {
            toadocuon.x = std::max(toadocuon.x - step, static_cast<float>(hieungang));
            VeLai();
        }
        MoveThumb(kHorizontalThumb,
                  {std::min(horizontal.x + static_cast<float>(dichuyenngang), rightmost), horizontal.y});
    } else {
        return;
    }
    // Clears the report so that one press scrolls once; "null" matches none of the four values.
    luachon = "null";
}

// Drops presses under way on the arrows and answers how many there were. Tracks and thumbs are
// left out because HoatDong never activates them as buttons.
int MKhungCuaSo::CancelPresses() {
    int cancelled = 0;
    for (int arrow : {kUpArrow, kDownArrow, kLeftArrow, kRightArrow}) {
        if (nut[arrow].CancelPress()) {
            ++cancelled;
        }
    }
    return cancelled;
}

void MKhungCuaSo::HienThi() const {
    DrawTexture(
        {tdhtkhung.x, tdhtkhung.y,
         static_cast<float>(RoundHalfEven(tlhtkhung.x * static_cast<float>(bonenvunganh->designWidth()))),
         static_cast<float>(RoundHalfEven(tlhtkhung.y * static_cast<float>(bonenvunganh->designHeight())))},
        bonenvunganh);
    // The bars come after the viewport because they lie over its edges, and each thumb comes after
    // its track so that it stays visible.
    if (cuondung) {
        for (int component : {kUpArrow, kDownArrow, kVerticalTrack, kVerticalThumb}) {
            nut[component].HienThiThuong();
        }
    }
    if (cuonngang) {
        for (int component : {kLeftArrow, kRightArrow, kHorizontalTrack, kHorizontalThumb}) {
            nut[component].HienThiThuong();
        }
    }
}

// Swaps the content texture but keeps the offset, ranges and thumbs, unlike NapNoiDung. The new
// texture should therefore have the same design size as the one it replaces.
void MKhungCuaSo::KhoiPhuc(std::shared_ptr<Texture> anhnoidungmoi) {
    anoidunggoc = std::move(anhnoidungmoi);
    VeLai();
}

void MKhungCuaSo::VeLai() {
    // The viewport holds as many pixels per design unit as the content.
    if (anoidunggoc != nullptr && anoidunggoc->density != bonenvunganh->density) {
        const int density = anoidunggoc->density;
        // The size is read from the old viewport before it is replaced, so the window keeps its
        // design size: 200 x 100 units at density 2 become 400 x 200 pixels.
        auto viewport = NewTexture(WindowWidth() * density, WindowHeight() * density);
        viewport->density = density;
        viewport->filterMode = FilterMode::Point;
        bonenvunganh = std::move(viewport);
    }
    // Content smaller than the window does not cover it all, so without this the earlier picture
    // would show around it.
    bonenvunganh->Fill({0, 0, 0, 0});
    if (anoidunggoc != nullptr) {
        const int density = bonenvunganh->density;
        // The offset is in design units and the copy works in pixels, hence the factor.
        // MergerTexture uploads the result itself; the branch without content has to do so on its
        // own.
        MergerTexture(*bonenvunganh, *anoidunggoc,
                      {static_cast<float>(static_cast<int>(toadocuon.x) * density),
                       static_cast<float>(static_cast<int>(toadocuon.y) * density)});
    } else {
        bonenvunganh->ApplyPixels();
    }
}

void MKhungCuaSo::MergerTexture(Texture& background, const Texture& add, Point location) {
    // `location` is the top-left corner of `add`, measured from the top-left of `background` with
    // y downwards. Pixels are replaced, alpha included, and not blended.
    const int offsetX = static_cast<int>(location.x);
    // Bottom-left pixel origin: the row of `add`'s bottom edge in `background`.
    const int offsetY = background.height() - static_cast<int>(location.y) - add.height();
    // The bounds keep the raw pointers inside both textures; without an overlap the loops do not
    // run. For a background 200 high, `add` 500 high and location.y -80, offsetY is 200 + 80 - 500
    // = -220, so rows 220 to 419 of `add` land on rows 0 to 199.
    const int firstColumn = std::max(0, -offsetX);
    const int endColumn = std::min(add.width(), background.width() - offsetX);
    const int firstRow = std::max(0, -offsetY);
    const int endRow = std::min(add.height(), background.height() - offsetY);
    for (int j = firstRow; j < endRow; ++j) {
        const Color32* source = add.pixels() + static_cast<std::size_t>(j) * add.width();
        Color32* target = background.pixels() + static_cast<std::size_t>(j + offsetY) * background.width();
        for (int i = firstColumn; i < endColumn; ++i) {
            target[offsetX + i] = source[i];
        }
    }
    background.ApplyPixels();
}
