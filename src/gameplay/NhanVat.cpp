/*
 * Runs the miner: he walks, swings the hook, casts the rope, reels objects in and turns them into
 * score, time or shop items. HoatDongThaDayKeo advances one step at a time, and dangthadaykeo (0
 * swinging, 1 rope out) with chieukeo ("xuong" down, "len" up) decides what that step does.
 * KeoVatThe hooks an object and sets the reel speed, and ArriveWithObject settles its value when
 * the rope is back in. Positions are kept in design units with y growing downwards and are scaled
 * only for input and drawing. Drawing blends between the values saved by KeepPreviousStep and the
 * current ones.
 */
#include "gameplay/NhanVat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "shell/ShopItems.h"
#include "widgets/MChuoiKyTuAnh.h"
#include "widgets/TextColours.h"
#include "widgets/TextRequest.h"

namespace {

// Miner image roles.
constexpr int kStandingImage = 0;
// Reeling shows images 1 to 9 in turn; image 10 is kept for the throw.
constexpr int kLastReelImage = 9;
constexpr int kThrowingImage = 10;

// Drawing sizes of the miner and the hook, design units.
constexpr int kMinerWidth = 99;
constexpr int kMinerHeight = 83;
constexpr int kHookWidth = 33;
constexpr int kHookHeight = 27;
// The pivot is the top middle of the 33-unit-wide hook image, so the hook turns about the point
// where the rope meets it.
constexpr int kHookPivotX = 17;
constexpr Point kHookPivot{kHookPivotX, 0};
// The hook image hangs from the point this far behind the tip.
constexpr float kRetractedLength = 13;
// Rope origin from the miner image's top-left corner.
constexpr int kRopeOriginX = 32;
constexpr int kRopeOriginY = 61;
// Half size of the hook box.
constexpr int kHookBoxHalf = 5;
// Start position of the miner image.
constexpr int kStartMinerX = 270;
// The walk band and the cast region, measured from the miner image's top.
constexpr int kWalkBandTop = 83;
constexpr int kWalkBandBottom = 166;
constexpr int kSurfaceBelowMiner = 83;
// Swing range: the angle turns at these values.
constexpr int kSwingStep = 2;
// The test comes before the step, so an even angle climbs from 446 to 448 before it turns, and
// falls from 274 to 272 on the other side.
constexpr int kSwingLeftTurn = 446;
constexpr int kSwingRightTurn = 274;
// Rope angle from the swing angle: (630 - angle) degrees.
constexpr int kRopeAngleBase = 630;
constexpr float kPi = 3.1415927f;
// The reel-in speed of objects too heavy to pull.
constexpr float kHeaviestReelSpeed = 0.1f;
// Reel speed is 7 minus the weight: weight 5 gives 2, weight 6.3 gives 0.7, and weight 7 or more
// falls back to kHeaviestReelSpeed.
constexpr float kWeightLimit = 7;
// Reeling animation: frames of 7 steps for slow loads, 3 for medium, 1 at full speed.
constexpr int kSlowFrameSteps = 7;
constexpr int kMediumFrameSteps = 3;
constexpr int kFastFrameSteps = 1;
// Parking on the surface: the object's centre lands 50 units left of the
// miner image plus 0..200, its bottom on the surface line.
constexpr int kParkingSpread = 201;
constexpr int kParkingLeft = 50;
// Explosion sizes and the explosion's advance.
constexpr int kStickBlastSize = 200;
constexpr int kKegPictureSize = 300;
constexpr int kExplosionPictureSize = 100;
constexpr int kExplosionFrameSteps = 2;
constexpr int kExplosionPasses = 1;
// The value label starts here and leaves the screen to the right.
constexpr int kLabelStartX = 370;

// The label accelerates: the step while x is at most `upTo`; past the last
// row it has left the screen and is dropped.
struct LabelSpeed {
    int upTo;
    int step;
};
// Rows must stay in rising order because the first match wins. From 370 the label takes 20 steps
// to 390, 10 to 420, 14 to 490 and 22 to 644; the next call drops it.
constexpr std::array<LabelSpeed, 4> kLabelSpeeds{{{389, 1}, {419, 3}, {489, 5}, {639, 7}}};

// Rope colours: black, red while a strong rope is held.
constexpr Color kRopeColour{0, 0, 0, 1};
constexpr Color kStrongRopeColour{1, 0, 0, 1};

// A luck bag or secret box takes one of these weights when caught.
constexpr std::array<float, 5> kDrawnWeights{1.0f, 3.0f, 5.0f, 6.0f, 6.3f};

// Item bonuses on catch: with the item held, an object of the category gains
// value × (level + extra) / 100.
struct CatchBonus {
    // A pointer to the NhanVat member that counts the item; any nonzero count switches the bonus
    // on, and a higher count does not enlarge it.
    int NhanVat::*item;
    std::string_view category;
    int extra;
};
// The categories differ from row to row, so at most one row applies to an object. The test is on
// the category, not the name: a creature carrying a diamond has category "kimcuong" and gets the
// last row's bonus.
constexpr std::array<CatchBonus, 4> kCatchBonuses{{
    {&NhanVat::dsachsuutap, "da", 100},
    {&NhanVat::dsachsuutap, "xuong", 100},
    {&NhanVat::dnuocruavang, "vang", 70},
    {&NhanVat::dnuocruakimcuong, "kimcuong", 50},
}};

// The gem counter each gem category raises.
struct GemCounter {
    std::string_view category;
    int NhanVat::*counter;
};
constexpr std::array<GemCounter, 4> kGemCounters{{
    {"daquyb", &NhanVat::daquyb},
    {"daquyg", &NhanVat::daquyg},
    {"daquyr", &NhanVat::daquyr},
    {"daquyy", &NhanVat::daquyy},
}};

// Luck-bag draws 1..7 give the shop item of that draw (ShopItems.h).
constexpr int kClockRewardTime = 15;
constexpr int kMostTime = 99;
// Luck-bag draws 1..7 are rewards, 8 and 9 money.
constexpr int kLuckOutcomes = 10;
// A secret box is a loss when its second draw is this.
constexpr int kSecretBoxLoss = 3;
// The gem that completes a set is worth its value × (level + this).
constexpr int kGemSetExtra = 11;

// A list shorter than expected gives a null image for the absent positions instead of reading past
// its end.
std::shared_ptr<Texture> ListImage(const TextureList& images, std::size_t position) {
    return position < images.size() ? images[position] : nullptr;
}

// n × value / 10, rounded (ties to even) from a single-precision product.
int TenthsOf(int level, int value) {
    // Level 3 and value 50 give 15; level 1 and value 45 give 4.5, which rounds to the even 4.
    return RoundHalfEven(static_cast<float>(level) * static_cast<float>(value) / 10.0f);
}

}  // namespace

