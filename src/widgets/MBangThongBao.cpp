/*
 * Lays out a message box from images, inner windows and two buttons, darkens the screen behind it,
 * slides it in and out, and reports the pressed button. Content is loaded first, then inner
 * windows, and BatBang opens the box and raises the caller's layer counter. HoatDong advances the
 * dimming and the slide by one step per call, while CatchInput takes presses only when neither is
 * running. A press starts the close; once HoatDong has finished both effects, the next CatchInput
 * lowers the counter and hides the box. Layout is kept in design units and turned into pixels with
 * tile and gstoado.
 */
#include "widgets/MBangThongBao.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/Platform.h"
#include "platform/Rounding.h"

namespace {

// The buttons, in the order of `nut`.
constexpr int kConfirm = 0;
constexpr int kCancel = 1;

// What the buttons report into the box's own slot, and the suffix each adds
// to the dialog's code.
constexpr std::string_view kConfirmReport = "nutxacnhan";
constexpr std::string_view kCancelReport = "nuthuybo";
constexpr std::string_view kConfirmSuffix = "-1";
constexpr std::string_view kCancelSuffix = "-0";

// Dimming levels: the screen darkens to level 10, each level 15 / 255 of alpha.
constexpr int kDarkestLevel = 10;
constexpr int kAlphaPerLevel = 15;

// Below this squared distance a board without slide is already in place.
constexpr float kSamePlace = 1e-10f;

// Slide kinds: the side the board enters from.
enum SlideKind { kNoSlide = 0, kFromLeft = 1, kFromTop = 2, kFromRight = 3, kFromBottom = 4 };

bool IsSlideKind(int kind) {
    return kind >= kFromLeft && kind <= kFromBottom;
}

// A screen-pixel coordinate back in whole design units, truncated.
int ToDesign(float pixels, float offset, float scale) {
    // The cast drops the fraction: pixel 251 with offset 10 and scale 1.5 is 160.67, which becomes
    // 160.
    return static_cast<int>((pixels - offset) / scale);
}

}  // namespace

// In ktmanhinh, x and y are the design size while width and height are screen pixels. gstoado is
// the margin that centres the scaled design area: a 1920 pixel screen with an 800 unit design at
// scale 2 leaves (1920 - 1600) / 2 = 160 pixels on the left.
MBangThongBao::MBangThongBao(std::shared_ptr<Texture> anhnenbang, const Rect& borongvien,
                             std::shared_ptr<Texture> anhxacnhanthuong,
                             std::shared_ptr<Texture> anhxacnhankichhoat,
                             std::shared_ptr<Texture> anhhuybothuong,
                             std::shared_ptr<Texture> anhhuybokichhoat, std::shared_ptr<SoundClip> amkichhoat,
                             const Rect& kichthuocmanhinh, Point tilemanhinh)
    : ktmanhinh(kichthuocmanhinh),
      tile(tilemanhinh),
      gstoado{(ktmanhinh.width - ktmanhinh.x * tile.x) / 2, (ktmanhinh.height - ktmanhinh.y * tile.y) / 2},
      anhnen(std::move(anhnenbang)),
      diemmau(NewTexture(1, 1)),
      bovien(borongvien),
      tdhtdiemmau(gstoado),
      tlhtdiemmau{ktmanhinh.x * tile.x, ktmanhinh.y * tile.y} {
    nut.reserve(2);
    // The buttons must be added in this order because kConfirm and kCancel index them. Both share
    // one sound pointer, so only the second may take it by move.
    nut.emplace_back(1, std::move(anhxacnhanthuong), std::move(anhxacnhankichhoat), Point{0, 0}, amkichhoat,
                     ktmanhinh, tile);
    nut.emplace_back(1, std::move(anhhuybothuong), std::move(anhhuybokichhoat), Point{0, 0},
                     std::move(amkichhoat), ktmanhinh, tile);
    WriteDimmingPixel();
}

void MBangThongBao::CapNhatAnhNut(std::shared_ptr<Texture> anhxacnhanthuong,
                                  std::shared_ptr<Texture> anhxacnhankichhoat,
                                  std::shared_ptr<Texture> anhhuybothuong,
                                  std::shared_ptr<Texture> anhhuybokichhoat) {
    nut[kConfirm].NapHinhAnh(std::move(anhxacnhanthuong), std::move(anhxacnhankichhoat));
    nut[kCancel].NapHinhAnh(std::move(anhhuybothuong), std::move(anhhuybokichhoat));
}

