// The loaders run when the intro ends and again later: the sounds, the page
// pictures and buttons with the miner, the buttons that follow the language,
// and the in-play option buttons. Every rectangle is a design rectangle that
// becomes pixels through `tile` when its button is built; every path comes
// from the resource catalogue.
#include <array>
#include <string>
#include <string_view>

#include "catalogue/ResourceCatalogue.h"
#include "platform/Platform.h"
#include "platform/Rounding.h"
#include "shell/Zandrel.h"

namespace {

using RC = ResourceCatalogue;
using TextureRef = Zandrel::TextureRef;
using SoundRef = Zandrel::SoundRef;

// A button's rectangle in design units.
struct DesignBox {
    int x;
    int y;
    int width;
    int height;
};

// A catalogue picture: a single picture (member 0) or member n of a series.
struct ImageRef {
    ImageId id;
    int member = 0;
};

// Member 0 is looked up by id alone and any other number as a member of its series, so
// {ChuyenTrang, 2} asks for member 2 while {NenHoiThoai} takes the default 0. Series members
// therefore have to count from 1.
TextureRef LoadImage(ImageRef image) {
    return LoadTexture(image.member == 0 ? RC::Path(image.id) : RC::MemberPath(image.id, image.member));
}

// Scaling happens here, with the tile of the moment. Each call makes a new button standing at its
// table box, so a loader that runs again discards any place given since by DichChuyen, and whoever
// moved the button has to place it again.
Zandrel::Button MakeButton(std::string_view name, const DesignBox& box, const TextureRef& idle,
                           const TextureRef& selected, const SoundRef& select, const SoundRef& report,
                           Point tile) {
    const CacHam helpers;
    return std::make_unique<HinhAnh>(std::string(name),
                                     helpers.BoHinhAnh(box.x, box.y, box.width, box.height, tile.x, tile.y),
                                     idle, selected, select, report);
}

// --- Sounds ---------------------------------------------------------------------

struct SoundRow {
    // The row names a field of the controller, not its content. That lets the table be constexpr
    // while the field is read or filled at run time; the other tables here do the same.
    SoundRef Zandrel::*field;
    SoundId sound;
};
// The count is written out and must follow the rows. Raised without a new row, it would leave a
// null member pointer at the end, which NapAmThanh would dereference.
constexpr std::array<SoundRow, 10> kSounds = {{
    {&Zandrel::amchon, SoundId::AmChon},
    {&Zandrel::amantien, SoundId::AmAnTien},
    {&Zandrel::amcanhbao, SoundId::AmCanhBao},
    {&Zandrel::amgaptrung, SoundId::AmGapTrung},
    {&Zandrel::amphongday, SoundId::AmPhongDay},
    {&Zandrel::amkeoday, SoundId::AmKeoDay},
    {&Zandrel::amphaono, SoundId::AmPhaoNo},
    {&Zandrel::ambomno, SoundId::AmBomNo},
    {&Zandrel::ammuctieu, SoundId::AmMucTieu},
    {&Zandrel::ambosuutap, SoundId::AmBoSuuTap},
}};

// --- Page pictures and buttons ------------------------------------------------------

// One picture or button of the image loader. Without a selected image the
// idle one serves for both; a null sound member means no sound.
struct PictureRow {
    Zandrel::Button Zandrel::*field;
    std::string_view name;
    DesignBox box;
    ImageRef idle;
    ImageRef selected;
    // Needed because an ImageRef has no empty value: Picture fills `selected` with the idle image,
    // and only this flag tells the loader not to load it a second time.
    bool hasSelected;
    SoundRef Zandrel::*select;
    SoundRef Zandrel::*report;
};

constexpr PictureRow Picture(Zandrel::Button Zandrel::*field, std::string_view name, DesignBox box,
                             ImageRef image, SoundRef Zandrel::*select = nullptr) {
    return {field, name, box, image, image, false, select, nullptr};
}
// Takes bare ids, so both images are single pictures, never series members. The select sound is
// always amchon; a report sound is optional, and the play field's dynamite button is the one row
// that passes it.
constexpr PictureRow Item(Zandrel::Button Zandrel::*field, std::string_view name, DesignBox box, ImageId idle,
                          ImageId selected, SoundRef Zandrel::*report = nullptr) {
    return {field, name, box, {idle}, {selected}, true, &Zandrel::amchon, report};
}

using enum ImageId;
using Z = Zandrel;
constexpr DesignBox kFullScreen{0, 0, kDesignWidth, kDesignHeight};
// Only the size here lasts into play: PlaceLocation sets the position of both pictures. At the
// full scroll of 220 the surface spans y -220 to 180 and the underground 350 - 220 = 130 to 480,
// so they overlap by 50 and the lower one ends at the bottom of the screen.
constexpr DesignBox kSurface{0, -120, 640, 400};
constexpr DesignBox kUnderground{0, 0, 640, 350};

// Built in this order; the miner comes after the first table.
constexpr PictureRow kPicturesBeforeMiner[] = {
    Picture(&Z::hanendau, "anhnendau", kFullScreen, {AnhNenDau}),
    Picture(&Z::hanencaidat, "anhnencaidat", kFullScreen, {NenCaiDat}),
    Picture(&Z::hatrogiupchoie, "anhtrogiupchoi", kFullScreen, {TroGiupChoiE}),
    Picture(&Z::hatrogiupchoiv, "anhtrogiupchoi", kFullScreen, {TroGiupChoiV}),
    Picture(&Z::haquaybanhang, "anhnenmuaban", kFullScreen, {QuayBanHang}),
    Picture(&Z::hamdbienca, "anhmdbienca", kSurface, {MDBienCa}),
    Picture(&Z::hamddongbang, "anhmddongbang", kSurface, {MDDongBang}),
    Picture(&Z::hamdrungnui, "anhmdrungnui", kSurface, {MDRungNui}),
    Picture(&Z::hamdsamac, "anhmdsamac", kSurface, {MDSaMac}),
    Picture(&Z::hamdthaonguyen, "anhmdthaonguyen", kSurface, {MDThaoNguyen}),
    Picture(&Z::haldbienca, "anhldbienca", kUnderground, {LDBienCa}),
    Picture(&Z::halddongbang, "anhlddongbang", kUnderground, {LDDongBang}),
    Picture(&Z::haldrungnui, "anhldrungnui", kUnderground, {LDRungNui}),
    Picture(&Z::haldsamac, "anhldsamac", kUnderground, {LDSaMac}),
    Picture(&Z::haldthaonguyen, "anhldthaonguyen", kUnderground, {LDThaoNguyen}),
    Item(&Z::hahoamayman, "hoamayman", {35, 278, 65, 72}, HoaMayMan1, HoaMayMan2),
    Item(&Z::haphao, "phao", {110, 280, 25, 70}, Phao1, Phao2),
    Item(&Z::haphaosanchoi, "phaosanchoi", {260, 130, 18, 50}, Phao1, Phao2, &Z::amphaono),
    Item(&Z::hadonghothoigian, "donghothoigian", {145, 286, 59, 64}, DongHoThoiGian1, DongHoThoiGian2),
    Item(&Z::hadaykeothan, "daykeothan", {214, 317, 82, 33}, DayKeoThan1, DayKeoThan2),
    Item(&Z::hanuocruavang, "nuocruavang", {306, 281, 48, 69}, NuocRuaVang1, NuocRuaVang2),
    Item(&Z::hanuocruakimcuong, "nuocruakimcuong", {364, 278, 56, 72}, NuocRuaKimCuong1, NuocRuaKimCuong2),
    Item(&Z::hasachsuutap, "sachsuutap", {430, 283, 60, 67}, SachSuuTap1, SachSuuTap2),
    Picture(&Z::hanenhoithoai, "anhnenhoithoai", {88, 71, 320, 146}, {NenHoiThoai}),
    Picture(&Z::habangthongbao, "anhbangthongbao", {174, -190, 292, 321}, {BangThongBao}),
    Picture(&Z::habangthucdon, "anhbangthucdon", {160, 120, 320, 240}, {BangThucDon}),
};
// The marker hatroamthanh is in this table, at the place of slot 0 (x 214, y 133). It has to be
// built before the options are loaded, since that step ends by moving it.
constexpr PictureRow kPicturesAfterMiner[] = {
    Picture(&Z::haamthanh, "anhamthanh", {90, 75, 128, 128}, {AnhAmThanh}),
    Picture(&Z::hathanhamthanh, "anhthanhamthanh", {220, 100, 326, 63}, {ThanhAmThanh}),
    Picture(&Z::hatroamthanh, "anhtroamthanh", {214, 133, 38, 44}, {TroAmThanh}),
    Picture(&Z::hathanhdiem, "anhthanhdiem", {0, 0, 230, 82}, {ThanhDiem}),
    Picture(&Z::habangthongso, "anhbangthongso", {410, 0, 230, 93}, {BangThongSo}),
    Picture(&Z::hachuenglish, "anhchuenglish", {267, 200, 173, 42}, {CNgonNgu, 1}, &Z::amchon),
    Picture(&Z::hachutiengviet, "anhchutiengviet", {267, 270, 173, 42}, {CNgonNgu, 2}, &Z::amchon),
    Picture(&Z::haquaylai, "anhquaylai", {10, 400, 70, 70}, {ChuyenTrang, 1}, &Z::amchon),
    Picture(&Z::hatieptuc, "anhtieptuc", {560, 400, 70, 70}, {ChuyenTrang, 2}, &Z::amchon),
    // The gem names end in a blank; they are never compared.
    Picture(&Z::hadaquyg, "daquyg ", {540, 75, 14, 15}, {NgocTheoBo, 1}),
    Picture(&Z::hadaquyy, "daquyy ", {565, 75, 14, 15}, {NgocTheoBo, 2}),
    Picture(&Z::hadaquyb, "daquyb ", {591, 75, 14, 15}, {NgocTheoBo, 3}),
    Picture(&Z::hadaquyr, "daquyr ", {616, 75, 14, 15}, {NgocTheoBo, 4}),
};

// The sound-level marker sits over slot n of the volume bar: x = 214 + 30 n.
constexpr int kMarkerFirstX = 214;
constexpr int kMarkerSlotWidth = 30;
constexpr int kMarkerY = 133;
constexpr float kVolumeSlots = 10;

// --- Language buttons ----------------------------------------------------------------

// A button whose one image is slot L of a language pair.
struct LanguagePictureRow {
    Zandrel::Button Zandrel::*field;
    std::string_view name;
    DesignBox box;
    // Slot 0 is English and slot 1 Vietnamese, as LanguageIndex counts them.
    std::array<TextureRef, 2> Zandrel::*images;
    bool selectSound;
};
// These rows point at textures the controller already holds; NapNgonNgu loads nothing, so the
// pairs must be filled before it runs. The three in-play menu buttons are 40 high at y 180, 220
// and 260, which stacks them without a gap or overlap.
constexpr LanguagePictureRow kLanguagePictures[] = {
    {&Z::hatengame, "anhtengame", {45, 34, 228, 67}, &Z::czandrel, false},
    {&Z::hadanhgia, "nutdanhgia", {370, 410, 250, 40}, &Z::cdanhgia, true},
    {&Z::hatencuahang, "anhchucuahang", {232, 31, 180, 38}, &Z::ccuahang, false},
    {&Z::hathoatvaluu, "anhthoatvaluu", {10, 400, 70, 70}, &Z::cthoatvaluu, true},
    {&Z::hachoimoi, "anhchoimoi", {220, 180, 200, 40}, &Z::cchoimoi, true},
    {&Z::haluuvathoat, "anhluuvathoat", {180, 220, 280, 40}, &Z::cluuvathoat, true},
    {&Z::hatieptucchoi, "anhtieptucchoi", {220, 260, 200, 40}, &Z::ctieptucchoi, true},
};

// The five title-menu buttons; button b takes cthucdon slots 10 L + 2 b
// (idle) and 10 L + 2 b + 1 (selected).
struct TitleMenuRow {
    Zandrel::Button Zandrel::*field;
    std::string_view name;
    DesignBox box;
};
// The position of a row is its b in the slot formula, so reordering or inserting rows gives the
// buttons each other's images unless cthucdon is rearranged too.
constexpr TitleMenuRow kTitleMenu[] = {
    {&Z::hachoi, "nutchoi", {162, 180, 90, 62}},      {&Z::hadiemcao, "nutdiemcao", {447, 125, 158, 43}},
    {&Z::hacaidat, "nutcaidat", {472, 183, 121, 48}}, {&Z::hatrogiup, "nuttrogiup", {462, 243, 115, 39}},
    {&Z::hathoat, "nutthoat", {473, 297, 83, 50}},
};

// The tick beside the chosen language: English at y 196, Vietnamese at 266.
constexpr std::string_view kTickName = "anhdautich";
// Indexed by LanguageIndex, so English must stay first. Each box ends at x 267, where the
// language's word begins, and starts 4 units above it.
constexpr std::array<DesignBox, 2> kTickBoxes = {{{200, 196, 67, 50}, {200, 266, 67, 50}}};

// --- In-play options ----------------------------------------------------------------------

struct OptionRow {
    Zandrel::Button Zandrel::*field;
    std::string_view name;
    DesignBox box;
    TextureRef Zandrel::*image1;
    TextureRef Zandrel::*image2;  // null: image 1 serves for both
    bool selectSound;
};
// The first box of hanensophao fits a miner at x 270 (270 - 19 = 251); PlaceDynamiteButton then
// moves it along with him.
constexpr OptionRow kOptions[] = {
    {&Z::hadungchoi, "dungchoi", {599, 36, 20, 20}, &Z::anhdunglait, &Z::anhdunglais, true},
    {&Z::hadungtiep, "dungtiep", {543, 36, 20, 20}, &Z::anhtamdung, &Z::anhchoitiep, true},
    {&Z::habattatam, "battatam", {486, 36, 20, 20}, &Z::anhbatam, &Z::anhtatam, true},
    {&Z::hanensophao, "anhnensophao", {251, 155, 25, 25}, &Z::anhnensophao, nullptr, false},
};

}  // namespace