NhanVat::NhanVat(Zandrel& trochoichinh, MChuoiKyTuAnh* napbochu1, MChuoiKyTuAnh* napbochu2,
                 const TextureList& anh, const TextureList& daumoc, const TextureList& anhno, double diem,
                 int nhoamayman, int nphao, int ndongho, int ndaykeo, int nnuocvang, int nkimcuong, int nsach,
                 std::string_view ngonngu, std::shared_ptr<SoundClip> amphong,
                 std::shared_ptr<SoundClip> amkeo, std::shared_ptr<SoundClip> aman,
                 std::shared_ptr<SoundClip> amsuutap, float tilerong, float tiledai)
    : trochoi(&trochoichinh), tiledanrong(tilerong), tiledandai(tiledai) {
    huphaono = std::make_shared<PhaoNo>(trochoichinh, anhno, /*ah=*/kAnHienHidden, /*tdx=*/0, /*tdy=*/0,
                                        kExplosionPictureSize, kExplosionPictureSize, tilerong, tiledai);
    // Both pointers now name one PhaoNo object, so a dynamite stick and a keg share the same
    // explosion state, and a call through either pointer acts on both.
    huthuocno = huphaono;
    kytuhienthi1 = napbochu1;
    kytuhienthi2 = napbochu2;
    for (std::size_t i = 0; i < anhnhanvat.size(); ++i) {
        anhnhanvat[i] = ListImage(anh, i);
    }
    anhhienthi = anhnhanvat[kStandingImage];
    daumoc1 = ListImage(daumoc, 0);
    daumoc2 = ListImage(daumoc, 1);
    htdaumoc = daumoc1;
    // The rope origin has to be set before ToaDoDichChuyen, which measures the tip, the hook box
    // and the hook image from it.
    toadoxgoc = toadoxnv + kRopeOriginX;
    toadoygoc = toadoynv + kRopeOriginY;
    ToaDoDichChuyen();
    dhoamayman = nhoamayman;
    diemso = diem;
    tocdokeo = tocdolonnhat;
    ngonnguht = ngonngu;
    // A saved count above the limit (a damaged record) is held to it.
    dphao = std::min(nphao, kMostSticks);
    ddonghothoigian = ndongho;
    ddaykeothan = ndaykeo;
    dnuocruavang = nnuocvang;
    dnuocruakimcuong = nkimcuong;
    dsachsuutap = nsach;
    amphongday = std::move(amphong);
    amkeoday = std::move(amkeo);
    amantien = std::move(aman);
    ambosuutap = std::move(amsuutap);
    // Must come last: the first drawing blends from these saved values, so they have to equal the
    // finished start state.
    KeepPreviousStep();
}

