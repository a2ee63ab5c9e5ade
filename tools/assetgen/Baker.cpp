/*
 * Bakes the catalogue's pictures at each density, then its sounds and, when a folder is given for
 * them, the icons, and returns a report of counts, warnings and errors. For one density, worker
 * threads fill a vector of pictures in two waves, first those with a source of their own and then
 * those mirrored or derived from them; the finished vector is then written out as PNG files and
 * also feeds the wide scenery and the contact sheet. Jobs share that vector without a lock because
 * each writes only its own slots, while messages added by jobs go through a mutex. Failures do not
 * stop the run: a picture that cannot be made becomes a placeholder, and a file that cannot be
 * written becomes an error in the report.
 */
#include "Baker.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "ContactSheet.h"
#include "Derivations.h"
#include "GlyphFonts.h"
#include "GlyphTables.h"
#include "IconSet.h"
#include "PngWriter.h"
#include "SoundSynth.h"
#include "SvgSource.h"
#include "TextPictures.h"
#include "WideBackgrounds.h"
#include "WideParts.h"
#include "catalogue/ResourceCatalogue.h"
#include "platform/Density.h"
#include "platform/WideScenery.h"

namespace {

// Runs `job(i)` for i in 0..count-1 on `threads` threads.
void RunParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& job) {
    // Shared counter from which each thread draws its next index, so a slow job does not hold up
    // the others. Jobs run in no fixed order and must not throw, since an exception leaving a
    // std::thread ends the program.
    std::atomic<std::size_t> next = 0;
    auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            job(i);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: with threads = 4, three are started here.
    // With threads = 1 all jobs run on the caller, in order.
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& thread : pool) {
        thread.join();
    }
}

// State of one bake, meant for a single Run: the counts and messages in report_ add up and are not
// reset.
class BakeRun {
public:
    BakeRun(const BakeOptions& options)
        : options_(options),
          assets_(ResourceCatalogue::AllImages()),
          pictures_(assets_.size()),
          placeholder_(assets_.size(), 0) {
        for (std::size_t i = 0; i < assets_.size(); ++i) {
            index_[assets_[i].path] = i;
        }
        // hardware_concurrency may return 0 when the number is unknown; the maximum then leaves
        // one thread.
        threads_ = options.threads > 0 ? options.threads
                                       : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    }

    // Every picture at every density (the contact sheet of density 1 among
    // them), then the sounds and the icons.
    BakeReport Run() {
        // The loop counter is the member that the jobs read as their density. It changes only
        // between two calls of BakeDensity, when the threads of the previous one have been joined.
        for (density_ = 1; density_ <= kMaxDensity; ++density_) {
            BakeDensity();
        }
        WriteSounds();
        if (!options_.iconsDir.empty()) {
            const std::vector<std::string> errors =
                BakeIcons(options_.artDir, options_.iconsDir, options_.iconName);
            report_.errors.insert(report_.errors.end(), errors.begin(), errors.end());
        }
        // Threads add warnings in varying order, and the same warning can come back at each
        // density. Sorting gives a stable report and brings equal lines together, which unique
        // needs because it removes only neighbours.
        std::sort(report_.warnings.begin(), report_.warnings.end());
        report_.warnings.erase(std::unique(report_.warnings.begin(), report_.warnings.end()),
                               report_.warnings.end());
        return report_;
    }

private:
    void BakeDensity() {
        // The flags of the previous density must go, or a picture that succeeds this time would
        // still count as a placeholder and pass that on to those made from it.
        std::fill(placeholder_.begin(), placeholder_.end(), 0);
        // Pictures drawn from their own sources (or lettered, or glyphs) come first;
        // mirrored and derived ones start from those.
        std::vector<std::size_t> first;
        std::vector<std::size_t> second;
        for (std::size_t i = 0; i < assets_.size(); ++i) {
            const ImageAsset& asset = assets_[i];
            // Glyphs are not baked one by one: a single job per font, added below, fills the whole
            // series.
            if (asset.group->source == ImageSource::Glyph) {
                continue;
            }
            (NeedsSource(asset) ? second : first).push_back(i);
        }
        std::vector<std::function<void()>> jobs;
        for (std::size_t i : first) {
            jobs.push_back([this, i] { BakeOwn(i); });
        }
        for (const GlyphFont& font : ResourceCatalogue::kFonts) {
            jobs.push_back([this, &font] { BakeFont(font); });
        }
        RunParallel(jobs.size(), threads_, [&jobs](std::size_t j) { jobs[j](); });
        // The first call returns only after its threads are joined, so the sources are complete
        // when this wave reads them. Order within a wave is not fixed, so a picture here must not
        // start from another one of the same wave.
        RunParallel(second.size(), threads_, [&](std::size_t j) { BakeFromSource(second[j]); });

        WritePictures();
        WriteWideParts();
        if (density_ == 1) {
            ReportMissing();
        }
    }

