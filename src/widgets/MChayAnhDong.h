// A picture button whose normal picture is a frame animation: the
// controller's watch-ad button in the shop. Placement, presses and drawing are
// those of MChayAnh, with `anhhienthi` the current frame; the owner advances
// the animation once per activity step with ChayAnhDong.
#pragma once

#include <memory>
#include <vector>

#include "widgets/MChayAnh.h"

class MChayAnhDong : public MChayAnh {
public:
    MChayAnhDong(int chiso, std::vector<std::shared_ptr<Texture>> hinhanhthuong,
                 std::shared_ptr<Texture> hinhanhkichhoat, Point toado, bool laplai,
                 std::shared_ptr<SoundClip> amthanhkichhoat, const Rect& kichthuocmanhinh, Point tilemanhinh);

    std::vector<std::shared_ptr<Texture>> manganh;  // the animation frames, expected to share one size
    int tongsoanh = 0;                              // number of frames
    int bienchay = 0;                               // step counter within one frame
    int hoatcanh = 0;                               // index of the frame shown
    bool baolaplai = false;                         // the animation loops
    bool baochay = true;                            // the animation runs

    // Replaces the frames and the pressed image; ignored when there are no
    // frames. Frame 0 is shown and gives the design size.
    void NapHinhAnh(std::vector<std::shared_ptr<Texture>> hinhanhthuong,
                    std::shared_ptr<Texture> hinhanhkichhoat);
    // One activity step: every `tocdo` steps the next frame; after the last
    // frame back to frame 0, where a one-shot animation stops.
    void ChayAnhDong(int tocdo);
    bool KetThuc() const { return !baochay; }
    // Runs on from the current frame.
    void ChayMoi() { baochay = true; }
    // Stops on frame 0.
    void DungChay();
};
