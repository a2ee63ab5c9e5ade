// assetgen: bakes every image and sound the game loads into an assets folder.
//
//   assetgen --art assets/art --out build/assets [--sheet contact-sheet.png]
//            [--icons build/icons --icon-name com.zandrel.mine] [--threads N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Baker.h"

// Exits with 2 for a bad command line, 1 when the bake reports errors and 0 otherwise; warnings
// and placeholders leave the status alone.
int main(int argc, char** argv) {
    BakeOptions options;
    // Arguments are taken in pairs of flag and value; the bound keeps argv[i + 1] in range, and a
    // repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--art") {
            options.artDir = value;
        } else if (flag == "--out") {
            options.outDir = value;
        } else if (flag == "--sheet") {
            options.sheetFile = value;
        } else if (flag == "--icons") {
            options.iconsDir = value;
        } else if (flag == "--icon-name") {
            options.iconName = value;
        } else if (flag == "--threads") {
            options.threads = std::atoi(value.c_str());
        } else {
            std::fprintf(stderr, "assetgen: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    // Comparing the two empty() results is true when just one icon option is given, so both or
    // neither pass.
    if (options.artDir.empty() || options.outDir.empty() ||
        options.iconsDir.empty() != options.iconName.empty()) {
        std::fprintf(stderr,
                     "usage: assetgen --art DIR --out DIR [--sheet FILE] [--icons DIR --icon-name NAME] "
                     "[--threads N]\n");
        return 2;
    }
    // A steady clock is never set back, so a change of the system time cannot distort the measured
    // duration.
    const auto start = std::chrono::steady_clock::now();
    const BakeReport report = Bake(options);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (const std::string& warning : report.warnings) {
        std::fprintf(stderr, "%s\n", warning.c_str());
    }
    // Errors such as those of BakeIcons carry no program prefix, so it is added here, unlike for
    // the warnings above.
    for (const std::string& error : report.errors) {
        std::fprintf(stderr, "assetgen: error: %s\n", error.c_str());
    }
    std::printf("assetgen: baked %d images and %d sounds in %.2f s", report.images, report.sounds,
                elapsed.count());
    // The summary line is still open, so this note joins it before the newline.
    if (report.placeholders > 0) {
        std::printf(" (%d placeholders for missing art)", report.placeholders);
    }
    std::printf("\n");
    return report.errors.empty() ? 0 : 1;
}
