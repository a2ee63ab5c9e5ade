// The smallest world of the mine field for the gameplay tests: the test
// backend, a controller at scale 1, and helpers that make objects of a kind
// at a given place and size, and the miner with named blank images.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/KindTable.h"
#include "gameplay/NhanVat.h"
#include "gameplay/VatThe.h"
#include "platform/fake/FakeBackend.h"
#include "shell/Zandrel.h"
#include "widgets/MChuoiKyTuAnh.h"

struct MineWorld {
    FakeBackend fake;
    Zandrel game;

    MineWorld() { game.tile = {1, 1}; }

    static std::shared_ptr<Texture> Named(std::string name, int width = 4, int height = 4) {
        auto texture = std::make_shared<Texture>(width, height);
        texture->name = std::move(name);
        return texture;
    }

    // An object of kind `number` with the kind's values, at (x, y), w × h.
    std::shared_ptr<VatThe> Object(int number, int x, int y, int w, int h) {
        const ObjectKind& kind = KindByNumber(number);
        auto images = std::make_shared<TextureList>();
        for (int i = 0; i < KindImageCount(kind); ++i) {
            images->push_back(Named(std::string(kind.suffix) + "/" + std::to_string(i), w, h));
        }
        return std::make_shared<VatThe>(
            game, images, kind.kieudongtinh, kind.vungtocdo, kind.tenvatthe, kind.theloai,
            Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)},
            1, kind.giatri, kind.donang, kind.diembigap, 1, 1);
    }

    // The miner with images named "miner/0".."miner/10", "hook/open",
    // "hook/closed" and "blast/0".."blast/4".
    std::unique_ptr<NhanVat> Miner(MChuoiKyTuAnh* valueLabels = nullptr,
                                   MChuoiKyTuAnh* rewardNames = nullptr) {
        TextureList body;
        for (int i = 0; i < NhanVat::kMinerImageCount; ++i) {
            body.push_back(Named("miner/" + std::to_string(i)));
        }
        const TextureList hooks{Named("hook/open"), Named("hook/closed")};
        TextureList blast;
        for (int i = 0; i < 5; ++i) {
            blast.push_back(Named("blast/" + std::to_string(i)));
        }
        return std::make_unique<NhanVat>(
            game, valueLabels, rewardNames, body, hooks, blast, 500, 0, 0, 0, 0, 0, 0, 0, "english",
            std::make_shared<SoundClip>("AmThanh/AmPhongDay"),
            std::make_shared<SoundClip>("AmThanh/AmKeoDay"), std::make_shared<SoundClip>("AmThanh/AmAnTien"),
            std::make_shared<SoundClip>("AmThanh/AmBoSuuTap"), 1, 1);
    }

    // One activity step of the play field as the play page runs it: walk,
    // rope, hit test, blast.
    void PlayStep() {
        game.nvonglao->DiChuyen();
        game.nvonglao->HoatDongThaDayKeo(game.thoigianchoi, game.manchoi, game.kichthuocam);
        game.HookHitTest();
        game.ApplyKegBlast();
    }

    // Casts the hook at swing angle `angle` with a tap low in the field.
    void CastAt(int angle) {
        game.nvonglao->gocxoay = angle;
        fake.PressPointerAtDesign(320, 400);
        game.nvonglao->CatchInputThaDayKeo(game.kichthuocam);
        fake.NextFrame();
    }
};

// A tiny bitmap font for label tests: the digits, "$", "-" and " ", each
// glyph 3 × 5 white pixels; other characters are dropped by the renderer.
struct TinyFont {
    static constexpr std::string_view kValues[] = {"0", "1", "2", "3", "4", "5", "6",
                                                   "7", "8", "9", "$", "-", " "};
    static constexpr int kWidths[] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

    static MChuoiKyTuAnh Renderer() {
        std::vector<std::shared_ptr<Texture>> glyphs;
        for (std::size_t i = 0; i < std::size(kValues); ++i) {
            auto glyph = std::make_shared<Texture>(3, 5);
            glyph->Fill({255, 255, 255, 255});
            glyphs.push_back(glyph);
        }
        auto dot = std::make_shared<Texture>(1, 1);
        return MChuoiKyTuAnh(glyphs, kWidths, kValues, dot, 1, 100, 30);
    }
};
