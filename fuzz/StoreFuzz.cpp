// The store file as the game finds it at start: any bytes in store.json.
// The store must read it or move it aside, never crash, and answer only
// string values.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "fuzz/FuzzFolder.h"
#include "platform/sdl/FileStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    folder.Empty();
    std::ofstream(folder.path + "/store.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    FileStore store;
    store.log = [](std::string_view) {};
    store.logError = [](std::string_view) {};
    store.Open(folder.path);
    // The keys the game reads.
    for (const char* key : {"luutrochoi.bmt", "luucaidat.bmt", "RemoveAd"}) {
        if (const auto value = store.Get(key)) {
            volatile std::size_t length = value->size();
            (void)length;
        }
    }
    return 0;
}
