/*
 * Builds a whole PNG in memory and then writes it in one go. WritePng lays down the signature and
 * header, has FilteredRows turn the pixels into filtered scanlines, compresses these with zlib
 * into a single IDAT chunk and closes with IEND. PutChunk frames the chunks and PutU32 supplies
 * the big-endian numbers that the format asks for.
 */
#include "PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

void PutU32(std::vector<unsigned char>& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value >> 24));
    out.push_back(static_cast<unsigned char>(value >> 16));
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, so `start` is taken after the
    // length is written.
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

// Paeth predictor of the PNG filter type 4.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    // Ties go to a, then b, then c, the order a decoder also uses. With a = 100, b = 50, c = 60
    // the estimate is 90, at distances 10, 40 and 30, so a wins.
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Filtered scanlines: each row takes the filter with the smallest sum of
// absolute byte values, the usual heuristic.
std::vector<unsigned char> FilteredRows(const Picture& picture) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    std::vector<unsigned char> out;
    out.reserve((rowBytes + 1) * picture.height);
    std::vector<unsigned char> previous(rowBytes, 0);
    std::vector<unsigned char> current(rowBytes);
    std::vector<unsigned char> candidate(rowBytes);
    std::vector<unsigned char> best(rowBytes);
    for (int y = 0; y < picture.height; ++y) {
        // Reading pixels as bytes relies on Rgba being exactly four bytes in the order r, g, b, a.
        const auto* row = reinterpret_cast<const unsigned char*>(&picture.at(0, y));
        current.assign(row, row + rowBytes);
        long bestScore = -1;
        int bestFilter = 0;
        for (int filter = 0; filter <= 4; ++filter) {
            long score = 0;
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // The left neighbour is the same channel one pixel, or four bytes, back; outside
                // the picture it counts as 0.
                const int a = i >= 4 ? current[i - 4] : 0;
                const int b = previous[i];
                const int c = i >= 4 ? previous[i - 4] : 0;
                int predicted = 0;
                switch (filter) {
                    case 1:
                        predicted = a;
                        break;
                    case 2:
                        predicted = b;
                        break;
                    case 3:
                        predicted = (a + b) / 2;
                        break;
                    case 4:
                        predicted = Paeth(a, b, c);
                        break;
                    default:
                        break;
                }
                // The difference wraps modulo 256, which the decoder undoes: 10 - 20 is stored as
                // 246 and scores 256 - 246 = 10.
                const auto value = static_cast<unsigned char>(current[i] - predicted);
                candidate[i] = value;
                score += value < 128 ? value : 256 - value;
            }
            // The strict comparison leaves a tie with the lower filter number, so the choice is
            // repeatable.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = filter;
                // What lands in `candidate` is stale, but the next filter overwrites all of it.
                best.swap(candidate);
            }
        }
        out.push_back(static_cast<unsigned char>(bestFilter));
        out.insert(out.end(), best.begin(), best.end());
        // The next row is predicted from this row's unfiltered bytes, so `current` is kept here
        // and not `best`.
        previous.swap(current);
    }
    return out;
}

}  // namespace

bool WritePng(const Picture& picture, const std::string& file, int level) {
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutU32(header, static_cast<std::uint32_t>(picture.width));
    PutU32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);

    const std::vector<unsigned char> raw = FilteredRows(picture);
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK) {
        return false;
    }
    // compressBound gave only an upper limit; compress2 has since put the real length in
    // `packedSize`.
    packed.resize(packedSize);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});

    FILE* f = std::fopen(file.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The file is closed even after a short write, and a failed close counts as failure because
    // buffered bytes may be flushed only then.
    return std::fclose(f) == 0 && written;
}
