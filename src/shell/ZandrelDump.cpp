// The controller's part of the automation state dump: every value named by
// its field name, from one {name, field} table per type (DumpFields.h), with
// nested objects for the miner and the owned widgets and a list for the
// objects of the level, then every picture and button by its field name, the
// dialog images' sizes, the shop's text images with the text they show, and
// the two records as they stand in the store. The shop items' prices, offer
// states and the miner's counts of them come from the item table
// (ShopItems.h).

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "shell/DumpFields.h"
#include "shell/RendererSlots.h"
#include "shell/ShopItems.h"
#include "shell/Zandrel.h"

namespace {

constexpr DumpField<Zandrel> kControllerFields[] = {
    // Screen and scale.
    {"ktmanhinh", &Zandrel::ktmanhinh},
    {"tile", &Zandrel::tile},
    {"chisolop", &Zandrel::chisolop},
    // Page machine and input.
    {"tranghientai", &Zandrel::tranghientai},
    {"trangtruocdo", &Zandrel::trangtruocdo},
    {"luachon", &Zandrel::luachon},
    {"pressEscape", &Zandrel::pressEscape},
    {"blammoigame", &Zandrel::blammoigame},
    {"blaydulieu", &Zandrel::blaydulieu},
    {"chaythongbao", &Zandrel::chaythongbao},
    {"chaychodoi", &Zandrel::chaychodoi},
    {"chaykeoman", &Zandrel::chaykeoman},
    {"hienthithucdon", &Zandrel::hienthithucdon},
    {"trangthaitamdung", &Zandrel::trangthaitamdung},
    {"bannerShow", &Zandrel::bannerShow},
    {"mang", &Zandrel::mang},
    // Game progress.
    {"manchoi", &Zandrel::manchoi},
    {"thoigianchoi", &Zandrel::thoigianchoi},
    {"chaytg", &Zandrel::chaytg},
    {"diadiem", &Zandrel::diadiem},
    {"muctieu", &Zandrel::muctieu},
    {"phantrammuctieu", &Zandrel::phantrammuctieu},
    {"diemkyluc", &Zandrel::diemkyluc},
    {"diemsoluu", &Zandrel::diemsoluu},
    {"sophaoluu", &Zandrel::sophaoluu},
    {"soluongvatthe", &Zandrel::soluongvatthe},
    // Settings and persistence.
    {"phienbangame", &Zandrel::phienbangame},
    {"ngonngu", &Zandrel::ngonngu},
    {"kichthuocam", &Zandrel::kichthuocam},
    {"amhientai", &Zandrel::amhientai},
    {"nhacquangcao", &Zandrel::nhacquangcao},
    {"solansudung", &Zandrel::solansudung},
    {"solandungdenhac", &Zandrel::solandungdenhac},
    {"maluucaidat", &Zandrel::maluucaidat},
    {"tepluucaidat", &Zandrel::tepluucaidat},
    {"tepluutrochoi", &Zandrel::tepluutrochoi},
    // The shop (the items' prices and offer states come from the item table).
    {"tinhtrangmuaban", &Zandrel::tinhtrangmuaban},
    {"ttVatPhamNow", &Zandrel::ttVatPhamNow},
    {"ttVatPhamOld", &Zandrel::ttVatPhamOld},
    // The sources of the text images.
    {"noidungthongbao", &Zandrel::noidungthongbao},
    {"scdiemtientrinh", &Zandrel::scdiemtientrinh},
    {"scsophao", &Zandrel::scsophao},
};

// The miner's values (its item counts come from the item table).
constexpr DumpField<NhanVat> kMinerFields[] = {
    {"diemso", &NhanVat::diemso},
    {"gocxoay", &NhanVat::gocxoay},
    {"chieukeo", &NhanVat::chieukeo},
    {"dangthadaykeo", &NhanVat::dangthadaykeo},
    {"dodaidaydatha", &NhanVat::dodaidaydatha},
    {"toadoxnv", &NhanVat::toadoxnv},
    {"chieuquay", &NhanVat::chieuquay},
    {"tocdokeo", &NhanVat::tocdokeo},
    {"daquyg", &NhanVat::daquyg},
    {"daquyy", &NhanVat::daquyy},
    {"daquyb", &NhanVat::daquyb},
    {"daquyr", &NhanVat::daquyr},
    {"thuocnophat", &NhanVat::thuocnophat},
};

constexpr DumpField<VatThe> kObjectFields[] = {
    {"tenvatthe", &VatThe::tenvatthe}, {"theloai", &VatThe::theloai},     {"toadox", &VatThe::toadox},
    {"toadoy", &VatThe::toadoy},       {"chieurong", &VatThe::chieurong}, {"chieudai", &VatThe::chieudai},
    {"anhien", &VatThe::anhien},       {"giatri", &VatThe::giatri},       {"tinhtrang", &VatThe::tinhtrang},
};

constexpr DumpField<MHieuUngSangToi> kFadeFields[] = {
    {"chay", &MHieuUngSangToi::chay},
    {"husangdan", &MHieuUngSangToi::husangdan},
    {"hutoidan", &MHieuUngSangToi::hutoidan},
};

constexpr DumpField<MBangThongBao> kMessageBoxFields[] = {
    {"htbangthongbao", &MBangThongBao::htbangthongbao},
    {"ma", &MBangThongBao::ma},
    // Where and how large the board is drawn, from its background's design size.
    {"tdhtbang", &MBangThongBao::tdhtbang},
    {"tlhtbang", &MBangThongBao::tlhtbang},
    {"toado", &MBangThongBao::toado},
    {"toadocuoi", &MBangThongBao::toadocuoi},
    {"kieuchay", &MBangThongBao::kieuchay},
    {"rongbang", &MBangThongBao::rongbang},
    {"daibang", &MBangThongBao::daibang},
};

// Each picture and button: its name text, pixel rectangle and blink state.
constexpr DumpField<HinhAnh> kButtonFields[] = {
    {"tenhinhanh", &HinhAnh::tenhinhanh}, {"anh1", &HinhAnh::anh1},  // the idle picture, by its resource path
    {"bohinhanh", &HinhAnh::bohinhanh},   {"slchon", &HinhAnh::slchon}, {"nhapnhay", &HinhAnh::nhapnhay},
};

// Every picture and button of the controller, by field name.
struct ButtonField {
    std::string_view name;
    Zandrel::Button Zandrel::*field;
};
constexpr ButtonField kButtons[] = {
    {"hanendau", &Zandrel::hanendau},
    {"hanencaidat", &Zandrel::hanencaidat},
    {"hatrogiupchoie", &Zandrel::hatrogiupchoie},
    {"hatrogiupchoiv", &Zandrel::hatrogiupchoiv},
    {"haquaybanhang", &Zandrel::haquaybanhang},
    {"hamdbienca", &Zandrel::hamdbienca},
    {"hamddongbang", &Zandrel::hamddongbang},
    {"hamdrungnui", &Zandrel::hamdrungnui},
    {"hamdsamac", &Zandrel::hamdsamac},
    {"hamdthaonguyen", &Zandrel::hamdthaonguyen},
    {"haldbienca", &Zandrel::haldbienca},
    {"halddongbang", &Zandrel::halddongbang},
    {"haldrungnui", &Zandrel::haldrungnui},
    {"haldsamac", &Zandrel::haldsamac},
    {"haldthaonguyen", &Zandrel::haldthaonguyen},
    {"hahoamayman", &Zandrel::hahoamayman},
    {"haphao", &Zandrel::haphao},
    {"haphaosanchoi", &Zandrel::haphaosanchoi},
    {"hadonghothoigian", &Zandrel::hadonghothoigian},
    {"hadaykeothan", &Zandrel::hadaykeothan},
    {"hanuocruavang", &Zandrel::hanuocruavang},
    {"hanuocruakimcuong", &Zandrel::hanuocruakimcuong},
    {"hasachsuutap", &Zandrel::hasachsuutap},
    {"hanenhoithoai", &Zandrel::hanenhoithoai},
    {"habangthongbao", &Zandrel::habangthongbao},
    {"habangthucdon", &Zandrel::habangthucdon},
    {"haamthanh", &Zandrel::haamthanh},
    {"hathanhamthanh", &Zandrel::hathanhamthanh},
    {"hatroamthanh", &Zandrel::hatroamthanh},
    {"hathanhdiem", &Zandrel::hathanhdiem},
    {"habangthongso", &Zandrel::habangthongso},
    {"hachuenglish", &Zandrel::hachuenglish},
    {"hachutiengviet", &Zandrel::hachutiengviet},
    {"haquaylai", &Zandrel::haquaylai},
    {"hatieptuc", &Zandrel::hatieptuc},
    {"hadaquyg", &Zandrel::hadaquyg},
    {"hadaquyy", &Zandrel::hadaquyy},
    {"hadaquyb", &Zandrel::hadaquyb},
    {"hadaquyr", &Zandrel::hadaquyr},
    {"hatengame", &Zandrel::hatengame},
    {"hachoi", &Zandrel::hachoi},
    {"hadiemcao", &Zandrel::hadiemcao},
    {"hacaidat", &Zandrel::hacaidat},
    {"hatrogiup", &Zandrel::hatrogiup},
    {"hathoat", &Zandrel::hathoat},
    {"hadanhgia", &Zandrel::hadanhgia},
    {"hatencuahang", &Zandrel::hatencuahang},
    {"hathoatvaluu", &Zandrel::hathoatvaluu},
    {"hachoimoi", &Zandrel::hachoimoi},
    {"haluuvathoat", &Zandrel::haluuvathoat},
    {"hatieptucchoi", &Zandrel::hatieptucchoi},
    {"hadautich", &Zandrel::hadautich},
    {"hadungchoi", &Zandrel::hadungchoi},
    {"hadungtiep", &Zandrel::hadungtiep},
    {"habattatam", &Zandrel::habattatam},
    {"hanensophao", &Zandrel::hanensophao},
};

// The dialog's title and body images, written as their pixel sizes (null
// without an image).
struct DialogImage {
    std::string_view name;
    Zandrel::TextureRef Zandrel::*field;
};
constexpr DialogImage kDialogImages[] = {{"anhtdbtb", &Zandrel::anhtdbtb}, {"anhndbtb", &Zandrel::anhndbtb}};
constexpr std::string_view kSizeParts[] = {"width", "height"};

// The shop's text images, written as the text they show (the last text of
// the renderer slot that composes them) and their pixel sizes; all three are
// null while the field holds no image (a hidden shopkeeper's line, no
// description yet).
struct TextImage {
    std::string_view name;
    Zandrel::TextureRef Zandrel::*field;
    int slot;
};
constexpr TextImage kTextImages[] = {
    {"anhthongtinvatpham", &Zandrel::anhthongtinvatpham, kItemInfoSlot},
    {"anhcauhoithoai", &Zandrel::anhcauhoithoai, kSpeechSlot},
    {"anhdiemsonhanvat", &Zandrel::anhdiemsonhanvat, kMoneySlot},
    {"anhsomanchoi", &Zandrel::anhsomanchoi, kLevelLabelSlot},
};
constexpr std::string_view kTextPart = "text";

// The two records as they stand in the store, under the field that holds
// each one's key (null when never written).
constexpr std::string_view kRecordsName = "records";
struct RecordKey {
    std::string_view name;
    std::string Zandrel::*key;
};
constexpr RecordKey kRecordKeys[] = {
    {"tepluutrochoi", &Zandrel::tepluutrochoi},
    {"tepluucaidat", &Zandrel::tepluucaidat},
};

constexpr DumpField<MGioiThieuHang> kIntroFields[] = {
    {"hoatcanh", &MGioiThieuHang::hoatcanh},
    {"thoigianchay", &MGioiThieuHang::thoigianchay},
    {"baoboqua", &MGioiThieuHang::baoboqua},
    // Where and how large the pictures are drawn, from their design sizes.
    {"tdhtnen", &MGioiThieuHang::tdhtnen},
    {"tlhtnen", &MGioiThieuHang::tlhtnen},
    {"tdhtanh", &MGioiThieuHang::tdhtanh},
    {"tlhtanh", &MGioiThieuHang::tlhtanh},
};

// The names under which the nested parts appear.
constexpr std::string_view kMinerName = "nvonglao";
constexpr std::string_view kObjectsName = "mangvatthe";
constexpr std::string_view kFadeName = "huquaman";
constexpr std::string_view kMessageBoxName = "bangthongbao";
constexpr std::string_view kIntroName = "gthgioithieu";
// The play page's sub-state, a value derived for the checks.
constexpr std::string_view kPlaySubStateName = "playSubState";
// The keyboard focus: whether it is drawn and the name of the focused button.
constexpr std::string_view kFocusName = "focus";
constexpr std::string_view kFocusShownName = "shown";
constexpr std::string_view kFocusTargetName = "target";

// The field-name prefixes of an item's values (ShopItems.h).
constexpr std::string_view kPricePrefix = "tien";
constexpr std::string_view kOfferPrefix = "ht";
constexpr std::string_view kCountPrefix = "d";

std::string Joined(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + std::string(name);
}

// Writes `part` under `name` when it exists.
template <typename Part>
void WriteOwned(const std::unique_ptr<Part>& part, std::string_view name,
                std::span<const DumpField<Part>> table, nlohmann::json& state) {
    if (part != nullptr) {
        WriteDumpFields(*part, table, state[std::string(name)]);
    }
}

// Adds the paths of `table` below `prefix` (a Rect or Point row adds its parts).
template <typename Owner>
void AddPaths(const std::string& prefix, std::span<const DumpField<Owner>> table,
              std::vector<std::string>& paths) {
    for (const DumpField<Owner>& row : table) {
        const std::string path = prefix + std::string(row.name);
        if (std::holds_alternative<Rect Owner::*>(row.field)) {
            AddPaths<Rect>(path + ".", kRectDumpFields, paths);
        } else if (std::holds_alternative<Point Owner::*>(row.field)) {
            AddPaths<Point>(path + ".", kPointDumpFields, paths);
        } else {
            paths.push_back(path);
        }
    }
}

}  // namespace

