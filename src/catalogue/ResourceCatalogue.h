// The one list of every image and sound the game loads, by resource path.
//
// The game's loaders take their paths from here (`Path`, `MemberPath`), and the
// asset baker in tools/assetgen walks the same tables to know what to draw, at
// which pixel size and from what kind of source. A series is a folder-like
// prefix followed by the decimal member number ("HinhAnh/NhanVatChinh/" + 1..11).
// Every two-image language series holds English at member 1 and Vietnamese at 2;
// four-image menu series hold English idle, selected, then Vietnamese idle,
// selected. Standard library only (and the font tables, which are too), so
// that the build-time baker can include it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/FontTables.h"

// Where the pixels of a picture come from.
enum class ImageSource : std::uint8_t {
    Drawn,    // an SVG source under assets/art (its own file, or a frame of its series' file)
    Walking,  // creature series: the first half drawn walking right, the second half mirrored
    Derived,  // made by the baker from another picture, unless an SVG of its own exists
    Text,     // lettering composed by the baker in both languages
    Glyph,    // one character of a bitmap font, drawn from DejaVu Sans
};

// How the baker derives a picture that has no SVG of its own.
enum class Derivation : std::uint8_t {
    None,
    Pressed,   // darker and nudged down: the pressed or selected state of a button
    Selected,  // bright halo around the idle picture: a chosen shop item
    Muted,     // the idle picture greyed with a red cross: sound switched off
    Glint,     // a light sweep across the idle picture; member n is sweep position n
};

// Every picture or picture series, in the order of the table below.
enum class ImageId : std::uint16_t {
    // Publisher intro and message box (loaded at start-up).
    HangSanXuat,
    NenGioiThieu,
    NenBangThongBao,
    NBTDuoc,
    NBTHuy,
    NKHDuoc,
    NKHHuy,
    NBTOK,
    NBTCancel,
    NKHOK,
    NKHCancel,
    DauTich,
    // Language pairs: member 1 English, member 2 Vietnamese.
    CZandrel,
    CDanhGia,
    CCuaHang,
    CThoatVaLuu,
    CChoiMoi,
    CLuuVaThoat,
    CTiepTuc,
    // Title menu: members 1, 2 English idle and selected; 3, 4 Vietnamese.
    CChoi,
    CDiemCao,
    CCaiDat,
    CTroGiup,
    CThoat,
    // In-play option buttons.
    TuyChinh1,
    TuyChinh2,
    TuyChinh3,
    TuyChinh4,
    TuyChinh5,
    TuyChinh6,
    TuyChinh7,
    // Outside-link buttons.
    WatchAdBT01,
    WatchAdBT,
    WatchAdKH,
    PolicyBT,
    PolicyKH,
    // What the simulated ad and consent services draw over the game.
    HouseAd,
    HouseAdVideo,
    HouseAdBanner,
    CloseControl,
    ConsentForm,
    // Page pictures.
    AnhNenDau,
    NenCaiDat,
    TroGiupChoiE,
    TroGiupChoiV,
    QuayBanHang,
    MDBienCa,
    MDDongBang,
    MDRungNui,
    MDSaMac,
    MDThaoNguyen,
    LDBienCa,
    LDDongBang,
    LDRungNui,
    LDSaMac,
    LDThaoNguyen,
    // Shop items, idle (1) and selected (2).
    HoaMayMan1,
    HoaMayMan2,
    Phao1,
    Phao2,
    DongHoThoiGian1,
    DongHoThoiGian2,
    DayKeoThan1,
    DayKeoThan2,
    NuocRuaVang1,
    NuocRuaVang2,
    NuocRuaKimCuong1,
    NuocRuaKimCuong2,
    SachSuuTap1,
    SachSuuTap2,
    // Boards, panels and bars.
    NenHoiThoai,
    BangThongBao,
    BangThucDon,
    AnhAmThanh,
    ThanhAmThanh,
    TroAmThanh,
    ThanhDiem,
    BangThongSo,
    CNgonNgu,
    ChuyenTrang,
    NgocTheoBo,
    // Miner, hook, explosion.
    NhanVatChinh,
    DauMoc,
    NoBoom,
    // Object kinds (the gems are NgocTheoBo above).
    CucVang1,
    CucVang2,
    CucVang3,
    CucDa1,
    CucDa2,
    CucDa3,
    KimCuong,
    DauLau,
    XuongSuon,
    XuongCang,
    TuiMayMan,
    ThuocNo,
    QuanTai,
    Lumia,
    LongCocaDay,
    LongCocaRong,
    ChaiCocaDay,
    ChaiRong,
    CaiTau,
    ChiecGiay,
    ChiecGuoc,
    HomBiMat,
    TomChayNhanh,
    TomVaKimCuong,
    JerryDiNhanh,
    DonalChayNhanh,
    DonalVaKimCuong,
    DonalDiCham,
    MickeyChayNhanh,
    MickeyVaKimCuong,
    MickeyDiCham,
    // The four bitmap fonts, kGlyphCount glyphs each.
    BKTTahomaS20None,
    BKTTahomaS24Black,
    BKTTahomaS30None,
    BKTTahomaS40Black,
    Count
};