// --- Geometry and swing --------------------------------------------------------

void NhanVat::ToaDoDichChuyen() {
    // Call this after any change to the rope origin or length, or the tip, hook box and hook image
    // go stale. The sine is subtracted because y grows downwards: at 270 degrees the sine is -1
    // and the tip lies straight below the origin.
    const float length = dodaidaydatha;
    const float cosine = std::cos(gockeo);
    const float sine = std::sin(gockeo);
    toadoxxet = toadoxgoc + RoundHalfEven(length * cosine);
    toadoyxet = toadoygoc - RoundHalfEven(length * sine);
    vungmoc = {static_cast<float>(toadoxxet - kHookBoxHalf), static_cast<float>(toadoyxet - kHookBoxHalf),
               2 * kHookBoxHalf, 2 * kHookBoxHalf};
    // At the retracted length of 13 the offset is zero, so the hook image hangs at the origin
    // whatever gockeo holds. That matters because gockeo changes only on a cast, while the swing
    // shows solely through gocxoay when drawing.
    toadodaumocx = toadoxgoc + RoundHalfEven((length - kRetractedLength) * cosine) - kHookPivotX;
    toadodaumocy = toadoygoc - RoundHalfEven((length - kRetractedLength) * sine);
}

void NhanVat::DungTimKiem() {
    anhhienthi = anhnhanvat[kStandingImage];
    chayhoatcanh = 0;
    if (chieuquay == "trai") {
        if (gocxoay <= kSwingLeftTurn) {
            gocxoay += kSwingStep;
        } else {
            // The turning step changes only the direction; the angle stays put until the next
            // call.
            chieuquay = "phai";
        }
    } else if (chieuquay == "phai") {
        if (gocxoay >= kSwingRightTurn) {
            gocxoay -= kSwingStep;
        } else {
            chieuquay = "trai";
        }
    }
}

// --- Walking and casting -------------------------------------------------------

void NhanVat::ThietLapDiChuyen(float chinham) {
    if (dangthadaykeo != 0 || !PointerPressed()) {
        return;
    }
    const Point pointer = PointerPosition();
    // Pointer y counts from the bottom of the screen, while the walk band is measured from the
    // top.
    const float topDownY = static_cast<float>(ScreenHeight()) - pointer.y;
    if (kWalkBandTop * tiledandai < topDownY && topDownY < kWalkBandBottom * tiledandai) {
        PlaySound(amkeoday, chinham);
        // The target keeps the whole miner image, winch and all, on the field.
        toadoxdich = std::clamp(RoundHalfEven(pointer.x / tiledanrong), kRopeOriginX,
                                kDesignWidth - kMinerWidth + kRopeOriginX);
        ttdichuyen = true;
    }
}

