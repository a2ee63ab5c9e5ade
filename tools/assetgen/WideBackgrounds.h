// The backgrounds the baker draws wide parts for (platform/WideScenery.h):
// every picture drawn over the whole field, or across it as the play page's
// surface and underground.
#pragma once

#include <array>

#include "catalogue/ResourceCatalogue.h"

inline constexpr std::array kBackgroundsWithWideParts = {
    ImageId::NenGioiThieu, ImageId::AnhNenDau,   ImageId::NenCaiDat, ImageId::QuayBanHang,  ImageId::MDBienCa,
    ImageId::MDDongBang,   ImageId::MDRungNui,   ImageId::MDSaMac,   ImageId::MDThaoNguyen, ImageId::LDBienCa,
    ImageId::LDDongBang,   ImageId::LDRungNui,   ImageId::LDSaMac,   ImageId::LDThaoNguyen, ImageId::HouseAd,
    ImageId::HouseAdVideo, ImageId::ConsentForm,
};