// One picture (count 0) or one series of pictures (count N: members
// first .. first + N - 1, all of one size).
struct ImageGroup {
    ImageId id;
    std::string_view path;  // resource path; for a series the prefix the member numbers follow
    int count;              // 0 for a single picture, else the number of members
    int first;              // number of the first member
    int digits;             // members are zero-padded to this many digits (0: plain decimal)
    int width;              // pixel width; 0 for glyphs (the font's width table gives it)
    int height;             // pixel height
    bool fixedSize;         // the game depends on this size: a drawn SVG must have it exactly
    ImageSource source;
    Derivation derivation;  // for Derived pictures: how the baker makes them
    ImageId derivedFrom;    // for Derived pictures: the picture they start from
};

// A sound effect: 44.1 kHz, 16-bit mono WAV, at most `maxSeconds` long.
enum class SoundId : std::uint8_t {
    AmChon,
    AmAnTien,
    AmCanhBao,
    AmGapTrung,
    AmPhongDay,
    AmKeoDay,
    AmPhaoNo,
    AmBomNo,
    AmMucTieu,
    AmBoSuuTap,
    AmLuaChay,
    Count
};

struct SoundAsset {
    SoundId id;
    std::string_view path;
    float maxSeconds;
};

// One bitmap font: its glyph series and the pixel height shared by all its glyphs.
struct GlyphFont {
    ImageId series;
    int height;     // pixel height of every glyph image
    bool outlined;  // "Black" fonts: white glyphs with a one-pixel black outline
};

// One picture of the expanded list: a single picture or one member of a series.
struct ImageAsset {
    std::string path;
    const ImageGroup* group;
    int member;  // member number within its series; 0 for a single picture
};

// Builders of the catalogue's table rows (a base of ResourceCatalogue, so that
// its table can call them while the catalogue itself is still being defined).
struct ImageRows {
    static constexpr ImageGroup Single(ImageId id, std::string_view path, int width, int height,
                                       bool fixedSize, ImageSource source = ImageSource::Drawn) {
        return {id, path, 0, 0, 0, width, height, fixedSize, source, Derivation::None, id};
    }
    static constexpr ImageGroup Series(ImageId id, std::string_view prefix, int count, int width, int height,
                                       bool fixedSize, ImageSource source = ImageSource::Drawn) {
        return {id, prefix, count, 1, 0, width, height, fixedSize, source, Derivation::None, id};
    }
    static constexpr ImageGroup Derive(ImageId id, std::string_view path, int width, int height,
                                       bool fixedSize, Derivation derivation, ImageId from) {
        return {id, path, 0, 0, 0, width, height, fixedSize, ImageSource::Derived, derivation, from};
    }
    static constexpr ImageGroup Text(ImageId id, std::string_view prefix, int count, int width, int height,
                                     bool fixedSize = false) {
        return {id, prefix, count, 1, 0, width, height, fixedSize, ImageSource::Text, Derivation::None, id};
    }
    static constexpr ImageGroup Font(ImageId id, std::string_view prefix, int height) {
        return {id, prefix, kGlyphCount, 1, 0, 0, height, true, ImageSource::Glyph, Derivation::None, id};
    }
};

// The catalogue: the tables and the path helpers. All members are static.
struct ResourceCatalogue : ImageRows {
    static constexpr bool kFixed = true;
    static constexpr bool kNominal = false;
    using enum ImageId;