// Button points are relative to the inside of the border: a board at x 100 with a left border of
// 20 and a button at 30 puts the button at 150. The board is not measured again here, so a later
// call on its own leaves the background size as it was.
void MBangThongBao::CapNhatToaDoNut(Point toadonutxacnhanmoi, Point toadonuthuybomoi) {
    const Point inner = {toado.x + bovien.x, toado.y + bovien.y};
    nut[kConfirm].DiChuyen({inner.x + toadonutxacnhanmoi.x, inner.y + toadonutxacnhanmoi.y});
    nut[kCancel].DiChuyen({inner.x + toadonuthuybomoi.x, inner.y + toadonuthuybomoi.y});
}

void MBangThongBao::NapNoiDung(Point toadobang, std::vector<std::shared_ptr<Texture>> manganh,
                               const std::vector<Rect>& mangboanh, Point toadonutxacnhan, Point toadonuthuybo,
                               bool thongbaohoi) {
    // Inner windows belong to the previous content, so they go first; NapKhungCuaSo has to be
    // called after this method, never before it.
    XoaKhungCuaSo();
    danhsachanh = std::move(manganh);
    toado = toadobang;
    baohoi = thongbaohoi;
    slanh = static_cast<int>(danhsachanh.size());
    toadodanhsachanh.assign(slanh, Point{});
    bodanhsachanh.assign(slanh, Rect{});
    for (int i = 0; i < slanh; ++i) {
        // An image without a box of its own sits at the inner corner. A width or height of 0 falls
        // back to the image's design size, and a null image then gets size 0.
        const Rect box = i < static_cast<int>(mangboanh.size()) ? mangboanh[i] : Rect{};
        const std::shared_ptr<Texture>& image = danhsachanh[i];
        toadodanhsachanh[i] = {box.x + toado.x + bovien.x, box.y + toado.y + bovien.y};
        const float width =
            box.width > 0 ? box.width : (image != nullptr ? static_cast<float>(image->designWidth()) : 0);
        const float height =
            box.height > 0 ? box.height : (image != nullptr ? static_cast<float>(image->designHeight()) : 0);
        bodanhsachanh[i].width = static_cast<float>(static_cast<int>(tile.x * width));
        bodanhsachanh[i].height = static_cast<float>(static_cast<int>(tile.y * height));
        UpdateContentRect(i);
    }
    // The buttons must be in place before CoDanBang runs, since it counts them in the board's
    // extent.
    CapNhatToaDoNut(toadonutxacnhan, toadonuthuybo);
    tdhtbang = {ToPixels(toado.x, tile.x) + gstoado.x, ToPixels(toado.y, tile.y) + gstoado.y};
    CoDanBang();
    KeepPreviousStep();
}

void MBangThongBao::UpdateContentRect(int i) {
    bodanhsachanh[i].x = static_cast<float>(static_cast<int>(gstoado.x + tile.x * toadodanhsachanh[i].x));
    bodanhsachanh[i].y = static_cast<float>(static_cast<int>(gstoado.y + tile.y * toadodanhsachanh[i].y));
}

// Finds the smallest design-unit rectangle around all content images and both buttons, then adds
// the border, whose x, y, width and height serve as left, top, right and bottom thickness. Content
// from 120 to 420 with borders of 20 gives a board 20 + 300 + 20 = 340 wide.
void MBangThongBao::CoDanBang() {
    bool started = false;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    const auto widen = [&](int l, int t, int r, int b) {
        // The first box sets the bounds outright; starting from the zeros above would stretch
        // every board to the design origin.
        if (!started) {
            left = l;
            top = t;
            right = r;
            bottom = b;
            started = true;
            return;
        }
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    };
    for (const Rect& box : bodanhsachanh) {
        widen(ToDesign(box.x, gstoado.x, tile.x), ToDesign(box.y, gstoado.y, tile.y),
              ToDesign(box.x + box.width, gstoado.x, tile.x),
              ToDesign(box.y + box.height, gstoado.y, tile.y));
    }
    // Both buttons count, shown or not.
    for (const MChayAnhThuong& button : nut) {
        const Point at = button.LayToaDo();
        widen(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.x + button.LayChieuRong()),
              static_cast<int>(at.y + button.LayChieuDai()));
    }
    rongbang = static_cast<int>(bovien.x + static_cast<float>(right - left) + bovien.width);
    daibang = static_cast<int>(bovien.y + static_cast<float>(bottom - top) + bovien.height);
    if (anhnen != nullptr) {
        // Pixels per design unit of the background image: a 340 wide board over a 170 wide image
        // at tile 1.5 gives 3, so DrawBoard draws it 510 pixels wide, which is 340 * 1.5.
        tlhtbang = {static_cast<float>(rongbang) / static_cast<float>(anhnen->designWidth()) * tile.x,
                    static_cast<float>(daibang) / static_cast<float>(anhnen->designHeight()) * tile.y};
    } else {
        tlhtbang = {0, 0};
    }
}

