/*
 * Supplies the base class with a single normal image, then places the button and derives its pivot
 * from the loaded size.
 */
#include "widgets/MChayAnhThuong.h"

#include <utility>

MChayAnhThuong::MChayAnhThuong(int chiso, std::shared_ptr<Texture> hinhanhthuong,
                               std::shared_ptr<Texture> hinhanhkichhoat, Point toado,
                               std::shared_ptr<SoundClip> amthanhkichhoat, const Rect& kichthuocmanhinh,
                               Point tilemanhinh)
    : MChayAnh(chiso, toado, std::move(amthanhkichhoat), kichthuocmanhinh, tilemanhinh) {
    NapHinhAnh(std::move(hinhanhthuong), std::move(hinhanhkichhoat));
    DiChuyen(toado);
    tamxoay = {chieurong / 2, chieudai / 2};
}

void MChayAnhThuong::NapHinhAnh(std::shared_ptr<Texture> hinhanhthuong,
                                std::shared_ptr<Texture> hinhanhkichhoat) {
    // DatHinhAnh would replace both images even with a null one, so the check comes first and a
    // refused call leaves the old pair in place.
    if (hinhanhthuong == nullptr) {
        return;
    }
    DatHinhAnh(std::move(hinhanhthuong), std::move(hinhanhkichhoat));
}