    // Every picture the game loads. Sizes marked fixed are the sizes the game's
    // layout, hit points or widgets depend on; the others are the sizes the game
    // shows them at (they are stretched into their design rectangles).
    static constexpr std::array<ImageGroup, static_cast<std::size_t>(ImageId::Count)> kImages = {{
        Series(HangSanXuat, "HinhAnh/GioiThieuHang/HangSanXuat/", 20, 320, 200, kFixed),
        Single(NenGioiThieu, "HinhAnh/GioiThieuHang/NenGioiThieu", 640, 480, kNominal),
        Single(NenBangThongBao, "HinhAnh/BangThongBao/NenBangThongBao", 300, 160, kNominal),
        Text(NBTDuoc, "HinhAnh/BangThongBao/NBTDuoc", 0, 70, 40, kFixed),
        Text(NBTHuy, "HinhAnh/BangThongBao/NBTHuy", 0, 70, 40, kFixed),
        Text(NKHDuoc, "HinhAnh/BangThongBao/NKHDuoc", 0, 70, 40, kFixed),
        Text(NKHHuy, "HinhAnh/BangThongBao/NKHHuy", 0, 70, 40, kFixed),
        Text(NBTOK, "HinhAnh/BangThongBao/NBTOK", 0, 70, 40, kFixed),
        Text(NBTCancel, "HinhAnh/BangThongBao/NBTCancel", 0, 70, 40, kFixed),
        Text(NKHOK, "HinhAnh/BangThongBao/NKHOK", 0, 70, 40, kFixed),
        Text(NKHCancel, "HinhAnh/BangThongBao/NKHCancel", 0, 70, 40, kFixed),
        Single(DauTich, "HinhAnh/DauTich", 67, 50, kNominal),
        Text(CZandrel, "HinhAnh/HinhAnhChu/CZandrel/", 2, 228, 67),
        Text(CDanhGia, "HinhAnh/HinhAnhChu/CDanhGia/", 2, 250, 40),
        Text(CCuaHang, "HinhAnh/HinhAnhChu/CCuaHang/", 2, 180, 38),
        Text(CThoatVaLuu, "HinhAnh/HinhAnhChu/CThoatVaLuu/", 2, 70, 70),
        Text(CChoiMoi, "HinhAnh/HinhAnhChu/CChoiMoi/", 2, 200, 40),
        Text(CLuuVaThoat, "HinhAnh/HinhAnhChu/CLuuVaThoat/", 2, 280, 40),
        Text(CTiepTuc, "HinhAnh/HinhAnhChu/CTiepTuc/", 2, 200, 40),
        Text(CChoi, "HinhAnh/HinhAnhChu/CChoi/", 4, 90, 62),
        Text(CDiemCao, "HinhAnh/HinhAnhChu/CDiemCao/", 4, 158, 43),
        Text(CCaiDat, "HinhAnh/HinhAnhChu/CCaiDat/", 4, 121, 48),
        Text(CTroGiup, "HinhAnh/HinhAnhChu/CTroGiup/", 4, 115, 39),
        Text(CThoat, "HinhAnh/HinhAnhChu/CThoat/", 4, 83, 50),
        Single(TuyChinh1, "HinhAnh/TuyChinh/1", 20, 20, kFixed),
        Derive(TuyChinh2, "HinhAnh/TuyChinh/2", 20, 20, kFixed, Derivation::Pressed, TuyChinh1),
        Single(TuyChinh3, "HinhAnh/TuyChinh/3", 20, 20, kFixed),
        Derive(TuyChinh4, "HinhAnh/TuyChinh/4", 20, 20, kFixed, Derivation::Muted, TuyChinh3),
        Single(TuyChinh5, "HinhAnh/TuyChinh/5", 20, 20, kFixed),
        Single(TuyChinh6, "HinhAnh/TuyChinh/6", 20, 20, kFixed),
        Single(TuyChinh7, "HinhAnh/TuyChinh/7", 25, 25, kFixed),
        Single(WatchAdBT01, "HinhAnh/ShareGames/WatchAdBT01", 110, 56, kFixed),
        {WatchAdBT, "HinhAnh/ShareGames/WatchAdBT", 12, 2, 2, 110, 56, kFixed, ImageSource::Derived,
         Derivation::Glint, WatchAdBT01},
        Derive(WatchAdKH, "HinhAnh/ShareGames/WatchAdKH", 110, 56, kFixed, Derivation::Pressed, WatchAdBT01),
        Single(PolicyBT, "HinhAnh/ShareGames/PolicyBT", 146, 34, kFixed),
        Derive(PolicyKH, "HinhAnh/ShareGames/PolicyKH", 146, 34, kFixed, Derivation::Pressed, PolicyBT),
        Single(HouseAd, "Services/HouseAd", 640, 480, kNominal),
        Single(HouseAdVideo, "Services/HouseAdVideo", 640, 480, kNominal),
        Single(HouseAdBanner, "Services/HouseAdBanner", 320, 50, kNominal),
        Single(CloseControl, "Services/CloseControl", 40, 40, kNominal),
        Single(ConsentForm, "Services/ConsentForm", 640, 480, kNominal),
        Single(AnhNenDau, "HinhAnh/AnhNenDau", 640, 480, kNominal),
        Single(NenCaiDat, "HinhAnh/NenCaiDat", 640, 480, kNominal),
        Single(TroGiupChoiE, "HinhAnh/TroGiupChoiE", 640, 480, kNominal),
        Single(TroGiupChoiV, "HinhAnh/TroGiupChoiV", 640, 480, kNominal),
        Single(QuayBanHang, "HinhAnh/QuayBanHang", 640, 480, kNominal),
        Single(MDBienCa, "HinhAnh/MDBienCa", 640, 400, kFixed),
        Single(MDDongBang, "HinhAnh/MDDongBang", 640, 400, kFixed),
        Single(MDRungNui, "HinhAnh/MDRungNui", 640, 400, kFixed),
        Single(MDSaMac, "HinhAnh/MDSaMac", 640, 400, kFixed),
        Single(MDThaoNguyen, "HinhAnh/MDThaoNguyen", 640, 400, kFixed),
        Single(LDBienCa, "HinhAnh/LDBienCa", 640, 350, kFixed),
        Single(LDDongBang, "HinhAnh/LDDongBang", 640, 350, kFixed),
        Single(LDRungNui, "HinhAnh/LDRungNui", 640, 350, kFixed),
        Single(LDSaMac, "HinhAnh/LDSaMac", 640, 350, kFixed),
        Single(LDThaoNguyen, "HinhAnh/LDThaoNguyen", 640, 350, kFixed),
        Single(HoaMayMan1, "HinhAnh/HoaMayMan/1", 65, 72, kNominal),
        Derive(HoaMayMan2, "HinhAnh/HoaMayMan/2", 65, 72, kNominal, Derivation::Selected, HoaMayMan1),
        Single(Phao1, "HinhAnh/Phao/1", 25, 70, kNominal),
        Derive(Phao2, "HinhAnh/Phao/2", 25, 70, kNominal, Derivation::Selected, Phao1),
        Single(DongHoThoiGian1, "HinhAnh/DongHoThoiGian/1", 59, 64, kNominal),
        Derive(DongHoThoiGian2, "HinhAnh/DongHoThoiGian/2", 59, 64, kNominal, Derivation::Selected,
               DongHoThoiGian1),
        Single(DayKeoThan1, "HinhAnh/DayKeoThan/1", 82, 33, kNominal),
        Derive(DayKeoThan2, "HinhAnh/DayKeoThan/2", 82, 33, kNominal, Derivation::Selected, DayKeoThan1),
        Single(NuocRuaVang1, "HinhAnh/NuocRuaVang/1", 48, 69, kNominal),
        Derive(NuocRuaVang2, "HinhAnh/NuocRuaVang/2", 48, 69, kNominal, Derivation::Selected, NuocRuaVang1),
        Single(NuocRuaKimCuong1, "HinhAnh/NuocRuaKimCuong/1", 56, 72, kNominal),
        Derive(NuocRuaKimCuong2, "HinhAnh/NuocRuaKimCuong/2", 56, 72, kNominal, Derivation::Selected,
               NuocRuaKimCuong1),
        Single(SachSuuTap1, "HinhAnh/SachSuuTap/1", 60, 67, kNominal),
        Derive(SachSuuTap2, "HinhAnh/SachSuuTap/2", 60, 67, kNominal, Derivation::Selected, SachSuuTap1),
        Single(NenHoiThoai, "HinhAnh/NenHoiThoai", 320, 146, kNominal),
        Single(BangThongBao, "HinhAnh/BangThongBao", 292, 321, kNominal),
        Single(BangThucDon, "HinhAnh/BangThucDon", 320, 240, kNominal),
        Single(AnhAmThanh, "HinhAnh/AnhAmThanh", 128, 128, kNominal),
        Single(ThanhAmThanh, "HinhAnh/ThanhAmThanh", 326, 63, kNominal),
        Single(TroAmThanh, "HinhAnh/TroAmThanh", 38, 44, kNominal),
        Single(ThanhDiem, "HinhAnh/ThanhDiem", 230, 82, kNominal),
        Single(BangThongSo, "HinhAnh/BangThongSo", 230, 93, kNominal),
        Text(CNgonNgu, "HinhAnh/HinhaNhChu/CNgonNgu/", 2, 173, 42),
        Series(ChuyenTrang, "HinhAnh/ChuyenTrang/", 2, 70, 70, kNominal),
        Series(NgocTheoBo, "HinhAnh/NgocTheoBo/", 4, 14, 15, kFixed),
        Series(NhanVatChinh, "HinhAnh/NhanVatChinh/", 11, 99, 83, kFixed),
        Series(DauMoc, "HinhAnh/DauMoc/", 2, 33, 27, kFixed),
        Series(NoBoom, "HinhAnh/NoBoom/", 5, 300, 300, kNominal),  // drawn 200 and 300 units wide
        Single(CucVang1, "HinhAnh/CucVang1", 104, 88, kFixed),
        Single(CucVang2, "HinhAnh/CucVang2", 72, 60, kFixed),
        Single(CucVang3, "HinhAnh/CucVang3", 54, 46, kFixed),
        Single(CucDa1, "HinhAnh/CucDa1", 78, 64, kFixed),
        Single(CucDa2, "HinhAnh/CucDa2", 62, 52, kFixed),
        Single(CucDa3, "HinhAnh/CucDa3", 46, 38, kFixed),
        Single(KimCuong, "HinhAnh/KimCuong", 24, 20, kFixed),
        Single(DauLau, "HinhAnh/DauLau", 40, 36, kFixed),
        Single(XuongSuon, "HinhAnh/XuongSuon", 34, 40, kFixed),
        Single(XuongCang, "HinhAnh/XuongCang", 36, 44, kFixed),
        Single(TuiMayMan, "HinhAnh/TuiMayMan", 38, 42, kFixed),
        Single(ThuocNo, "HinhAnh/ThuocNo", 40, 44, kFixed),
        Single(QuanTai, "HinhAnh/QuanTai", 100, 48, kFixed),
        Single(Lumia, "HinhAnh/Lumia", 30, 50, kFixed),
        Single(LongCocaDay, "HinhAnh/LongCocaDay", 28, 40, kFixed),
        Single(LongCocaRong, "HinhAnh/LongCocaRong", 36, 30, kFixed),
        Single(ChaiCocaDay, "HinhAnh/ChaiCocaDay", 24, 56, kFixed),
        Single(ChaiRong, "HinhAnh/ChaiRong", 76, 24, kFixed),
        Single(CaiTau, "HinhAnh/CaiTau", 76, 40, kFixed),
        Single(ChiecGiay, "HinhAnh/ChiecGiay", 58, 34, kFixed),
        Single(ChiecGuoc, "HinhAnh/ChiecGuoc", 58, 42, kFixed),
        Single(HomBiMat, "HinhAnh/HomBiMat", 72, 60, kFixed),
        Series(TomChayNhanh, "HinhAnh/TomChayNhanh/", 14, 48, 62, kFixed, ImageSource::Walking),
        Series(TomVaKimCuong, "HinhAnh/TomVaKimCuong/", 14, 48, 62, kFixed, ImageSource::Walking),
        Series(JerryDiNhanh, "HinhAnh/JerryDiNhanh/", 16, 34, 32, kFixed, ImageSource::Walking),
        Series(DonalChayNhanh, "HinhAnh/DonalChayNhanh/", 16, 50, 50, kFixed, ImageSource::Walking),
        Series(DonalVaKimCuong, "HinhAnh/DonalVaKimCuong/", 16, 50, 50, kFixed, ImageSource::Walking),
        Series(DonalDiCham, "HinhAnh/DonalDiCham/", 16, 42, 40, kFixed, ImageSource::Walking),
        Series(MickeyChayNhanh, "HinhAnh/MickeyChayNhanh/", 16, 46, 42, kFixed, ImageSource::Walking),
        Series(MickeyVaKimCuong, "HinhAnh/MickeyVaKimCuong/", 16, 46, 42, kFixed, ImageSource::Walking),
        Series(MickeyDiCham, "HinhAnh/MickeyDiCham/", 16, 40, 50, kFixed, ImageSource::Walking),
        Font(BKTTahomaS20None, "HinhAnh/BKTTahomaS20None/", 20),
        Font(BKTTahomaS24Black, "HinhAnh/BKTTahomaS24Black/", 24),
        Font(BKTTahomaS30None, "HinhAnh/BKTTahomaS30None/", 30),
        Font(BKTTahomaS40Black, "HinhAnh/BKTTahomaS40Black/", 40),
    }};