    // Whether the picture is made from another one (no source of its own).
    bool NeedsSource(const ImageAsset& asset) const {
        const ImageGroup& group = *asset.group;
        // In a walking series of 8, members 5 to 8 are mirrors of 1 to 4.
        const bool mirrored = group.source == ImageSource::Walking && asset.member > group.count / 2;
        if (group.source != ImageSource::Derived && !mirrored) {
            return false;
        }
        // A drawn SVG always wins over a derivation or a mirror.
        return !FindSvgSource(options_.artDir, asset.path).has_value();
    }

    void Warn(std::string message) {
        const std::lock_guard lock(mutex_);
        report_.warnings.push_back(std::move(message));
    }

    // The placeholder takes the catalogue size and path of the picture itself, so later steps find
    // a picture in the slot; the flag tells them that it is not real art.
    void MarkPlaceholder(std::size_t i) {
        const ImageAsset& asset = assets_[i];
        pictures_[i] = Placeholder(asset.group->width, asset.group->height, asset.path, density_);
        placeholder_[i] = 1;
    }

    // A drawn SVG comes first, even for a lettered picture. Without one, a text picture is
    // lettered and anything else becomes a placeholder.
    void BakeOwn(std::size_t i) {
        const ImageAsset& asset = assets_[i];
        const ImageGroup& group = *asset.group;
        const std::optional<SvgSource> source = FindSvgSource(options_.artDir, asset.path);
        if (!source) {
            if (group.source == ImageSource::Text) {
                pictures_[i] = RenderTextPicture(group, asset.member, options_.artDir, density_);
            } else {
                MarkPlaceholder(i);
            }
            return;
        }
        // These pictures must have the catalogue size, so pixel sizes are passed: 100 x 50 at
        // density 3 asks for 300 x 150. For the others, zeros are passed and no size is checked
        // afterwards.
        const bool exact = group.fixedSize || group.source == ImageSource::Text;
        int ownWidth = 0;
        int ownHeight = 0;
        std::string error;
        Picture picture =
            RenderSvg(*source, exact ? group.width * density_ : 0, exact ? group.height * density_ : 0,
                      ownWidth, ownHeight, error, density_);
        if (picture.empty()) {
            Warn("assetgen: warning: " + source->file + source->layer + ": " + error +
                 "; baked a placeholder for " + asset.path);
            MarkPlaceholder(i);
            return;
        }
        // The SVG's own size is compared in design units, without the density. A mismatch only
        // warns, and the stretched picture is kept.
        if (exact && (ownWidth != group.width || ownHeight != group.height)) {
            Warn("assetgen: warning: " + source->file + " is " + std::to_string(ownWidth) + "x" +
                 std::to_string(ownHeight) + " but " + asset.path + " must be " +
                 std::to_string(group.width) + "x" + std::to_string(group.height) + "; stretched to fit");
        }
        pictures_[i] = std::move(picture);
    }