// Each window offset counts from the inside of the border, and a window without an offset gets
// zero. Load the windows before BatBang, which hands the raised layer only to those present at
// that moment.
void MBangThongBao::NapKhungCuaSo(std::vector<MKhungCuaSo> dskhungcuaso,
                                  std::vector<Point> dstoadokhungcuaso) {
    khungcuaso = std::move(dskhungcuaso);
    slkhung = static_cast<int>(khungcuaso.size());
    toadokhungcuaso.assign(slkhung, Point{});
    for (int i = 0; i < slkhung; ++i) {
        const Point offset = i < static_cast<int>(dstoadokhungcuaso.size()) ? dstoadokhungcuaso[i] : Point{};
        toadokhungcuaso[i] = {bovien.x + offset.x + toado.x, bovien.y + offset.y + toado.y};
        khungcuaso[i].DiChuyen(toadokhungcuaso[i]);
    }
}

void MBangThongBao::XoaKhungCuaSo() {
    khungcuaso.clear();
    toadokhungcuaso.clear();
    slkhung = 0;
}

bool MBangThongBao::Slides() const {
    return IsSlideKind(kieuchay) && tocdo > 0;
}

// Position of the board after `buoc` steps. Step 0 puts it just outside its side, for example at x
// = -rongbang from the left, and each step moves it by tocdo. The same formula serves the way out,
// with the step number counting down.
Point MBangThongBao::SlidePosition(int buoc) const {
    const float travelled = static_cast<float>(buoc * tocdo);
    switch (kieuchay) {
        case kFromLeft:
            return {travelled - static_cast<float>(rongbang), toadocuoi.y};
        case kFromTop:
            return {toadocuoi.x, travelled - static_cast<float>(daibang)};
        case kFromRight:
            return {ktmanhinh.x - travelled, toadocuoi.y};
        case kFromBottom:
            return {toadocuoi.x, ktmanhinh.y - travelled};
        default:
            return toadocuoi;
    }
}

void MBangThongBao::DuLieuChayBang(Point toadoketthuc, int kieuchaybang, int tocdochay) {
    toadocuoi = toadoketthuc;
    kieuchay = kieuchaybang;
    tocdo = tocdochay;
    chaybangvao = true;
    if (!Slides()) {
        // Kind 0, an unknown kind, or a speed that cannot move the board (a
        // speed of 0 would make the step count a division by zero).
        chaybangvao = false;
        slchay = 0;
        return;
    }
    const bool horizontal = kieuchay == kFromLeft || kieuchay == kFromRight;
    const float distance =
        horizontal ? toadocuoi.x + static_cast<float>(rongbang) : toadocuoi.y + static_cast<float>(daibang);
    // The fraction of a step is dropped, and SlideStep covers the rest by jumping to toadocuoi.
    // From the left with target 100, width 340 and speed 50, 440 / 50 gives 8 steps; step 8 stands
    // at 60 and the following step sets 100.
    slchay = static_cast<int>(distance / static_cast<float>(tocdo));
    DiChuyen(SlidePosition(0));
}