// Has to run before the button loaders: they hand over whatever amchon and amphaono hold when a
// button is built, and a field still null at that time means a silent button.
void Zandrel::NapAmThanh() {
    for (const SoundRow& row : kSounds) {
        this->*row.field = LoadSound(RC::Path(row.sound));
    }
}

// Rebuilds the buttons of both tables, the miner and the option buttons, but not those that follow
// the language: these need their own run of NapNgonNgu.
void Zandrel::NapHinhAnh() {
    // Generic because the two tables are arrays of different lengths, hence of different types.
    const auto build = [this](const auto& rows) {
        for (const PictureRow& row : rows) {
            const TextureRef idle = LoadImage(row.idle);
            const TextureRef selected = row.hasSelected ? LoadImage(row.selected) : idle;
            // The test is on the member pointer, since following a null one is undefined. A valid
            // pointer to an empty sound field passes and yields a null sound.
            const SoundRef select = row.select != nullptr ? this->*row.select : nullptr;
            const SoundRef report = row.report != nullptr ? this->*row.report : nullptr;
            this->*row.field = MakeButton(row.name, row.box, idle, selected, select, report, tile);
        }
    };
    build(kPicturesBeforeMiner);
    BuildMiner();
    build(kPicturesAfterMiner);
    // Comes last because it sets the volume and then moves the marker, which the second table has
    // just put back on slot 0.
    NapTuyChinh();
}

