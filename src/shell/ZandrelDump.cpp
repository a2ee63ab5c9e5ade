// The controller's part of the automation state dump: every value named by
// its field name, nested objects for the owned widgets.

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "shell/Zandrel.h"

namespace {

// Every image button and picture, by field name.
struct ButtonField {
    const char* name;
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

nlohmann::json RectJson(const Rect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

// A texture's pixel size, or null without one.
nlohmann::json SizeJson(const Zandrel::TextureRef& texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    return {{"width", texture->width()}, {"height", texture->height()}};
}

}  // namespace

void Zandrel::DumpState(nlohmann::json& state) const {
    // Screen and scale.
    state["ktmanhinh"] = RectJson(ktmanhinh);
    state["tile"] = {{"x", tile.x}, {"y", tile.y}};
    state["chisolop"] = chisolop;

    // Page machine and input.
    state["tranghientai"] = tranghientai;
    state["trangtruocdo"] = trangtruocdo;
    state["luachon"] = luachon;
    state["pressEscape"] = pressEscape;
    state["blammoigame"] = blammoigame;
    state["blaydulieu"] = blaydulieu;
    state["chaythongbao"] = chaythongbao;
    state["chaychodoi"] = chaychodoi;
    state["chaykeoman"] = chaykeoman;
    state["hienthithucdon"] = hienthithucdon;
    state["trangthaitamdung"] = trangthaitamdung;
    state["bannerShow"] = bannerShow;
    state["mang"] = mang;

    // Game progress.
    state["manchoi"] = manchoi;
    state["thoigianchoi"] = thoigianchoi;
    state["chaytg"] = chaytg;
    state["diadiem"] = diadiem;
    state["muctieu"] = muctieu;
    state["phantrammuctieu"] = phantrammuctieu;
    state["diemkyluc"] = diemkyluc;
    state["diemsoluu"] = diemsoluu;
    state["sophaoluu"] = sophaoluu;
    state["soluongvatthe"] = soluongvatthe;

    // Settings and persistence.
    state["phienbangame"] = phienbangame;
    state["ngonngu"] = ngonngu;
    state["kichthuocam"] = kichthuocam;
    state["amhientai"] = amhientai;
    state["nhacquangcao"] = nhacquangcao;
    state["solansudung"] = solansudung;
    state["solandungdenhac"] = solandungdenhac;
    state["maluucaidat"] = maluucaidat;
    state["tepluucaidat"] = tepluucaidat;
    state["tepluutrochoi"] = tepluutrochoi;

    // The shop.
    state["tienhoamayman"] = tienhoamayman;
    state["tienphao"] = tienphao;
    state["tiendonghothoigian"] = tiendonghothoigian;
    state["tiendaykeothan"] = tiendaykeothan;
    state["tiennuocruavang"] = tiennuocruavang;
    state["tiennuocruakimcuong"] = tiennuocruakimcuong;
    state["tiensachsuutap"] = tiensachsuutap;
    state["hthoamayman"] = hthoamayman;
    state["htphao"] = htphao;
    state["htdonghothoigian"] = htdonghothoigian;
    state["htdaykeothan"] = htdaykeothan;
    state["htnuocruavang"] = htnuocruavang;
    state["htnuocruakimcuong"] = htnuocruakimcuong;
    state["htsachsuutap"] = htsachsuutap;
    state["tinhtrangmuaban"] = tinhtrangmuaban;
    state["ttVatPhamNow"] = ttVatPhamNow;
    state["ttVatPhamOld"] = ttVatPhamOld;

    // The sources of the text images.
    state["noidungthongbao"] = noidungthongbao;
    state["scdiemtientrinh"] = scdiemtientrinh;
    state["scsophao"] = scsophao;

    if (nvonglao != nullptr) {
        const NhanVat& miner = *nvonglao;
        state["nvonglao"] = {
            {"diemso", miner.diemso},
            {"dphao", miner.dphao},
            {"dhoamayman", miner.dhoamayman},
            {"ddonghothoigian", miner.ddonghothoigian},
            {"ddaykeothan", miner.ddaykeothan},
            {"dnuocruavang", miner.dnuocruavang},
            {"dnuocruakimcuong", miner.dnuocruakimcuong},
            {"dsachsuutap", miner.dsachsuutap},
            {"gocxoay", miner.gocxoay},
            {"chieukeo", miner.chieukeo},
            {"dangthadaykeo", miner.dangthadaykeo},
            {"dodaidaydatha", miner.dodaidaydatha},
            {"toadoxnv", miner.toadoxnv},
        };
    }
    nlohmann::json objects = nlohmann::json::array();
    for (const std::shared_ptr<VatThe>& object : mangvatthe) {
        if (object == nullptr) {
            continue;
        }
        objects.push_back({{"tenvatthe", object->tenvatthe},
                           {"theloai", object->theloai},
                           {"toadox", object->toadox},
                           {"toadoy", object->toadoy},
                           {"chieurong", object->chieurong},
                           {"chieudai", object->chieudai},
                           {"anhien", object->anhien},
                           {"giatri", object->giatri},
                           {"tinhtrang", object->tinhtrang}});
    }
    state["mangvatthe"] = std::move(objects);

    if (huquaman != nullptr) {
        state["huquaman"] = {
            {"chay", huquaman->chay}, {"husangdan", huquaman->husangdan}, {"hutoidan", huquaman->hutoidan}};
    }
    if (bangthongbao != nullptr) {
        const MBangThongBao& box = *bangthongbao;
        state["bangthongbao"] = {{"htbangthongbao", box.htbangthongbao},
                                 {"ma", box.ma},
                                 {"toado", {{"x", box.toado.x}, {"y", box.toado.y}}},
                                 {"toadocuoi", {{"x", box.toadocuoi.x}, {"y", box.toadocuoi.y}}},
                                 {"kieuchay", box.kieuchay},
                                 {"rongbang", box.rongbang},
                                 {"daibang", box.daibang}};
    }
    state["anhtdbtb"] = SizeJson(anhtdbtb);
    state["anhndbtb"] = SizeJson(anhndbtb);

    // The pictures and buttons.
    for (const ButtonField& button : kButtons) {
        if (const Button& built = this->*button.field) {
            // anh1 by its resource path: the picture the button shows when idle.
            state[button.name] = {{"tenhinhanh", built->tenhinhanh},
                                  {"anh1", built->anh1 != nullptr ? built->anh1->name : std::string()},
                                  {"bohinhanh", RectJson(built->bohinhanh)},
                                  {"slchon", built->slchon},
                                  {"nhapnhay", built->nhapnhay}};
        }
    }

    // The two records as they stand in the store (null when never written).
    const auto stored = [](const std::string& key) -> nlohmann::json {
        if (!PrefHasKey(key)) {
            return nullptr;
        }
        return PrefGetString(key);
    };
    state["records"] = {{"tepluutrochoi", stored(tepluutrochoi)}, {"tepluucaidat", stored(tepluucaidat)}};
    if (gthgioithieu != nullptr) {
        state["gthgioithieu"] = {{"hoatcanh", gthgioithieu->hoatcanh},
                                 {"thoigianchay", gthgioithieu->thoigianchay},
                                 {"baoboqua", gthgioithieu->baoboqua}};
    }
}
