// The 35 object kinds of the mine field, as one table of data: the loader
// (NapVatThe), the candidate generator (NgauNhienVatThe) and the tests all read
// it. A kind's images are named by the resource catalogue: a single picture, a
// whole series (a walking creature: the first half walks right, the second
// half left), or one member of a series (the four gems share one series).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalogue/ResourceCatalogue.h"
#include "platform/Geometry.h"

struct ObjectKind {
    int number;                  // kind number drawn by the candidate generator, 1..35
    std::string_view tenvatthe;  // kind name
    std::string_view theloai;    // category tested by the value rules
    std::string_view suffix;     // names the kind's image list (vt + suffix) and rectangle (bo + suffix)
    ImageId image;               // the kind's picture or picture series in the resource catalogue
    int member;                  // 0: the whole picture or series; n: member n as the kind's one image
    int giatri;                  // value
    float donang;                // weight
    Point diembigap;             // hit point, from the top-left corner
    int kieudongtinh;            // 1 = walking creature, 0 = still
    Point vungtocdo;             // walking speed range (lowest, highest); (1, 7) for still kinds
};

inline constexpr int kKindCount = 35;

// Speed ranges: still kinds never use theirs.
inline constexpr Point kStill{1, 7};
inline constexpr Point kFast{4, 7};
inline constexpr Point kSlow{1, 3};

// clang-format off
inline constexpr std::array<ObjectKind, kKindCount> kKindTable{{
    {1, "cucvang", "vang", "cucvang1", ImageId::CucVang1, 0, 500, 6.0f, {52, 17}, 0, kStill},
    {2, "cucvang", "vang", "cucvang2", ImageId::CucVang2, 0, 250, 5.0f, {36, 11}, 0, kStill},
    {3, "cucvang", "vang", "cucvang3", ImageId::CucVang3, 0, 150, 4.0f, {27, 9}, 0, kStill},
    {4, "cucda", "da", "cucda1", ImageId::CucDa1, 0, 50, 6.1f, {39, 9}, 0, kStill},
    {5, "cucda", "da", "cucda2", ImageId::CucDa2, 0, 45, 5.8f, {31, 8}, 0, kStill},
    {6, "cucda", "da", "cucda3", ImageId::CucDa3, 0, 25, 5.0f, {23, 7}, 0, kStill},
    {7, "kimcuong", "kimcuong", "kimcuong", ImageId::KimCuong, 0, 600, 1.0f, {12, 5}, 0, kStill},
    {8, "daulau", "xuong", "daulau", ImageId::DauLau, 0, 45, 3.0f, {20, 6}, 0, kStill},
    {9, "xuongsuon", "xuong", "xuongsuon", ImageId::XuongSuon, 0, 40, 3.0f, {17, 8}, 0, kStill},
    {10, "xuongcang", "xuong", "xuongcang", ImageId::XuongCang, 0, 35, 3.0f, {18, 15}, 0, kStill},
    {11, "daquyg", "daquyg", "daquyg", ImageId::NgocTheoBo, 1, 150, 1.0f, {7, 5}, 0, kStill},
    {12, "daquyy", "daquyy", "daquyy", ImageId::NgocTheoBo, 2, 150, 1.0f, {7, 5}, 0, kStill},
    {13, "daquyb", "daquyb", "daquyb", ImageId::NgocTheoBo, 3, 150, 1.0f, {7, 5}, 0, kStill},
    {14, "daquyr", "daquyr", "daquyr", ImageId::NgocTheoBo, 4, 150, 1.0f, {7, 5}, 0, kStill},
    {15, "tuimayman", "tuimayman", "tuimayman", ImageId::TuiMayMan, 0, 0, 1.0f, {19, 14}, 0, kStill},
    {16, "thuocno", "thuocno", "thuocno", ImageId::ThuocNo, 0, 0, 1.0f, {0, 0}, 0, kStill},
    {17, "quantai", "quantai", "quantai", ImageId::QuanTai, 0, 100, 6.3f, {50, 18}, 0, kStill},
    {18, "lumia", "lumia", "lumia", ImageId::Lumia, 0, 800, 6.0f, {15, 8}, 0, kStill},
    {19, "longcocaday", "longcocaday", "longcocaday", ImageId::LongCocaDay, 0, 300, 3.0f, {14, 11}, 0, kStill},
    {20, "longcocarong", "longcocarong", "longcocarong", ImageId::LongCocaRong, 0, 10, 2.0f, {18, 11}, 0, kStill},
    {21, "chaicocaday", "chaicocaday", "chaicocaday", ImageId::ChaiCocaDay, 0, 100, 5.0f, {12, 9}, 0, kStill},
    {22, "chairong", "chairong", "chairong", ImageId::ChaiRong, 0, 10, 5.5f, {38, 8}, 0, kStill},
    {23, "caitau", "caitau", "caitau", ImageId::CaiTau, 0, 170, 2.0f, {38, 10}, 0, kStill},
    {24, "chiecgiay", "chiecgiay", "chiecgiay", ImageId::ChiecGiay, 0, 120, 3.0f, {29, 10}, 0, kStill},
    {25, "chiecguoc", "chiecguoc", "chiecguoc", ImageId::ChiecGuoc, 0, 125, 3.0f, {29, 19}, 0, kStill},
    {26, "hombimat", "hombimat", "hombimat", ImageId::HomBiMat, 0, 0, 1.0f, {36, 10}, 0, kStill},
    {27, "tomchaynhanh", "tomchaynhanh", "tomchaynhanh", ImageId::TomChayNhanh, 0, 100, 4.0f, {24, 33}, 1, kFast},
    {28, "tomvakimcuong", "kimcuong", "tomvakimcuong", ImageId::TomVaKimCuong, 0, 700, 5.0f, {24, 33}, 1, kFast},
    {29, "jerrydinhanh", "jerrydinhanh", "jerrydinhanh", ImageId::JerryDiNhanh, 0, 100, 1.0f, {17, 17}, 1, kFast},
    {30, "donalchaynhanh", "donalchaynhanh", "donalchaynhanh", ImageId::DonalChayNhanh, 0, 100, 4.0f, {25, 25}, 1, kFast},
    {31, "donalvakimcuong", "kimcuong", "donalvakimcuong", ImageId::DonalVaKimCuong, 0, 750, 4.5f, {25, 25}, 1, kFast},
    {32, "donaldicham", "donaldicham", "donaldicham", ImageId::DonalDiCham, 0, 120, 4.0f, {21, 17}, 1, kSlow},
    {33, "mickeychaynhanh", "mickeychaynhanh", "mickeychaynhanh", ImageId::MickeyChayNhanh, 0, 150, 2.0f, {23, 19}, 1, kFast},
    {34, "mickeyvakimcuong", "kimcuong", "mickeyvakimcuong", ImageId::MickeyVaKimCuong, 0, 800, 3.0f, {23, 19}, 1, kFast},
    {35, "mickeydicham", "mickeydicham", "mickeydicham", ImageId::MickeyDiCham, 0, 150, 2.0f, {20, 27}, 1, kSlow},
}};
// clang-format on

// The kind numbered `number` (1..35).
const ObjectKind& KindByNumber(int number);

// Number of images of the kind: 1, or the length of its series.
int KindImageCount(const ObjectKind& kind);
// Resource path of image `position` (0-based) of the kind.
std::string KindImagePath(const ObjectKind& kind, int position);