    void BakeFromSource(std::size_t i) {
        const ImageAsset& asset = assets_[i];
        const ImageGroup& group = *asset.group;
        std::size_t from = 0;
        // The mirror's source lies half a series earlier: with a count of 8, member 6 starts from
        // member 2.
        if (group.source == ImageSource::Walking) {
            from = index_.at(ResourceCatalogue::MemberPath(group, asset.member - group.count / 2));
        } else {
            from = index_.at(std::string(ResourceCatalogue::Image(group.derivedFrom).path));
        }
        // Mirroring or deriving a placeholder would hide that the art is absent, so this picture
        // gets a placeholder of its own and is reported as well.
        if (placeholder_[from]) {
            MarkPlaceholder(i);
            return;
        }
        if (group.source == ImageSource::Walking) {
            pictures_[i] = Mirrored(pictures_[from]);
        } else {
            // With first = 1 and count = 4, member 3 passes 3 and 5; a count of 0 passes 1 as the
            // last of the two.
            pictures_[i] = Derive(group.derivation, pictures_[from], asset.member - group.first + 1,
                                  std::max(1, group.count + 1), density_);
        }
    }

    void BakeFont(const GlyphFont& font) {
        const GlyphTable table = GlyphTableOf(font.series);
        std::vector<Picture> glyphs = RenderGlyphFont(font, table.codes, table.widths, density_);
        const ImageGroup& group = ResourceCatalogue::Image(font.series);
        // Members count from 1 and glyphs from 0. If fewer glyphs came back than the series holds,
        // the remaining members become placeholders and the font gets one warning below.
        for (int n = 1; n <= group.count; ++n) {
            const std::size_t i = index_.at(ResourceCatalogue::MemberPath(group, n));
            if (static_cast<std::size_t>(n) <= glyphs.size()) {
                pictures_[i] = std::move(glyphs[n - 1]);
            } else {
                pictures_[i] = Placeholder(8, group.height, assets_[i].path, density_);
                placeholder_[i] = 1;
            }
        }
        if (glyphs.size() < static_cast<std::size_t>(group.count)) {
            Warn("assetgen: warning: no glyph table or font file for " + std::string(group.path));
        }
    }

    void WritePictures() {
        namespace fs = std::filesystem;
        // Folders are made on one thread before the writers start, so each file finds its parent
        // in place.
        for (const ImageAsset& asset : assets_) {
            fs::create_directories(fs::path(options_.outDir + "/" + asset.path).parent_path());
        }
        // The contact sheet is one large picture: it is drawn beside the file writes.
        std::thread sheet([this] {
            if (density_ == 1) {
                WriteSheet();
            }
        });
        RunParallel(assets_.size(), threads_, [this](std::size_t i) {
            const std::string file =
                options_.outDir + "/" + DensityFileName(assets_[i].path, density_, ".png");
            if (!WritePng(pictures_[i], file)) {
                const std::lock_guard lock(mutex_);
                report_.errors.push_back("cannot write " + file);
            }
        });
        sheet.join();
        // Adds up over the densities: 100 pictures at three densities count as 300.
        report_.images += static_cast<int>(assets_.size());
    }

    // The scenery beside each full-screen background, for screens of another
    // shape, from the background as just baked.
    void WriteWideParts() {
        namespace fs = std::filesystem;
        const auto& backgrounds = kBackgroundsWithWideParts;
        for (ImageId id : backgrounds) {
            fs::create_directories(
                fs::path(options_.outDir + "/" + WidePartsPath(ResourceCatalogue::Path(id))).parent_path());
        }
        RunParallel(backgrounds.size(), threads_, [this, &backgrounds](std::size_t j) {
            const std::string path = ResourceCatalogue::Path(backgrounds[j]);
            const std::size_t i = index_.at(path);
            // A placeholder has no scenery to continue, so no parts are made; the return ends only
            // this job.
            if (placeholder_[i]) {
                return;
            }
            const std::string partsPath = WidePartsPath(path);
            const std::string art = options_.artDir + "/" + partsPath + ".svg";
            std::string warning;
            // An empty art path tells MakeWideParts that no drawn SVG exists for these parts.
            const Picture parts =
                MakeWideParts(pictures_[i], density_, fs::is_regular_file(art) ? art : "", warning);
            if (!warning.empty()) {
                Warn(warning);
            }
            const std::string file = options_.outDir + "/" + DensityFileName(partsPath, density_, ".png");
            if (!WritePng(parts, file)) {
                const std::lock_guard lock(mutex_);
                report_.errors.push_back("cannot write " + file);
            }
        });
        report_.images += static_cast<int>(backgrounds.size());
    }

