#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "platform/PictureStore.h"
#include "platform/Platform.h"
#include "platform/WideScenery.h"
#include "platform/fake/FakeBackend.h"

namespace {

// Pictures of one colour each, counting their decodes; a picture named
// "Broken" fails to decode.
class CountingDecoder : public PictureDecoder {
public:
    CountingDecoder(Color32 colour, bool broken, std::atomic<int>& decodes)
        : colour_(colour), broken_(broken), decodes_(decodes) {}
    bool Decode(Color32* pixels, int width, int height, std::string& error) const override {
        ++decodes_;
        if (broken_) {
            error = "damaged PNG data";
            return false;
        }
        std::fill_n(pixels, static_cast<std::size_t>(width) * height, colour_);
        return true;
    }

private:
    Color32 colour_;
    bool broken_;
    std::atomic<int>& decodes_;
};

constexpr Color32 kGold{255, 200, 0, 255};

// A store over pictures 4 x 2 pixels large at density 2, with the fake
// backend installed for the error lines.
class PictureStoreTest : public ::testing::Test {
protected:
    PictureStoreTest() : previous_(InstallBackend(&backend)) {}
    ~PictureStoreTest() override {
        store.StopWorkers();
        InstallBackend(previous_);
    }

    std::shared_ptr<Texture> Load(std::string_view path) { return store.Load(path, find); }

    FakeBackend backend;
    PictureStore store;
    std::atomic<int> decodes = 0;
    int looks = 0;  // calls of the backend's look-up
    PictureStore::Find find = [this](std::string_view path) -> std::shared_ptr<PictureSource> {
        ++looks;
        if (path == "Missing") {
            return nullptr;
        }
        return std::make_shared<PictureSource>(
            std::make_shared<CountingDecoder>(kGold, path == "Broken", decodes), 4, 2, 2,
            std::string(path) + ".png");
    };

    PictureStore::LoadPicture load = [this](std::string_view path) { return Load(path); };

private:
    PlatformBackend* previous_;
};

TEST_F(PictureStoreTest, ALoadedPictureKnowsItsSizeAtOnceAndIsDecodedOnFirstNeed) {
    const std::shared_ptr<Texture> texture = Load("A");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "A");
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->designWidth(), 2);
    EXPECT_EQ(texture->designHeight(), 1);
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_EQ(decodes, 0);

    EXPECT_EQ(texture->GetPixel32(3, 1), kGold);
    EXPECT_EQ(decodes, 1);
    // Shared while held; a missing one is looked up once.
    EXPECT_EQ(Load("A"), texture);
    EXPECT_EQ(Load("Missing"), nullptr);
    EXPECT_EQ(Load("Missing"), nullptr);
    EXPECT_EQ(looks, 2);
}

TEST_F(PictureStoreTest, OfManyPicturesThoseLetGoOfAreLookedUpAgainAndThoseHeldAreKept) {
    std::vector<std::shared_ptr<Texture>> held;
    for (int i = 0; i < 300; ++i) {
        std::shared_ptr<Texture> texture = Load("P" + std::to_string(i));
        if (i % 2 == 0) {
            held.push_back(std::move(texture));
        }
    }
    ASSERT_EQ(looks, 300);
    for (int i = 0; i < 300; ++i) {
        const std::shared_ptr<Texture> again = Load("P" + std::to_string(i));
        ASSERT_NE(again, nullptr);
        if (i % 2 == 0) {
            EXPECT_EQ(again, held[static_cast<std::size_t>(i / 2)]) << i;
        }
    }
    EXPECT_EQ(looks, 450) << "each one let go of, and only those, looked up again";
}

TEST_F(PictureStoreTest, UploadedPixelsAreDroppedUnlessTheGameReadsThem) {
    const std::shared_ptr<Texture> drawn = Load("Drawn");
    EXPECT_EQ(drawn->UploadPixels()[0], kGold);
    drawn->ReleaseUploadedPixels();
    EXPECT_FALSE(drawn->HasPixels());
    // Read back after the drop: decoded again, and kept from then on.
    EXPECT_EQ(drawn->GetPixel32(0, 0), kGold);
    drawn->ReleaseUploadedPixels();
    EXPECT_TRUE(drawn->HasPixels());
    EXPECT_EQ(decodes, 2);

    // Composed pictures keep theirs.
    Texture composed(2, 2);
    composed.UploadPixels();
    composed.ReleaseUploadedPixels();
    EXPECT_TRUE(composed.HasPixels());
}