void NhanVat::CatchInputThaDayKeo(float chinham) {
    if (dangthadaykeo != 0 || !PointerPressed()) {
        return;
    }
    const float topDownY = static_cast<float>(ScreenHeight()) - PointerPosition().y;
    if (topDownY > tiledandai * static_cast<float>(toadoynv + kSurfaceBelowMiner)) {
        // A cast ends any walk, so the rope origin stays fixed while the rope is out.
        ttdichuyen = false;
        PlaySound(amphongday, chinham);
        chayhoatcanh = 0;
        anhhienthi = anhnhanvat[kThrowingImage];
        // Swing angle 360 gives 270 degrees, straight down. The angle is frozen here for the whole
        // cast. chieukeo is not set, because the previous arrival or TrangThaiDau has left it at
        // "xuong".
        gockeo = static_cast<float>(kRopeAngleBase - gocxoay) * kPi / 180.0f;
        dangthadaykeo = 1;
    }
}

void NhanVat::DiChuyen() {
    if (!ttdichuyen) {
        return;
    }
    const int origin = toadoxnv + kRopeOriginX;
    if (origin < toadoxdich) {
        toadoxnv += tddichuyen;
        // The last step is cut short so the miner stops on the target instead of stepping over it
        // and back: with a step of 4, origin 304 and target 305, he lands on 305, not 308.
        if (toadoxnv + kRopeOriginX >= toadoxdich) {
            toadoxnv = toadoxdich - kRopeOriginX;
            ttdichuyen = false;
        }
    } else if (toadoxdich < origin) {
        toadoxnv -= tddichuyen;
        if (toadoxdich >= toadoxnv + kRopeOriginX) {
            toadoxnv = toadoxdich - kRopeOriginX;
            ttdichuyen = false;
        }
    } else {
        return;
    }
    // The origin follows the miner, and the hook positions are then worked out again from it.
    toadoxgoc = toadoxnv + kRopeOriginX;
    ToaDoDichChuyen();
}

// --- The rope ----------------------------------------------------------------------

void NhanVat::HoatDongThaDayKeo(int& thoigian, int somanchoi, float chinham) {
    // A cast goes down at full speed until dodaidaykeo is reached, spends one step turning, then
    // comes up at tocdokeo. KeoVatThe can turn it earlier by setting chieukeo to "len".
    if (dangthadaykeo == 1) {
        if (chieukeo == "xuong") {
            if (dodaidaydatha < dodaidaykeo) {
                dodaidaydatha += tocdolonnhat;
                ToaDoDichChuyen();
            } else {
                chieukeo = "len";
            }
        } else if (dodaidaydatha > kRetractedLength) {
            if (vattheduockeo != nullptr) {
                // The object is placed from the tip before the rope is shortened, so it trails the
                // hook by one step. giasomocx and giasomocy keep it at the offset fixed on
                // catching.
                vattheduockeo->DichChuyen(toadoxxet - giasomocx, toadoyxet - giasomocy);
            }
            HoatCanhKeo(tocdokeo, chinham);
            dodaidaydatha -= tocdokeo;
            ToaDoDichChuyen();
        } else {
            if (vattheduockeo != nullptr) {
                ArriveWithObject(thoigian, somanchoi, chinham);
            }
            chieukeo = "xuong";
            DauMocCap("truot");
            dangthadaykeo = 0;
            // The last reel step can leave the rope shorter than 13, so the length is set back
            // exactly before the swing resumes.
            dodaidaydatha = kRetractedLength;
            ToaDoDichChuyen();
        }
    } else {
        DungTimKiem();
    }
    // The label and the explosions advance in every state, so they carry on while the hook swings.
    MoveValueLabel();
    huphaono->ChayNoPhao(kExplosionFrameSteps, kExplosionPasses);
    huthuocno->ChayNoPhao(kExplosionFrameSteps, kExplosionPasses);
}

