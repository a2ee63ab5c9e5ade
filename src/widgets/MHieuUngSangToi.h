// The page fade: darkens the whole screen to black and brightens it again
// whenever the controller changes page. The controller owns one, built at
// start-up. It works on the controller's current-page and previous-page slots:
// a change is requested by writing a new name into the current-page slot; the
// fade puts the old page back while it darkens, switches both slots when the
// screen is black, then brightens. While it runs, it tells the controller to
// skip input and activity. The darkening is a 1 × 1 black texture with a
// varying alpha, stretched over the design area and drawn last.
#pragma once

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/Texture.h"

class MHieuUngSangToi {
public:
    MHieuUngSangToi(const Rect& kichthuocmanhinh, Point tilemanhinh);

    Rect ktmanhinh;                    // x, y = design size (640, 480); width, height = screen pixels
    Point tile;                        // design-to-pixel scale
    Point gstoado;                     // offset centring the scaled design area on the screen
    int chay = 0;                      // darkness level, 0 (clear) to 16
    std::shared_ptr<Texture> diemmau;  // the 1 × 1 colour texture, black with alpha from `chay`
    Point tdhtdiemmau;                 // screen position of the colour texture (= gstoado)
    Point tlhtdiemmau;                 // stretch of the colour texture: the design area in pixels
    bool husangdan = false;            // brightening finished
    bool hutoidan = true;              // no darkening under way; the page slots are in normal order

    // Steps the brightening; answers whether input and activity may run.
    bool HieuUngVao();
    // The darkening step, called at the end of every activity step with the
    // current-page and previous-page slots.
    void HieuUngRa(std::string& tranghienthoi, std::string& tranglichsu);
    // Draws the black overlay when the level is above 0.
    void HienThi() const;
    // Stand-alone darkening step: true once fully dark, else one level darker.
    bool ChayToiDan();
    // Stand-alone brightening step: true once clear, else one level lighter.
    bool ChaySangDan();
    // Sets the pixel to black with alpha `giatri` × 17 / 255 and uploads it.
    void CapNhatDiemMau(int giatri);
};
