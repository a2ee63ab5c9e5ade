// The five-frame explosion picture. The miner owns one and keeps it in two
// fields (one for dynamite sticks, one for kegs), so it is advanced twice per
// activity step and drawn twice per draw. Started by the miner's dynamite use
// and by a hooked keg; advanced at the end of the miner's activity step; drawn
// by the miner's HienThi.
#pragma once

#include <array>
#include <memory>

#include "gameplay/VatThe.h"
#include "platform/Texture.h"
#include "shell/CacHam.h"

class Zandrel;

class PhaoNo {
public:
    static constexpr int kFrameCount = 5;

    // The position arguments are not used: the picture stays at (0, 0) until
    // NapThongTinNo places it. Missing frames are kept as null images.
    PhaoNo(Zandrel& trochoichinh, const TextureList& anh, int ah, int tdx, int tdy, int rong, int dai,
           float tilerong, float tiledai);

    Zandrel* trochoi = nullptr;                                   // owning controller
    std::array<std::shared_ptr<Texture>, kFrameCount> anhphaono;  // explosion frames 0..4
    std::shared_ptr<Texture> anhhienthi;                          // frame drawn now
    int toadox = 0;                                               // top-left x, design units
    int toadoy = 0;                                               // top-left y, design units
    int chieurong = 0;                                            // width, design units
    int chieudai = 0;                                             // height, design units
    float tiledanrong = 0;                                        // horizontal design-to-pixel factor
    float tiledandai = 0;                                         // vertical design-to-pixel factor
    int chayphaono = 0;                                           // advance counter within the pass
    int chaysolan = 0;                                            // passes completed
    int anhien = kAnHienHidden;                                   // kAnHienShown drawn, kAnHienHidden not
    int baonophao = 0;                                            // 1 = running, 0 = idle
    CacHam dungham;                                               // scaled rectangles

    // Sizes the picture to rong × dai, centred on (tdtamnox, tdtamnoy).
    void NapThongTinNo(int rong, int dai, int tdtamnox, int tdtamnoy);
    // One advance: shows frame k at (k + 1) × tocdo; ends after `solan` passes.
    void ChayNoPhao(int tocdo, int solan);
    // Stops and hides the animation.
    void LamMoiPhaoNo();
    void HienThi() const;
};