void NhanVat::ArriveWithObject(int& thoigian, int somanchoi, float chinham) {
    VatThe& vatthe = *vattheduockeo;
    // Must run before the score is added, since a completed gem set, a luck bag or a secret box
    // changes giatri here.
    ApplyArrivalRules(vatthe, thoigian, somanchoi, chinham);
    PlaySound(amantien, chinham);
    tocdokeo = tocdolonnhat;
    // A secret box can be worth a negative amount, but the score stops at zero: 100 with a loss of
    // 250 becomes 0.
    diemso = std::max(0.0, diemso + vatthe.giatri);
    vatthe.gocxoay = 0;
    const int spread = RandomInt(0, kParkingSpread);
    // With the miner at 270, a spread of 100 and a width of 60, the left edge is 270 + 100 - 30 -
    // 50 = 290, which puts the centre at 320.
    vatthe.DichChuyen(toadoxnv + spread - TruncDiv(vatthe.chieurong, 2) - kParkingLeft,
                      VatThe::kSurfaceLine - vatthe.chieudai);
    vatthe.KeepPreviousStep();
    vatthe.tinhtrang = 0;
    // Release comes last because vatthe is a reference into this pointer's object, which may be
    // destroyed if nothing else owns it.
    vattheduockeo.reset();
}

void NhanVat::HoatCanhKeo(float tocdo, float coam) {
    // The exact float comparison works because full speed is always assigned from tocdolonnhat
    // itself. At 3 steps a frame, image 1 appears at count 3 and image 9 at count 27, where the
    // count restarts and the reeling sound plays.
    const int frameSteps =
        tocdo <= 1 ? kSlowFrameSteps : (tocdo == tocdolonnhat ? kFastFrameSteps : kMediumFrameSteps);
    ++chayhoatcanh;
    for (int k = 1; k < kLastReelImage; ++k) {
        if (chayhoatcanh == k * frameSteps) {
            anhhienthi = anhnhanvat[static_cast<std::size_t>(k)];
            return;
        }
    }
    if (chayhoatcanh == kLastReelImage * frameSteps) {
        anhhienthi = anhnhanvat[kLastReelImage];
        PlaySound(amkeoday, coam);
        chayhoatcanh = 0;
    }
}

int NhanVat::DangDoTim() const {
    // Both tests are needed: a hook at rest also has chieukeo at "xuong". The result is 1 only
    // while the hook is on its way down.
    return chieukeo == "xuong" && dangthadaykeo == 1 ? 1 : 0;
}

void NhanVat::DauMocCap(std::string_view trungtruot) {
    // Any other word leaves the hook image as it is.
    if (trungtruot == "trung") {
        htdaumoc = daumoc2;
    } else if (trungtruot == "truot") {
        htdaumoc = daumoc1;
    }
}

// --- Catching ------------------------------------------------------------------------

void NhanVat::KeoVatThe(const std::shared_ptr<VatThe>& vatthekeo, int somanchoi) {
    if (vatthekeo == nullptr) {
        return;
    }
    vattheduockeo = vatthekeo;
    VatThe& vatthe = *vatthekeo;
    if (vatthe.theloai == "thuocno") {
        ExplodeKeg(vatthe);
    } else {
        vatthe.tinhtrang = 1;
        vatthe.tamxoay = vatthe.diembigap;
        vatthe.gocxoay = gocxoay;
        const int x = vatthe.toadox;
        const int y = vatthe.toadoy;
        // Moves the object so that its hit point lies on the tip: with the tip at 400, the object
        // at 300 and a hit point of 36, it goes to 400 - 336 + 300 = 364, and the kept offset is
        // 36.
        const int movedX = toadoxxet - RoundHalfEven(vatthe.diembigap.x + static_cast<float>(x)) + x;
        const int movedY = toadoyxet - RoundHalfEven(vatthe.diembigap.y + static_cast<float>(y)) + y;
        vatthe.DichChuyen(movedX, movedY);
        // Onto the hook at once, turned with it: a jump, not a slide.
        vatthe.KeepPreviousStep();
        giasomocx = toadoxxet - movedX;
        giasomocy = toadoyxet - movedY;
        // Must come before the speed is chosen, because a luck bag or secret box gets its weight
        // here.
        ApplyCatchRules(vatthe, somanchoi);
        if (ddaykeothan != 0) {
            tocdokeo = tocdolonnhat;
        } else {
            tocdokeo = vatthe.donang < kWeightLimit ? kWeightLimit - vatthe.donang : kHeaviestReelSpeed;
        }
    }
    // Also reached for a keg, so the hook turns back after every catch; a null object returned
    // earlier and left the cast running.
    chieukeo = "len";
}

