// The publisher intro with which the game starts: a background over the whole
// design area and, centred on it, a sequence of frames that waits on frame 0,
// runs through the frames once with a sound and holds the last one, until a
// fixed time is over or the player taps. Owned by the controller, built at
// start-up and driven on the intro page: CatchInput from the input step,
// HoatDong from the activity step, HienThi from the draw call.
#pragma once

#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/SoundClip.h"
#include "platform/Texture.h"

class MGioiThieuHang {
public:
    MGioiThieuHang(std::vector<std::shared_ptr<Texture>> danhsachanh,
                   std::shared_ptr<Texture> anhnengioithieu, std::shared_ptr<SoundClip> amthanh,
                   const Rect& kichthuocmanhinh, Point tilemanhinh);

    std::vector<std::shared_ptr<Texture>> manganh;  // the animation frames
    std::shared_ptr<Texture> anhhienthi;            // frame shown now
    std::shared_ptr<Texture> anhnen;                // background image
    int tongsoanh = 0;                              // number of frames
    Rect ktmanhinh;                     // x, y = design size (640, 480); width, height = screen pixels
    Point tile;                         // design-to-pixel scale
    Point gstoado;                      // offset centring the scaled design area
    int bienchay = 0;                   // step counter within one tick
    int hoatcanh = 0;                   // index of the frame shown
    int thoigianchay = 0;               // ticks elapsed
    int thoigianbatdau = 20;            // ticks to wait on frame 0 before the frames run
    Point tdhtnen;                      // background position (= gstoado)
    Point tlhtnen;                      // background stretch: it covers the design area
    Point tdhtanh;                      // frame position: centred on the design area
    Point tlhtanh;                      // frame stretch (= tile): one design unit per image pixel
    std::shared_ptr<SoundClip> amchay;  // sound played when the frames start to run
    int baoboqua = 0;                   // 1 once the player has tapped (skip)

    // A press this frame skips the intro; the skip is never taken back.
    void CatchInput();
    // One activity step; a tick is `tocdo` steps. Answers true when the intro
    // is over: after `thoigianbatdau` + max(`thoigian`, frames + `thoigianbatdau`)
    // ticks, or at once after a tap.
    bool HoatDong(int tocdo, int thoigian, float kichthuocamthanh);
    void HienThi() const;
};
