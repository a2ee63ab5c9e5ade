// The small helper object owned by the controller, the miner, each object and
// each explosion: design-to-pixel rectangles, rectangle tests, rotated and
// line drawing, the wrapper around the persistent store and the link to the
// game's store page. Its drawing operations are called only from within the
// drawing pass.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Geometry.h"
#include "platform/Texture.h"

class CacHam {
public:
    // Creates the 1 × 1 line texture.
    CacHam();

    std::shared_ptr<Texture> diemve;  // 1 × 1 texture, recoloured before each line
    // The outside addresses, both settings of the game screen (empty until
    // configured): the game's store page without the application identifier,
    // which RateGame appends, and the privacy-policy page.
    std::string storeAddressPrefix;
    std::string privacyPolicyAddress;

    // Design rectangle to pixel rectangle: each of the four products is taken
    // in single precision and rounded to the nearest integer, ties to even.
    // The design values are whole units, except where drawing blends a
    // position between two activity steps.
    Rect BoHinhAnh(float tdx, float tdy, float rong, float dai, float tilerong, float tiledai) const;
    // Whether the point lies in the rectangle, its edges included.
    bool KiemTraChua(Point diem, const Rect& vungchua) const;
    // Whether the rectangles overlap with positive area (touching edges do not
    // count); widths and heights are used as given.
    bool KiemTraGiaoHCN(const Rect& hcn1, const Rect& hcn2) const;
    // Draws `hinhanh` into the pixel rectangle `boanh`, turned by `gocxoay`
    // degrees around `tamxoay` (design units from the rectangle's top-left
    // corner); the draw matrix is restored afterwards.
    void XoayHinhAnh(const Texture* hinhanh, float gocxoay, const Rect& boanh, Point tamxoay,
                     float tiledanrong, float tiledandai) const;
    void XoayHinhAnh(const std::shared_ptr<Texture>& hinhanh, float gocxoay, const Rect& boanh, Point tamxoay,
                     float tiledanrong, float tiledandai) const {
        XoayHinhAnh(hinhanh.get(), gocxoay, boanh, tamxoay, tiledanrong, tiledandai);
    }
    // Draws a line `doday` pixels thick in colour `mau` between two pixel
    // points. A line from a point to itself has no direction and draws nothing.
    void VeDuongThang(float doday, const Color& mau, Point diema, Point diemb);
    // Stores `dulieu` under `fileluu` and writes the store out at once.
    void LuuDuLieu(std::string_view fileluu, std::string_view dulieu);
    // The string stored under `fileluu`, or "" when there is none.
    std::string DocDuLieu(std::string_view fileluu) const;
    // Opens the game's store page.
    void RateGame() const;
};