void NhanVat::ExplodeKeg(VatThe& thuocno) {
    tamthuocnox = thuocno.toadox + TruncDiv(thuocno.chieurong, 2);
    tamthuocnoy = thuocno.toadoy + TruncDiv(thuocno.chieudai, 2);
    huthuocno->NapThongTinNo(kKegPictureSize, kKegPictureSize, tamthuocnox, tamthuocnoy);
    huthuocno->baonophao = 1;
    thuocnophat = 1;
    // The keg is only hidden and stays in vattheduockeo, so it comes up with the hook and goes
    // through the normal arrival. Its category remains "thuocno"; only the name changes.
    thuocno.anhien = kAnHienHidden;
    thuocno.tenvatthe = "rong";
    tocdokeo = tocdolonnhat;
}

void NhanVat::ApplyCatchRules(VatThe& vatthe, int somanchoi) {
    if (vatthe.theloai == "tuimayman" || vatthe.theloai == "hombimat") {
        // The upper bound is excluded, so size + 1 gives draws 1..5, one for each weight.
        const int draw = RandomInt(1, static_cast<int>(kDrawnWeights.size()) + 1);
        if (draw >= 1 && draw <= static_cast<int>(kDrawnWeights.size())) {
            vatthe.donang = kDrawnWeights[static_cast<std::size_t>(draw - 1)];
        }
    }
    for (const CatchBonus& bonus : kCatchBonuses) {
        if (this->*bonus.item != 0 && vatthe.theloai == bonus.category) {
            const int share =
                TruncDiv(WrapToInt32(std::int64_t{vatthe.giatri} * (somanchoi + bonus.extra)), 100);
            vatthe.giatri = WrapToInt32(std::int64_t{vatthe.giatri} + share);
        }
    }
}

// --- Arrival --------------------------------------------------------------------------

void NhanVat::ApplyArrivalRules(VatThe& vatthe, int& thoigian, int somanchoi, float chinham) {
    for (const GemCounter& gem : kGemCounters) {
        if (vatthe.theloai == gem.category) {
            ++(this->*gem.counter);
        }
    }
    // One gem of each colour completes the set. Only the gem that completes it is raised, so 150
    // at level 2 becomes 150 × 13 = 1950, and all four counters start again from zero.
    if (daquyg > 0 && daquyy > 0 && daquyb > 0 && daquyr > 0) {
        PlaySound(ambosuutap, chinham);
        vatthe.giatri = WrapToInt32(std::int64_t{vatthe.giatri} * (std::int64_t{somanchoi} + kGemSetExtra));
        daquyg = daquyy = daquyb = daquyr = 0;
    }
    MakeValueLabel(vatthe.giatri, kTextGreen);
    // A new label starts at its place, not from where the last one had gone.
    toadochubaox = kLabelStartX;
    previous.toadochubaox = toadochubaox;
    // Records which renderer made the label, for PhucHoiChuoiKyTu. It must be set before the bag
    // is opened, because an item reward turns it to false.
    kieuchudiem = true;
    if (vatthe.theloai == "tuimayman") {
        OpenLuckBag(vatthe, thoigian, somanchoi);
    } else if (vatthe.theloai == "hombimat") {
        OpenSecretBox(vatthe, somanchoi);
    }
}

void NhanVat::OpenLuckBag(VatThe& vatthe, int& thoigian, int somanchoi) {
    const int outcome = RandomInt(1, kLuckOutcomes);
    if (const ShopItem* reward = LuckBagItem(outcome)) {
        if (reward->gift == LuckBagGift::FifteenSeconds) {
            // Extra time stops at the limit: 90 seconds become 99, not 105.
            thoigian = std::min(thoigian + kClockRewardTime, kMostTime);
        } else if (MayHoldOneMore(*reward, this->*reward->count)) {
            ++(this->*reward->count);
        }
        if (kytuhienthi2 != nullptr) {
            const std::string_view name =
                ngonnguht == "english" ? reward->englishReward : reward->vietnameseReward;
            // The reward's name replaces the value label just made. giatri is left alone, so an
            // item reward adds no drawn money to the score.
            anhbaogiatri = ComposeText(*kytuhienthi2, name, kFittedText, kTextGold);
        }
        kieuchudiem = false;
        return;
    }
    // The upper bound is excluded: level 3 draws 10..299. With dhoamayman held, a draw of 50 there
    // gains 15 and pays 65.
    vatthe.giatri = RandomInt(10, WrapToInt32(std::int64_t{100} * somanchoi));
    if (dhoamayman != 0) {
        vatthe.giatri = WrapToInt32(std::int64_t{vatthe.giatri} + TenthsOf(somanchoi, vatthe.giatri));
    }
    MakeValueLabel(vatthe.giatri, kTextGreen);
}

