// The controller's part of the automation state dump: every value named by
// its field name, nested objects for the owned widgets.

#include <nlohmann/json.hpp>

#include "shell/Zandrel.h"

void Zandrel::DumpState(nlohmann::json& state) const {
    // Screen and scale.
    state["ktmanhinh"] = {
        {"x", ktmanhinh.x}, {"y", ktmanhinh.y}, {"width", ktmanhinh.width}, {"height", ktmanhinh.height}};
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
        state["bangthongbao"] = {{"htbangthongbao", bangthongbao->htbangthongbao}, {"ma", bangthongbao->ma}};
    }
    if (gthgioithieu != nullptr) {
        state["gthgioithieu"] = {{"hoatcanh", gthgioithieu->hoatcanh},
                                 {"thoigianchay", gthgioithieu->thoigianchay},
                                 {"baoboqua", gthgioithieu->baoboqua}};
    }
}