void MBangThongBao::BatBang(std::string_view mabang, Point toadomoi, int& chiso, int kieuchaybang,
                            int tocdochay, bool kichhoatnhanh) {
    if (htbangthongbao) {
        return;
    }
    ma = mabang;
    // This stays the answer if the box is closed by a TatBang call without any button being
    // chosen.
    giatri = "null";
    ++chiso;
    for (MChayAnhThuong& button : nut) {
        button.NapChiSoLop(chiso);
    }
    for (MKhungCuaSo& window : khungcuaso) {
        window.NapChiSoLop(chiso);
    }
    bienchay = 0;
    chaysangtoi = 0;
    chaybangvao = false;
    chaybangra = false;
    chaytoi = false;
    chaysang = false;
    // Both end flags are still set from the previous close; left so, the next CatchInput would
    // hide the box at once.
    ktchaybang = false;
    ktchaysangtoi = false;
    interruptedPresses = 0;
    WriteDimmingPixel();
    // Runs after the resets because it sets chaybangvao again for a board that slides.
    DuLieuChayBang(toadomoi, kieuchaybang, tocdochay);
    // Kind 0 shows the board in place at the new position. So does a slide
    // kind whose speed cannot move the board; an unknown kind leaves the
    // board where its content was loaded.
    const bool inPlace = kieuchay == kNoSlide || (IsSlideKind(kieuchay) && !Slides());
    const float dx = toadomoi.x - toado.x;
    const float dy = toadomoi.y - toado.y;
    if (inPlace && dx * dx + dy * dy >= kSamePlace) {
        DiChuyen(toadomoi);
    }
    khnhanh = kichhoatnhanh;
    chaytoi = true;
    htbangthongbao = true;
    // The board starts where its slide begins, without a slide from its last place.
    KeepPreviousStep();
}

bool MBangThongBao::EffectRunning() const {
    return chaybangvao || chaybangra || chaytoi || chaysang;
}

// Starts brightening and the outward slide together. The call does nothing while the box is
// hidden, while an effect runs or while the confirm button is active, so the box stays open and
// the caller has to ask again.
void MBangThongBao::TatBang() {
    if (!htbangthongbao || EffectRunning() || nut[kConfirm].DangHoatDong()) {
        return;
    }
    // The input steps that would finish a running press delay stop with the
    // close: end it here and give its layer raise back when the board hides.
    if (nut[kCancel].CancelPress()) {
        ++interruptedPresses;
    }
    for (MKhungCuaSo& window : khungcuaso) {
        interruptedPresses += window.CancelPresses();
    }
    chaysang = true;
    chaybangra = true;
}

void MBangThongBao::CatchInput(int& chiso, std::string& giatrilay, float kichthuocamthanh) {
    if (!htbangthongbao) {
        return;
    }
    // The slide and the dimming may end on different steps, so the box hides only when both are
    // done. The counter loses the box's own raise plus one for each interrupted press: opened from
    // 4 to 5 and raised to 6 by such a press, it returns to 4.
    if (ktchaybang && ktchaysangtoi) {
        chiso -= 1 + interruptedPresses;
        interruptedPresses = 0;
        htbangthongbao = false;
        // With khnhanh the answer was already handed over at the press, so writing it here would
        // report it twice.
        if (!khnhanh) {
            giatrilay = giatri;
        }
        // The step goes on; the buttons keep the raised layer, so they no
        // longer match the lowered one.
    }
    if (EffectRunning()) {
        return;
    }
    for (MKhungCuaSo& window : khungcuaso) {
        window.HoatDong(chiso);
    }
    nut[kCancel].KichHoatThuong(chiso, kCancelReport, luachon, kichthuocamthanh);
    // Without a question only the cancel button takes presses, and DrawBoard likewise leaves the
    // confirm button out.
    if (baohoi) {
        nut[kConfirm].KichHoatThuong(chiso, kConfirmReport, luachon, kichthuocamthanh);
    }
    std::string_view suffix;
    if (luachon == kCancelReport) {
        suffix = kCancelSuffix;
    } else if (luachon == kConfirmReport) {
        suffix = kConfirmSuffix;
    } else {
        luachon = "null";
        return;
    }
    // The answer is the dialog's code plus the suffix, so code "btbthoat" confirmed gives
    // "btbthoat-1", one of the names the title page acts on.
    giatri = ma;
    giatri += suffix;
    if (khnhanh) {
        giatrilay = giatri;
    }
    TatBang();
    luachon = "null";
}

// Opening takes ten steps to reach level 10, and an eleventh clears chaytoi; closing mirrors this
// and sets ktchaysangtoi on the step after level 0. Until that extra step EffectRunning stays true
// and input is held back.
void MBangThongBao::DimmingStep() {
    if (chaytoi) {
        if (chaysangtoi == kDarkestLevel) {
            chaytoi = false;
        } else {
            ++chaysangtoi;
            WriteDimmingPixel();
        }
    }
    if (chaysang) {
        if (chaysangtoi == 0) {
            chaysang = false;
            ktchaysangtoi = true;
        } else {
            --chaysangtoi;
            WriteDimmingPixel();
        }
    }
}

