// The controller's part of the mine field: loading the object kinds, drawing
// candidates, filling and sorting a level's objects and its goal, building the
// miner, the two per-step passes over the objects (the hook's hit test and
// the keg blast) that the play page calls, and the pictures of each location.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/ResourceCatalogue.h"
#include "gameplay/KindTable.h"
#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "shell/RendererSlots.h"
#include "shell/Zandrel.h"

namespace {

// Objects per level, RandomInt's bounds (the upper one excluded).
constexpr int kFewestObjects = 10;
constexpr int kMostObjectsBound = 31;
// The fill settles for what it has after this many rejections in a row.
constexpr int kMostRejections = 100;
// From this level on every kind can be drawn.
constexpr int kLevelAllKinds = 17;
// Goal share: value × (base percentage + this × level) / 100.
constexpr int kGoalPercentPerLevel = 3;
// A kind without its first image gets twice its hit point as its size, at
// least this much each way, so that it stays catchable.
constexpr int kFallbackSmallestSide = 20;

// The locations 1..5: grassland, desert, ice field, mountain forest, sea.
struct Location {
    Zandrel::Button Zandrel::*upper;  // surface picture
    Zandrel::Button Zandrel::*lower;  // underground picture
};
constexpr std::array<Location, 5> kLocations{{
    {&Zandrel::hamdthaonguyen, &Zandrel::haldthaonguyen},
    {&Zandrel::hamdsamac, &Zandrel::haldsamac},
    {&Zandrel::hamddongbang, &Zandrel::halddongbang},
    {&Zandrel::hamdrungnui, &Zandrel::haldrungnui},
    {&Zandrel::hamdbienca, &Zandrel::haldbienca},
}};

int BottomEdge(const VatThe& vatthe) {
    return vatthe.toadoy + vatthe.chieudai;
}

Rect FallbackKindRect(const ObjectKind& kind) {
    const int width = std::max(2 * RoundHalfEven(kind.diembigap.x), kFallbackSmallestSide);
    const int height = std::max(2 * RoundHalfEven(kind.diembigap.y), kFallbackSmallestSide);
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

TextureList LoadSeries(ImageId id) {
    TextureList images;
    for (const std::string& path : ResourceCatalogue::MemberPaths(id)) {
        images.push_back(LoadTexture(path));
    }
    return images;
}

}  // namespace

void Zandrel::NapVatThe() {
    for (const ObjectKind& kind : kKindTable) {
        const std::size_t slot = static_cast<std::size_t>(kind.number - 1);
        auto images = std::make_shared<TextureList>();
        const int count = KindImageCount(kind);
        images->reserve(static_cast<std::size_t>(count));
        for (int position = 0; position < count; ++position) {
            images->push_back(LoadTexture(KindImagePath(kind, position)));
        }
        const std::shared_ptr<Texture>& first = images->front();
        if (first != nullptr) {
            boloaivatthe[slot] = {0, 0, static_cast<float>(first->designWidth()),
                                  static_cast<float>(first->designHeight())};
        } else {
            // The platform has named the missing picture already.
            boloaivatthe[slot] = FallbackKindRect(kind);
        }
        vtloaivatthe[slot] = std::move(images);
    }
}

void Zandrel::NgauNhienVatThe() {
    const int unlocked = std::min(manchoi, kLevelAllKinds);
    const int number = std::clamp(RandomInt(1, 2 * unlocked + 2), 1, kKindCount);
    const ObjectKind& kind = KindByNumber(number);
    const std::size_t slot = static_cast<std::size_t>(number - 1);
    Rect& bo = boloaivatthe[slot];
    // The top-left corner's ranges keep the whole object inside the field.
    const float highestX = static_cast<float>(VatThe::kFieldWidth) - bo.width;
    const float lowestY = static_cast<float>(VatThe::kFieldTop);
    const float highestY = static_cast<float>(VatThe::kFieldBottom) - bo.height;
    bo.x = static_cast<float>(RoundHalfEven(RandomFloat(0, highestX)));
    bo.y = static_cast<float>(RoundHalfEven(RandomFloat(lowestY, highestY)));
    vtngaunhien = std::make_shared<VatThe>(*this, vtloaivatthe[slot], kind.kieudongtinh, kind.vungtocdo,
                                           kind.tenvatthe, kind.theloai, bo, kAnHienShown, kind.giatri,
                                           kind.donang, kind.diembigap, tile.x, tile.y);
}

void Zandrel::NapManChoi() {
    // Fill: candidates are kept when they overlap no object placed so far.
    soluongvatthe = std::max(0, RandomInt(kFewestObjects, kMostObjectsBound));
    mangvatthe.assign(static_cast<std::size_t>(soluongvatthe), nullptr);
    int placed = 0;
    int rejections = 0;
    while (placed < soluongvatthe) {
        NgauNhienVatThe();
        const Rect candidate = vtngaunhien->LanhThoVatThe();
        bool overlaps = false;
        for (int j = 0; j < placed && !overlaps; ++j) {
            overlaps =
                dungham.KiemTraGiaoHCN(candidate, mangvatthe[static_cast<std::size_t>(j)]->LanhThoVatThe());
        }
        if (overlaps) {
            ++rejections;
            if (rejections == kMostRejections) {
                soluongvatthe = placed;
                mangvatthe.resize(static_cast<std::size_t>(placed));
            }
        } else {
            mangvatthe[static_cast<std::size_t>(placed)] = vtngaunhien;
            ++placed;
            rejections = 0;
        }
    }

    // Sort by bottom edge with this exchange procedure: its order among equal
    // bottom edges decides which object is drawn on top and which one the
    // hook takes.
    for (int j = 0; j + 1 < soluongvatthe; ++j) {
        for (int i = j + 1; i < soluongvatthe; ++i) {
            auto& upper = mangvatthe[static_cast<std::size_t>(j)];
            auto& lower = mangvatthe[static_cast<std::size_t>(i)];
            if (BottomEdge(*lower) < BottomEdge(*upper)) {
                std::swap(upper, lower);
            }
        }
    }

    // Goal: each object's share in 32-bit integers, truncated; the product
    // is taken in 64 bits and wrapped back, so that it stays defined at any level.
    const int percent = phantrammuctieu + kGoalPercentPerLevel * manchoi;
    for (const auto& vatthe : mangvatthe) {
        muctieu += TruncDiv(WrapToInt32(std::int64_t{vatthe->giatri} * percent), 100);
    }
}

void Zandrel::BuildMiner() {
    const auto renderer = [this](int slot) {
        return static_cast<std::size_t>(slot) < bokytu.size() ? &bokytu[static_cast<std::size_t>(slot)]
                                                              : nullptr;
    };
    MChuoiKyTuAnh* valueLabels = renderer(kValueLabelSlot);
    MChuoiKyTuAnh* rewardNames = renderer(kRewardNameSlot);
    nvonglao = std::make_unique<NhanVat>(*this, valueLabels, rewardNames, LoadSeries(ImageId::NhanVatChinh),
                                         LoadSeries(ImageId::DauMoc), LoadSeries(ImageId::NoBoom), diemsoluu,
                                         /*nhoamayman=*/0, /*nphao=*/sophaoluu, /*ndongho=*/0, /*ndaykeo=*/0,
                                         /*nnuocvang=*/0, /*nkimcuong=*/0, /*nsach=*/0, ngonngu, amphongday,
                                         amkeoday, amantien, ambosuutap, tile.x, tile.y);
}

bool Zandrel::HookHitTest() {
    if (nvonglao == nullptr || nvonglao->DangDoTim() != 1) {
        return false;
    }
    for (const auto& vatthe : mangvatthe) {
        if (vatthe->anhien == kAnHienShown && BottomEdge(*vatthe) > VatThe::kSurfaceLine &&
            dungham.KiemTraGiaoHCN(vatthe->LanhThoVatThe(), nvonglao->vungmoc)) {
            PlaySound(amgaptrung, kichthuocam);
            nvonglao->DauMocCap("trung");
            nvonglao->KeoVatThe(vatthe, manchoi);
            return true;
        }
    }
    return false;
}

void Zandrel::ApplyKegBlast() {
    if (nvonglao == nullptr || nvonglao->thuocnophat != 1) {
        return;
    }
    const int radius = nvonglao->bankinhno;
    const Rect square{static_cast<float>(nvonglao->tamthuocnox - radius),
                      static_cast<float>(nvonglao->tamthuocnoy - radius), static_cast<float>(2 * radius),
                      static_cast<float>(2 * radius)};
    for (const auto& vatthe : mangvatthe) {
        if (dungham.KiemTraGiaoHCN(vatthe->LanhThoVatThe(), square)) {
            vatthe->anhien = kAnHienHidden;
        }
    }
    PlaySound(ambomno, kichthuocam);
    nvonglao->thuocnophat = 0;
}

Zandrel::LocationPictures Zandrel::CurrentLocation() const {
    if (diadiem < 1 || diadiem > static_cast<int>(kLocations.size())) {
        return {nullptr, nullptr};
    }
    const Location& location = kLocations[static_cast<std::size_t>(diadiem - 1)];
    return {(this->*location.upper).get(), (this->*location.lower).get()};
}