void NhanVat::OpenSecretBox(VatThe& vatthe, int somanchoi) {
    vatthe.giatri = RandomInt(100, WrapToInt32(std::int64_t{300} * somanchoi));
    const bool loss = RandomInt(1, 4) == kSecretBoxLoss;
    if (loss) {
        vatthe.giatri = -vatthe.giatri;
    }
    if (dhoamayman != 0) {
        const std::int64_t tenths = TenthsOf(somanchoi, vatthe.giatri);
        // The absolute amount is added, so the bonus also softens a loss: -200 at level 2 becomes
        // -160. The label colour still follows the draw, not the final sign.
        vatthe.giatri = WrapToInt32(vatthe.giatri + std::abs(tenths));
    }
    MakeValueLabel(vatthe.giatri, loss ? kTextRed : kTextGreen);
}

void NhanVat::MakeValueLabel(int giatri, const Color& mau) {
    if (kytuhienthi1 == nullptr) {
        return;
    }
    // Replaces any label already showing; without a renderer the old one stays.
    anhbaogiatri = ComposeText(*kytuhienthi1, std::to_string(giatri) + "$", kFittedText, mau);
}

void NhanVat::MoveValueLabel() {
    if (anhbaogiatri == nullptr) {
        return;
    }
    for (const LabelSpeed& speed : kLabelSpeeds) {
        if (toadochubaox <= speed.upTo) {
            toadochubaox += speed.step;
            return;
        }
    }
    anhbaogiatri.reset();
    toadochubaox = kLabelStartX;
}

void NhanVat::PhucHoiChuoiKyTu() {
    // Each renderer repeats its own last text, so the one that composed the current label has to
    // be chosen.
    MChuoiKyTuAnh* renderer = kieuchudiem ? kytuhienthi1 : kytuhienthi2;
    if (renderer == nullptr) {
        return;
    }
    // A renderer that has never composed anything has nothing to repeat;
    // the label then keeps the image it has.
    if (std::shared_ptr<Texture> rebuilt = renderer->KhoiPhuc()) {
        anhbaogiatri = std::move(rebuilt);
    }
}

// --- Dynamite and reset ------------------------------------------------------------

void NhanVat::SuDungPhaoNo() {
    // The count is not tested here, so the caller must make sure a stick is left.
    --dphao;
    huphaono->NapThongTinNo(kStickBlastSize, kStickBlastSize, toadoxxet, toadoyxet);
    huphaono->baonophao = 1;
    if (vattheduockeo != nullptr) {
        vattheduockeo->anhien = kAnHienHidden;
        // The object is let go without passing through ArriveWithObject, so it brings no score.
        // The empty rope then comes in at full speed.
        vattheduockeo.reset();
    }
    tocdokeo = tocdolonnhat;
}

// Puts the miner back to his starting state; the score and the swing angle are kept.
void NhanVat::TrangThaiDau() {
    dangthadaykeo = 0;
    chieukeo = "xuong";
    DauMocCap("truot");
    dodaidaydatha = kRetractedLength;
    ToaDoDichChuyen();
    tocdokeo = tocdolonnhat;
    huphaono->LamMoiPhaoNo();
    huthuocno->LamMoiPhaoNo();
    thuocnophat = 0;
    vattheduockeo.reset();
    toadochubaox = kLabelStartX;
    anhbaogiatri.reset();
    ttdichuyen = false;
    toadoxnv = kStartMinerX;
    toadoxgoc = toadoxnv + kRopeOriginX;
    // Needed again because the first call still used the old miner position.
    ToaDoDichChuyen();
    daquyg = daquyy = daquyb = daquyr = 0;
    for (const ShopItem& item : kShopItems) {
        // Only items marked in the shop table as lasting one level are used up here; the other
        // counts carry over.
        if (item.lastsOneLevel) {
            this->*item.count = 0;
        }
    }
    // The miner is back at his start at once.
    KeepPreviousStep();
}

