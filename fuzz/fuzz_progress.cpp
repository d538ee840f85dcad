// A puzzle's progress file as the player's disk may hold it: torn, edited or
// from another build of the puzzle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/services/file_utils.h"
#include "lib/storage.h"
#include "models/model_game_selector_item.h"
#include "models/model_level.h"

namespace {

const std::shared_ptr<ModelGameSelectorItem>& puzzle() {
    static const std::shared_ptr<ModelGameSelectorItem> item = [] {
        auto made = std::make_shared<ModelGameSelectorItem>();
        made->setIdx(7);
        made->setBuild(1);
        made->setWidth(5);
        made->setHeight(4);
        made->setSequence("01100111101001011110");
        return made;
    }();
    return item;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/tessarine-fuzz-progress-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    engine::FileUtils::instance().setWritablePath(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ModelLevel probe;
    if (!probe.initWithGameSelectorItem(puzzle())) std::abort();
    // Plain write: the atomic writer's flush to disk would make each run
    // take milliseconds.
    std::ofstream(morvane::Storage::getDataFilePath(probe.getUserDataFilename()), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::FileUtils::instance().purgeCache();
    ModelLevel level;
    level.initWithGameSelectorItem(puzzle());
    (void)level.getUserSequence();
    return 0;
}
