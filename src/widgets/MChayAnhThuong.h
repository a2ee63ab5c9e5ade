// A picture button with one still picture: the message box's confirm and
// cancel buttons, the scroll window's arrows, tracks and thumbs, and the
// controller's privacy-policy button. Placement, presses and drawing are those
// of MChayAnh; this class only loads its single normal image.
#pragma once

#include <memory>

#include "widgets/MChayAnh.h"

class MChayAnhThuong : public MChayAnh {
public:
    MChayAnhThuong(int chiso, std::shared_ptr<Texture> hinhanhthuong,
                   std::shared_ptr<Texture> hinhanhkichhoat, Point toado,
                   std::shared_ptr<SoundClip> amthanhkichhoat, const Rect& kichthuocmanhinh,
                   Point tilemanhinh);

    // Replaces both images; ignored when the normal image is null. The design
    // size becomes the normal image's pixel size.
    void NapHinhAnh(std::shared_ptr<Texture> hinhanhthuong, std::shared_ptr<Texture> hinhanhkichhoat);
};