void NhanVat::KeepPreviousStep() {
    // The values are matched by position, so their order must follow the fields of previous. Call
    // this after any jump in position, or the next drawing slides from the old place.
    previous = {gocxoay, dodaidaydatha, toadoxnv, toadochubaox};
}

// --- Drawing -----------------------------------------------------------------------------

float NhanVat::DrawnMinerX(float fraction) const {
    return Blend(static_cast<float>(previous.toadoxnv), static_cast<float>(toadoxnv), fraction);
}

NhanVat::DrawnRope NhanVat::RopeAt(float fraction) const {
    // A finished step uses the stored positions, so the drawn hook agrees exactly with the one
    // used for catching.
    if (fraction >= 1) {
        return {dodaidaydatha,
                {static_cast<float>(toadoxgoc), static_cast<float>(toadoygoc)},
                {static_cast<float>(toadoxxet), static_cast<float>(toadoyxet)},
                {static_cast<float>(toadodaumocx), static_cast<float>(toadodaumocy)}};
    }
    // As ToaDoDichChuyen places them, without rounding to whole units.
    const float length = Blend(previous.dodaidaydatha, dodaidaydatha, fraction);
    // Only the miner's x and the rope length are blended; the rope angle stays fixed during a
    // cast.
    const Point origin{DrawnMinerX(fraction) + kRopeOriginX, static_cast<float>(toadoygoc)};
    const float cosine = std::cos(gockeo);
    const float sine = std::sin(gockeo);
    const float behind = length - kRetractedLength;
    return {length,
            origin,
            {origin.x + length * cosine, origin.y - length * sine},
            {origin.x + behind * cosine - kHookPivotX, origin.y - behind * sine}};
}

void NhanVat::HienThi() {
    // One fraction serves the whole drawing, so miner, rope, hook and label show the same moment.
    // Later items cover earlier ones: the rope and hook lie over the held object, and the
    // explosions and label over both.
    const float fraction = StepBlend();
    DrawTexture(dungham.BoHinhAnh(DrawnMinerX(fraction), static_cast<float>(toadoynv), kMinerWidth,
                                  kMinerHeight, tiledanrong, tiledandai),
                anhhienthi);
    if (vattheduockeo != nullptr) {
        vattheduockeo->HienThi();
    }
    const DrawnRope rope = RopeAt(fraction);
    // A retracted rope is not drawn; only the hook shows.
    if (rope.length > kRetractedLength) {
        const Color& mau = ddaykeothan != 0 ? kStrongRopeColour : kRopeColour;
        dungham.VeDuongThang(tiledandai * 3, mau, {tiledanrong * rope.origin.x, tiledandai * rope.origin.y},
                             {tiledanrong * rope.tip.x, tiledandai * rope.tip.y});
    }
    const Rect hook =
        dungham.BoHinhAnh(rope.hook.x, rope.hook.y, kHookWidth, kHookHeight, tiledanrong, tiledandai);
    const float angle = Blend(static_cast<float>(previous.gocxoay), static_cast<float>(gocxoay), fraction);
    dungham.XoayHinhAnh(htdaumoc, angle, hook, kHookPivot, tiledanrong, tiledandai);
    huthuocno->HienThi();
    huphaono->HienThi();
    if (anhbaogiatri != nullptr) {
        const float labelX =
            Blend(static_cast<float>(previous.toadochubaox), static_cast<float>(toadochubaox), fraction);
        DrawTexture(
            dungham.BoHinhAnh(labelX, static_cast<float>(toadochubaoy),
                              static_cast<float>(anhbaogiatri->designWidth()),
                              static_cast<float>(anhbaogiatri->designHeight()), tiledanrong, tiledandai),
            anhbaogiatri);
    }
}