// Shows kichthuocam, so it must be called after each change of it. Muting from the play page sets
// 0 and sends the marker to slot 0, x 214.
void Zandrel::PlaceSoundMarker() {
    if (hatroamthanh == nullptr) {
        return;
    }
    // A volume between two slots goes to the nearest: 0.26 gives 2.6, slot 3, x 214 + 90 = 304.
    // Full volume 1 gives slot 10, x 514.
    const int slot = RoundHalfEven(kichthuocam * kVolumeSlots);
    hatroamthanh->DichChuyen(kMarkerFirstX + kMarkerSlotWidth * slot, kMarkerY, tile.x, tile.y);
}

// Any value other than "english", an empty one included, counts as Vietnamese. This index doesn't
// suit the message box buttons in nutbtb, where the Vietnamese four come first.
int Zandrel::LanguageIndex() const {
    return ngonngu == "english" ? 0 : 1;
}

// Must run again whenever ngonngu changes, as the buttons keep the images they were built with.
// The message box has its own loader, NapBangThongBao.
void Zandrel::NapNgonNgu() {
    const int language = LanguageIndex();
    const std::size_t pairSlot = static_cast<std::size_t>(language);
    for (const LanguagePictureRow& row : kLanguagePictures) {
        const TextureRef& image = (this->*row.images)[pairSlot];
        this->*row.field =
            MakeButton(row.name, row.box, image, image, row.selectSound ? amchon : nullptr, nullptr, tile);
    }
    for (std::size_t button = 0; button < std::size(kTitleMenu); ++button) {
        const TitleMenuRow& row = kTitleMenu[button];
        // For the last button, b = 4, English takes slots 8 and 9 and Vietnamese 18 and 19, so
        // cthucdon needs at least 20 entries.
        const std::size_t idle = static_cast<std::size_t>(kTitleMenuLanguageStride * language) + 2 * button;
        this->*row.field =
            MakeButton(row.name, row.box, cthucdon[idle], cthucdon[idle + 1], amchon, nullptr, tile);
    }
    hadautich = MakeButton(kTickName, kTickBoxes[pairSlot], anhdautich, anhdautich, nullptr, nullptr, tile);
    // The miner keeps his own copy of the language, and it is refreshed here only if he has been
    // built already.
    if (nvonglao != nullptr) {
        nvonglao->ngonnguht = ngonngu;
    }
}

void Zandrel::NapTuyChinh() {
    for (const OptionRow& row : kOptions) {
        const TextureRef& image1 = this->*row.image1;
        const TextureRef& image2 = row.image2 != nullptr ? this->*row.image2 : image1;
        this->*row.field =
            MakeButton(row.name, row.box, image1, image2, row.selectSound ? amchon : nullptr, nullptr, tile);
    }
    // The new buttons know nothing of earlier presses, so the states they toggle start over with
    // them: play is not paused, and the volume returns to amhientai, which also ends a mute.
    trangthaitamdung = 0;
    kichthuocam = amhientai;
    PlaceSoundMarker();
}
