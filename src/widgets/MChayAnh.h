// What the two picture buttons have in common: a picture placed at a design
// position (640 × 480 units, origin top-left), the half-open hit test, the
// input-layer scheme, the delayed, immediate and selecting presses, rotation
// with its aspect corrections, and plain and rotated drawing. MChayAnhThuong
// shows one still picture and MChayAnhDong a frame animation; each is built by
// its owner (the controller, the message box, the scroll window), takes its
// presses from the owner's input step and is drawn in the owner's draw call.
// A button reports by writing a value into the string slot the owner passes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/SoundClip.h"
#include "platform/Texture.h"

class MChayAnh {
public:
    Rect ktmanhinh;    // x, y = design size (640, 480); width, height = screen pixels
    Point tile;        // design-to-pixel scale
    Point gstoado;     // offset centring the scaled design area on the screen
    Point toadoanh;    // top-left corner, design units
    Point tamxoay;     // rotation pivot as last set (stored only; drawing turns about the centre)
    Point tdhtthuong;  // top-left corner, screen pixels
    Point tlhtthuong;  // plain stretch: tile × design size / image pixel size
    Point tdhtxoay;    // picture centre, screen pixels: the pivot of rotated drawing
    Point tlhtxoay;    // rotated stretch: plain stretch × (gsx, gsy)
    std::shared_ptr<Texture> anhhienthi;    // normal image (for the animated button, the current frame)
    std::shared_ptr<Texture> anhkichhoat;   // pressed or selected image
    int chisolop = 1;                       // the button's input layer
    int sodemluot = 0;                      // selection count of the selecting press, 0..2
    float chayhieuung = 0;                  // seconds elapsed in the press delay; 0 = idle
    float dochamkichhoat = 0.2f;            // length of the press delay, seconds
    float chieurong = 0;                    // design width
    float chieudai = 0;                     // design height
    float gocxoay = 0;                      // rotation angle in degrees, as last set
    float gtgocxoay = 0;                    // normalised rotation angle, radians
    float gsx = 0;                          // aspect correction of rotated drawing along x; 0 until rotated
    float gsy = 0;                          // aspect correction of rotated drawing along y; 0 until rotated
    std::shared_ptr<SoundClip> amkichhoat;  // press sound, may be null

    // Sets the design size for each value above 0 and recomputes the plain
    // and rotated stretch factors from the pixel size of `anhhienthi`.
    void DoiKichThuoc(float rong, float dai);
    // Places the top-left corner at the design point `toadomoi`.
    void DiChuyen(Point toadomoi);
    // Sets the rotation: the angle is normalised to whole degrees in 0..360
    // and the stretch corrected so that a quarter turn keeps the picture's look
    // on a screen whose scale differs between the axes.
    // A non-finite `goc` is refused and changes nothing.
    void XoayAnh(float goc, Point tam);

    // Delayed press, called every input step. A tap on the button (own layer
    // equal to `chiso`, slot "null") plays the sound, raises `chiso` by one
    // and starts the delay; once the delay is over the button writes
    // `giatricap` into `giatrilay` and lowers `chiso` again.
    void KichHoatThuong(int& chiso, std::string_view giatricap, std::string& giatrilay,
                        float kichthuocamthanh);
    // Immediate press: a tap writes `giatricap` into the slot at once.
    void KichHoatNhanh(int chiso, std::string_view giatricap, std::string& giatrilay, float kichthuocamthanh);
    // Selecting press: a tap reports `giatricap` + "-1" the first time (silent),
    // then `giatricap` + "-2" with the sound; any other press clears it.
    void KichHoatChon(int chiso, std::string_view giatricap, std::string& giatrilay, float kichthuocamthanh);
    // Ends a running press delay without a report and makes the button idle.
    // Answers whether a delay was running, that is, whether the caller's layer
    // still holds the raise this press made.
    bool CancelPress();

    void LamMoiAnhChon() { sodemluot = 0; }
    bool DangLuaChon() const { return sodemluot != 0; }
    bool DangHoatDong() const { return chayhieuung != 0; }
    void NapChiSoLop(int chiso) { chisolop = chiso; }
    // Sets the press delay to a whole number of seconds.
    void CaiDoChamKichHoat(int docham) { dochamkichhoat = static_cast<float>(docham); }

    Point LayToaDo() const { return toadoanh; }
    const std::shared_ptr<Texture>& LayHinhAnh() const { return anhhienthi; }
    float LayChieuRong() const { return chieurong; }
    float LayChieuDai() const { return chieudai; }
    float LayGocXoay() const { return gocxoay; }

    // Plain drawing: the normal image, the pressed image (only while pressed
    // or selected), or exactly one of them according to the state.
    void HienThiThuongBT() const;
    void HienThiThuongKH() const;
    void HienThiThuong() const;
    // The same three, turned by the rotation about the picture's centre.
    void HienThiXoayBT() const;
    void HienThiXoayKH() const;
    void HienThiXoay() const;

    // The pointer in whole design units (each axis truncated toward zero),
    // with y turned top-down.
    static Point PointerInDesignUnits(Point gstoado, Point tile);
    // The half-open test: left and top edges inside, right and bottom outside;
    // the rectangle's four values are truncated to integers first.
    static bool KiemTraChua(Point diem, const Rect& vungchua);

protected:
    MChayAnh(int chiso, Point toado, std::shared_ptr<SoundClip> amthanhkichhoat, const Rect& kichthuocmanhinh,
             Point tilemanhinh);

    // Takes `hinhanhthuong` as the image that sets the size: the design size
    // becomes its pixel size and the stretch factors follow.
    void DatHinhAnh(std::shared_ptr<Texture> hinhanhthuong, std::shared_ptr<Texture> hinhanhkichhoat);

private:
    bool PointerOnButton() const;
    void UpdateRotatedPlacement();
    void DrawPlain(const std::shared_ptr<Texture>& hinhanh) const;
    void XoayHinhAnh(const std::shared_ptr<Texture>& hinhanh) const;
};