void Zandrel::DumpState(nlohmann::json& state) const {
    WriteDumpFields<Zandrel>(*this, kControllerFields, state);
    for (const ShopItem& item : kShopItems) {
        state[Joined(kPricePrefix, item.key)] = this->*item.price;
        state[Joined(kOfferPrefix, item.key)] = this->*item.offer;
    }
    if (nvonglao != nullptr) {
        nlohmann::json& miner = state[std::string(kMinerName)];
        WriteDumpFields<NhanVat>(*nvonglao, kMinerFields, miner);
        for (const ShopItem& item : kShopItems) {
            miner[Joined(kCountPrefix, item.key)] = (*nvonglao).*item.count;
        }
    }
    nlohmann::json objects = nlohmann::json::array();
    for (const std::shared_ptr<VatThe>& object : mangvatthe) {
        if (object != nullptr) {
            WriteDumpFields<VatThe>(*object, kObjectFields, objects.emplace_back(nlohmann::json::object()));
        }
    }
    state[std::string(kObjectsName)] = std::move(objects);
    WriteOwned<MHieuUngSangToi>(huquaman, kFadeName, kFadeFields, state);
    WriteOwned<MBangThongBao>(bangthongbao, kMessageBoxName, kMessageBoxFields, state);
    WriteOwned<MGioiThieuHang>(gthgioithieu, kIntroName, kIntroFields, state);
    state[std::string(kPlaySubStateName)] = std::string(PlaySubState());
    nlohmann::json& keyFocus = state[std::string(kFocusName)];
    keyFocus[std::string(kFocusShownName)] = focus.shown;
    keyFocus[std::string(kFocusTargetName)] = std::string(FocusedName());
    for (const ButtonField& button : kButtons) {
        WriteOwned<HinhAnh>(this->*button.field, button.name, kButtonFields, state);
    }
    for (const DialogImage& image : kDialogImages) {
        const TextureRef& texture = this->*image.field;
        nlohmann::json& size = state[std::string(image.name)];
        size[std::string(kSizeParts[0])] =
            texture != nullptr ? nlohmann::json(texture->designWidth()) : nullptr;
        size[std::string(kSizeParts[1])] =
            texture != nullptr ? nlohmann::json(texture->designHeight()) : nullptr;
    }
    for (const TextImage& image : kTextImages) {
        const TextureRef& texture = this->*image.field;
        const bool shown = texture != nullptr && static_cast<std::size_t>(image.slot) < bokytu.size();
        nlohmann::json& text = state[std::string(image.name)];
        text[std::string(kTextPart)] =
            shown ? nlohmann::json(bokytu[static_cast<std::size_t>(image.slot)].scchuoi) : nullptr;
        text[std::string(kSizeParts[0])] = shown ? nlohmann::json(texture->width()) : nullptr;
        text[std::string(kSizeParts[1])] = shown ? nlohmann::json(texture->height()) : nullptr;
    }
    nlohmann::json& records = state[std::string(kRecordsName)];
    for (const RecordKey& record : kRecordKeys) {
        const std::string& key = this->*record.key;
        records[std::string(record.name)] = PrefHasKey(key) ? nlohmann::json(PrefGetString(key)) : nullptr;
    }
}