void MBangThongBao::SlideStep() {
    if (chaybangvao) {
        if (bienchay >= slchay) {
            chaybangvao = false;
            DiChuyen(toadocuoi);
        } else {
            ++bienchay;
            DiChuyen(SlidePosition(bienchay));
        }
    }
    // bienchay still holds the step count reached on the way in, so the board retraces its path. A
    // board that did not slide has 0 here and finishes on the first step without moving.
    if (chaybangra) {
        if (bienchay <= 0) {
            chaybangra = false;
            ktchaybang = true;
        } else {
            --bienchay;
            DiChuyen(SlidePosition(bienchay));
        }
    }
}

void MBangThongBao::HoatDong() {
    DimmingStep();
    if (htbangthongbao) {
        SlideStep();
    }
}

void MBangThongBao::HienThi() const {
    if (chaysangtoi > 0) {
        // The single pixel is stretched over the whole scaled design area. It is drawn outside
        // DrawShifted, so the darkening stays still while the board moves.
        DrawTexture({tdhtdiemmau.x, tdhtdiemmau.y, tlhtdiemmau.x * static_cast<float>(diemmau->designWidth()),
                     tlhtdiemmau.y * static_cast<float>(diemmau->designHeight())},
                    diemmau);
    }
    if (!htbangthongbao) {
        return;
    }
    DrawShifted(DrawnShift(), [this] { DrawBoard(); });
}

Point MBangThongBao::DrawnShift() const {
    const float fraction = StepBlend();
    return {BlendOffset(previous.toado.x, toado.x, fraction) * tile.x,
            BlendOffset(previous.toado.y, toado.y, fraction) * tile.y};
}

// Makes the current place the start of the blend in DrawnShift, so a jump to a new place is not
// drawn as a movement.
void MBangThongBao::KeepPreviousStep() {
    previous.toado = toado;
}

void MBangThongBao::DrawBoard() const {
    if (anhnen != nullptr) {
        DrawTexture({tdhtbang.x, tdhtbang.y, ToPixels(tlhtbang.x, static_cast<float>(anhnen->designWidth())),
                     ToPixels(tlhtbang.y, static_cast<float>(anhnen->designHeight()))},
                    anhnen);
    }
    for (int i = 0; i < slanh; ++i) {
        DrawTexture(bodanhsachanh[i], danhsachanh[i]);
    }
    for (const MKhungCuaSo& window : khungcuaso) {
        window.HienThi();
    }
    nut[kCancel].HienThiThuong();
    if (baohoi) {
        nut[kConfirm].HienThiThuong();
    }
}

// Moves everything by the difference between the new and old corner. The content's pixel
// rectangles are recomputed from design positions instead of being shifted, so truncation does not
// add up over a long slide.
void MBangThongBao::DiChuyen(Point toadomoi) {
    const Point shift = {toadomoi.x - toado.x, toadomoi.y - toado.y};
    toado = toadomoi;
    tdhtbang = {ToPixels(toado.x, tile.x) + gstoado.x, ToPixels(toado.y, tile.y) + gstoado.y};
    for (int i = 0; i < slanh; ++i) {
        toadodanhsachanh[i] = {toadodanhsachanh[i].x + shift.x, toadodanhsachanh[i].y + shift.y};
        UpdateContentRect(i);
    }
    for (int i = 0; i < slkhung; ++i) {
        toadokhungcuaso[i] = {toadokhungcuaso[i].x + shift.x, toadokhungcuaso[i].y + shift.y};
        khungcuaso[i].DiChuyen(toadokhungcuaso[i]);
    }
    for (MChayAnhThuong& button : nut) {
        const Point at = button.LayToaDo();
        button.DiChuyen({at.x + shift.x, at.y + shift.y});
    }
}

// Called when the controller rebuilds its text images; it writes the pixel again at the current
// level, so an open box keeps its darkness.
void MBangThongBao::KhoiPhucDiemMau() {
    WriteDimmingPixel();
}

// Has to follow every change of chaysangtoi, or the drawn darkness lags behind the level. Alpha
// runs from 0 to 10 * 15 = 150, which fits the byte.
void MBangThongBao::WriteDimmingPixel() {
    diemmau->SetPixel32(0, 0, {0, 0, 0, static_cast<std::uint8_t>(chaysangtoi * kAlphaPerLevel)});
    diemmau->ApplyPixels();
}