    // Sounds have no density, so they are written once per run and their count is set, not added.
    void WriteSounds() {
        namespace fs = std::filesystem;
        for (const SoundAsset& sound : ResourceCatalogue::kSounds) {
            fs::create_directories(fs::path(options_.outDir + "/" + std::string(sound.path)).parent_path());
        }
        RunParallel(ResourceCatalogue::kSounds.size(), threads_, [this](std::size_t i) {
            const SoundAsset& sound = ResourceCatalogue::kSounds[i];
            const std::string file = options_.outDir + "/" + std::string(sound.path) + ".wav";
            if (!WriteWav(SynthesiseSound(sound.id), file)) {
                const std::lock_guard lock(mutex_);
                report_.errors.push_back("cannot write " + file);
            }
        });
        report_.sounds = static_cast<int>(ResourceCatalogue::kSounds.size());
    }

    void WriteSheet() {
        namespace fs = std::filesystem;
        if (options_.sheetFile.empty()) {
            return;
        }
        std::vector<SheetEntry> entries;
        for (std::size_t i = 0; i < assets_.size(); ++i) {
            // Points into pictures_, whose size is fixed at construction, so the addresses stay
            // valid while the sheet is drawn.
            entries.push_back({assets_[i].path, &pictures_[i]});
        }
        fs::create_directories(fs::path(options_.sheetFile).parent_path());
        if (!WriteContactSheet(entries, options_.sheetFile)) {
            const std::lock_guard lock(mutex_);
            report_.errors.push_back("cannot write " + options_.sheetFile);
        }
    }

    // One warning per picture or series that still has no drawn source.
    void ReportMissing() {
        // Grouping by address gathers the members of one series under one key. The map's order
        // therefore means nothing, but Run sorts the lines later.
        std::map<const ImageGroup*, std::vector<int>> missing;
        for (std::size_t i = 0; i < assets_.size(); ++i) {
            if (placeholder_[i]) {
                missing[assets_[i].group].push_back(assets_[i].member);
                ++report_.placeholders;
            }
        }
        for (const auto& [group, members] : missing) {
            std::string line = "assetgen: warning: no drawn source, baked a placeholder: ";
            if (group->count == 0) {
                line += std::string(group->path) + " (wants " + std::string(group->path) + ".svg)";
            } else {
                std::string stem(group->path);
                if (stem.back() == '/') {
                    stem.pop_back();
                }
                // Of a walking series only the right-walking half is drawn; the rest is mirrored.
                std::vector<int> wanted = members;
                if (group->source == ImageSource::Walking) {
                    std::erase_if(wanted, [group](int n) { return n > group->count / 2; });
                }
                // The list can end up empty when only the mirrored half failed, for instance when
                // member 6 of 8 has its own SVG that does not render. The full list then keeps
                // front and back valid.
                if (wanted.empty()) {
                    wanted = members;
                }
                // Names only the first and last member: missing 3, 5 and 9 reads as 3 .. 9,
                // although some between them may be drawn.
                line += ResourceCatalogue::MemberPath(*group, wanted.front()) + " .. " +
                        ResourceCatalogue::MemberPath(*group, wanted.back()) + " (wants " + stem +
                        ".svg with groups frame" + std::to_string(wanted.front()) + " .. frame" +
                        std::to_string(wanted.back()) + ", or one SVG per picture)";
            }
            // Needs no lock, because all worker threads have been joined by now.
            report_.warnings.push_back(line);
        }
    }

    // Held by reference, so the caller's options must outlive the run.
    const BakeOptions& options_;
    // Must stay declared before the two vectors below, as members are initialised in this order
    // and both take their size from it.
    std::vector<ImageAsset> assets_;
    std::vector<Picture> pictures_;
    // A char per picture and not vector<bool>, whose packed bits would make threads setting
    // neighbouring flags collide.
    std::vector<char> placeholder_;
    // Filled in the constructor and only read afterwards, so jobs look up paths without a lock.
    std::map<std::string, std::size_t> index_;
    int threads_ = 1;
    int density_ = 1;  // pixels per design unit of the pictures being baked
    std::mutex mutex_;
    BakeReport report_;
};

}  // namespace

BakeReport Bake(const BakeOptions& options) {
    return BakeRun(options).Run();
}