    // The sounds, in the order the controller loads them, then the intro's fuse.
    static constexpr std::array<SoundAsset, static_cast<std::size_t>(SoundId::Count)> kSounds = {{
        {SoundId::AmChon, "AmThanh/AmChon", 1.5f},
        {SoundId::AmAnTien, "AmThanh/AmAnTien", 1.5f},
        {SoundId::AmCanhBao, "AmThanh/AmCanhBao", 1.5f},
        {SoundId::AmGapTrung, "AmThanh/AmGapTrung", 1.5f},
        {SoundId::AmPhongDay, "AmThanh/AmPhongDay", 1.5f},
        {SoundId::AmKeoDay, "AmThanh/AmKeoDay", 1.5f},
        {SoundId::AmPhaoNo, "AmThanh/AmPhaoNo", 1.5f},
        {SoundId::AmBomNo, "AmThanh/AmBomNo", 1.5f},
        {SoundId::AmMucTieu, "AmThanh/AmMucTieu", 1.5f},
        {SoundId::AmBoSuuTap, "AmThanh/AmBoSuuTap", 1.5f},
        {SoundId::AmLuaChay, "AmThanh/AmLuaChay", 2.5f},
    }};

    static constexpr std::array<GlyphFont, 4> kFonts = {{
        {BKTTahomaS20None, 20, false},
        {BKTTahomaS24Black, 24, true},
        {BKTTahomaS30None, 30, false},
        {BKTTahomaS40Black, 40, true},
    }};

