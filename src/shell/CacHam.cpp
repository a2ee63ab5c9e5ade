#include "shell/CacHam.h"

#include <cmath>

#include "platform/Platform.h"
#include "platform/Rounding.h"

namespace {

// Degrees per radian, to the precision the line angle is computed with.
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

CacHam::CacHam() : diemve(NewTexture(1, 1)) {}

Rect CacHam::BoHinhAnh(float tdx, float tdy, float rong, float dai, float tilerong, float tiledai) const {
    return {ToPixels(tdx, tilerong), ToPixels(tdy, tiledai), ToPixels(rong, tilerong),
            ToPixels(dai, tiledai)};
}

bool CacHam::KiemTraChua(Point diem, const Rect& vungchua) const {
    return diem.x >= vungchua.x && diem.x <= vungchua.x + vungchua.width && diem.y >= vungchua.y &&
           diem.y <= vungchua.y + vungchua.height;
}

bool CacHam::KiemTraGiaoHCN(const Rect& hcn1, const Rect& hcn2) const {
    return hcn2.x + hcn2.width > hcn1.x && hcn2.x < hcn1.x + hcn1.width && hcn2.y + hcn2.height > hcn1.y &&
           hcn2.y < hcn1.y + hcn1.height;
}

void CacHam::XoayHinhAnh(const Texture* hinhanh, float gocxoay, const Rect& boanh, Point tamxoay,
                         float tiledanrong, float tiledandai) const {
    const DrawMatrix kept = GetDrawMatrix();
    RotateAroundPivot(gocxoay, {boanh.x + tamxoay.x * tiledanrong, boanh.y + tamxoay.y * tiledandai});
    DrawTexture(boanh, hinhanh);
    SetDrawMatrix(kept);
}

void CacHam::VeDuongThang(float doday, const Color& mau, Point diema, Point diemb) {
    const float dx = diemb.x - diema.x;
    const float dy = diemb.y - diema.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    // A vertical line takes the angle of the infinite quotient, ±90 degrees.
    float angle = dx == 0 ? (dy > 0 ? 90.0f : -90.0f) : std::atan(dy / dx) * kDegreesPerRadian;
    if (dx < 0) {
        angle += 180.0f;
    }
    diemve->SetPixel(0, 0, mau);
    diemve->ApplyPixels();
    RotateAroundPivot(angle, diema);
    DrawTexture({diema.x, diema.y - doday / 2, std::sqrt(dx * dx + dy * dy), doday}, diemve);
    // Deliberately turned back by the opposite angle rather than restored
    // from a kept matrix (as XoayHinhAnh does): the game's lines have always
    // left the matrix this way, rounding included.
    RotateAroundPivot(-angle, diema);
}

void CacHam::LuuDuLieu(std::string_view fileluu, std::string_view dulieu) {
    PrefSetString(fileluu, dulieu);
    PrefFlush();
}

std::string CacHam::DocDuLieu(std::string_view fileluu) const {
    return PrefGetString(fileluu, "");
}

void CacHam::RateGame() const {
    OpenUrl(storeAddressPrefix + AppIdentifier());
}