std::vector<std::string> DumpedPaths() {
    std::vector<std::string> paths;
    AddPaths<Zandrel>("", kControllerFields, paths);
    const std::string miner = std::string(kMinerName) + ".";
    for (const ShopItem& item : kShopItems) {
        paths.push_back(Joined(kPricePrefix, item.key));
        paths.push_back(Joined(kOfferPrefix, item.key));
        paths.push_back(miner + Joined(kCountPrefix, item.key));
    }
    AddPaths<NhanVat>(miner, kMinerFields, paths);
    AddPaths<VatThe>(std::string(kObjectsName) + ".0.", kObjectFields, paths);
    AddPaths<MHieuUngSangToi>(std::string(kFadeName) + ".", kFadeFields, paths);
    AddPaths<MBangThongBao>(std::string(kMessageBoxName) + ".", kMessageBoxFields, paths);
    AddPaths<MGioiThieuHang>(std::string(kIntroName) + ".", kIntroFields, paths);
    paths.emplace_back(kPlaySubStateName);
    for (const std::string_view name : {kFocusShownName, kFocusTargetName}) {
        paths.push_back(std::string(kFocusName) + "." + std::string(name));
    }
    for (const ButtonField& button : kButtons) {
        AddPaths<HinhAnh>(std::string(button.name) + ".", kButtonFields, paths);
    }
    for (const DialogImage& image : kDialogImages) {
        for (std::string_view part : kSizeParts) {
            paths.push_back(std::string(image.name) + "." + std::string(part));
        }
    }
    for (const TextImage& image : kTextImages) {
        paths.push_back(std::string(image.name) + "." + std::string(kTextPart));
        for (std::string_view part : kSizeParts) {
            paths.push_back(std::string(image.name) + "." + std::string(part));
        }
    }
    for (const RecordKey& record : kRecordKeys) {
        paths.push_back(std::string(kRecordsName) + "." + std::string(record.name));
    }
    return paths;
}