    static constexpr const ImageGroup& Image(ImageId id) { return kImages[static_cast<std::size_t>(id)]; }
    static constexpr const SoundAsset& Sound(SoundId id) { return kSounds[static_cast<std::size_t>(id)]; }

    // Resource path of a single picture (or of a series' prefix).
    static std::string Path(ImageId id) { return std::string(Image(id).path); }
    static std::string Path(SoundId id) { return std::string(Sound(id).path); }

    // Resource path of member `number` of a series ("HinhAnh/NhanVatChinh/" and 3
    // give "HinhAnh/NhanVatChinh/3"; "HinhAnh/ShareGames/WatchAdBT" and 2 give
    // "HinhAnh/ShareGames/WatchAdBT02").
    static std::string MemberPath(const ImageGroup& group, int number) {
        std::string digits = std::to_string(number);
        if (static_cast<int>(digits.size()) < group.digits) {
            digits.insert(0, static_cast<std::size_t>(group.digits) - digits.size(), '0');
        }
        return std::string(group.path) + digits;
    }
    static std::string MemberPath(ImageId id, int number) { return MemberPath(Image(id), number); }

    // The paths of every member of a series, in member order.
    static std::vector<std::string> MemberPaths(ImageId id) {
        const ImageGroup& group = Image(id);
        std::vector<std::string> paths;
        for (int n = group.first; n < group.first + group.count; ++n) {
            paths.push_back(MemberPath(group, n));
        }
        return paths;
    }

    // Every picture, series expanded, in table order.
    static std::vector<ImageAsset> AllImages() {
        std::vector<ImageAsset> images;
        for (const ImageGroup& group : kImages) {
            if (group.count == 0) {
                images.push_back({std::string(group.path), &group, 0});
                continue;
            }
            for (int n = group.first; n < group.first + group.count; ++n) {
                images.push_back({MemberPath(group, n), &group, n});
            }
        }
        return images;
    }

    static constexpr bool TablesInIdOrder() {
        for (std::size_t i = 0; i < kImages.size(); ++i) {
            if (static_cast<std::size_t>(kImages[i].id) != i) {
                return false;
            }
        }
        for (std::size_t i = 0; i < kSounds.size(); ++i) {
            if (static_cast<std::size_t>(kSounds[i].id) != i) {
                return false;
            }
        }
        return true;
    }
};

static_assert(ResourceCatalogue::TablesInIdOrder(), "each table row must sit at the index of its id");