TEST_F(PictureStoreTest, ABrokenPictureIsNamedOnceDrawsNothingAndThenLoadsAsNull) {
    std::shared_ptr<Texture> broken = Load("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->UploadPixels()[0], (Color32{}));
    ASSERT_EQ(backend.errors.size(), 1u);
    EXPECT_EQ(backend.errors[0], "Cannot use the picture \"Broken.png\": damaged PNG data; it is left out.");
    broken.reset();
    EXPECT_EQ(Load("Broken"), nullptr);
    EXPECT_EQ(backend.errors.size(), 1u);
}

TEST_F(PictureStoreTest, WorkersDecodeAheadAndUploadsKeepToTheirBudgetInTheOrderQueued) {
    store.StartWorkers(2);
    store.DecodeAhead({"A", "B", "C", "D"}, load);
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 4);

    std::vector<std::string> uploaded;
    const auto upload = [&](const Texture& texture) {
        uploaded.push_back(texture.name);
        texture.UploadPixels();
        texture.ReleaseUploadedPixels();
    };
    // 8 pixels a picture: always one, even beyond the budget; a second only
    // within it (16), never past it (9).
    EXPECT_EQ(store.UploadDecoded(1, upload), 1);
    EXPECT_EQ(store.UploadDecoded(9, upload), 1);
    EXPECT_EQ(store.UploadDecoded(16, upload), 2);
    EXPECT_EQ(store.UploadDecoded(100, upload), 0);
    EXPECT_EQ(uploaded, (std::vector<std::string>{"A", "B", "C", "D"}));
    // Held by the store until the game asks; then nothing is decoded again.
    const std::shared_ptr<Texture> a = Load("A");
    EXPECT_EQ(a->GetPixel32(0, 0), kGold);
    EXPECT_EQ(decodes, 5);  // read back after its upload dropped the pixels
    EXPECT_EQ(looks, 4);
}

TEST_F(PictureStoreTest, APictureDecodedAheadBringsThePixelFactsItsWorkerFoundUntilTheGameTouchesItsPixels) {
    store.StartWorkers(1);
    const std::shared_ptr<Texture> ahead = Load("A");
    store.WaitForDecodes();
    ahead->UploadPixels();
    const PixelFacts* facts = ahead->DecodedFacts();
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(std::pair(facts->bandFirst, facts->bandEnd), std::pair(0, 2));
    EXPECT_TRUE(facts->oneColour);
    EXPECT_EQ(facts->colour, kGold);
    ahead->GetPixel32(0, 0);
    EXPECT_EQ(ahead->DecodedFacts(), nullptr) << "the game may change pixels it reads";

    store.StopWorkers();
    const std::shared_ptr<Texture> now = Load("B");
    now->UploadPixels();
    EXPECT_EQ(now->DecodedFacts(), nullptr) << "decoded on the game thread: nothing found ahead";
}

TEST_F(PictureStoreTest, APictureNeededBeforeItsDecodeAheadIsDecodedAtOnce) {
    // No workers: the queued decode never runs, and the draw cannot wait for it.
    const std::shared_ptr<Texture> texture = Load("A");
    store.DecodeAhead(*texture);
    EXPECT_EQ(texture->UploadPixels()[0], kGold);
    EXPECT_EQ(decodes, 1);

    // A claimed picture is not decoded again by a worker.
    store.StartWorkers(1);
    const std::shared_ptr<Texture> second = Load("B");
    EXPECT_EQ(second->UploadPixels()[0], kGold);
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 2);
}

TEST_F(PictureStoreTest, PicturesDecodedOnlyWhenAskedWaitForTheirTurn) {
    store.DecodeOnlyWhenAsked({"Background"});
    store.StartWorkers(1);
    const std::shared_ptr<Texture> background = Load("Background");
    const std::shared_ptr<Texture> button = Load("Button");
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 1);
    store.DecodeAhead(*background);
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(store.UploadDecoded(100, [](const Texture&) {}), 2);
}

TEST_F(PictureStoreTest, APicturesWidePartsAreDecodedWithIt) {
    // Decoded only when asked, the background and its scenery beside the field alike.
    store.DecodeOnlyWhenAsked({"Location"});
    store.StartWorkers(1);
    const std::shared_ptr<Texture> location = Load("Location");
    location->wideParts = Load(WidePartsPath("Location"));
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 0);
    store.DecodeAhead(*location);
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(store.UploadDecoded(100, [](const Texture&) {}), 2);
}

}  // namespace

TEST_F(PictureStoreTest, DecodesAheadKeepToTheirBudgetUntilThePicturesAreUsed) {
    // Room for one picture of 8 pixels decoded ahead and not used.
    store.LimitAhead(8);
    store.StartWorkers(2);
    store.DecodeAhead({"A", "B", "C"}, load);
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 1);

    // A read (as a draw) of the first gives its room to the next.
    const std::shared_ptr<Texture> a = Load("A");
    EXPECT_EQ(a->GetPixel32(0, 0), kGold);
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 2);
    // One the game asks for is decoded beyond the budget, and counts in it.
    std::shared_ptr<Texture> d = Load("D");
    store.DecodeAhead(*d);
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 3);
    Load("B")->source()->Used();
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 3);
    // One let go of gives its room back too: C's turn.
    d.reset();
    store.WaitForDecodes();
    EXPECT_EQ(decodes, 4);
}
