// The cross-promotion deal answer of the game server.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/main_thread_queue.h"
#include "engine/services/file_utils.h"
#include "engine/services/json.h"
#include "managers/deal_cross_manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // An answer may name any banner address: every transfer goes to a port
    // where nothing listens, so fuzzing never reaches the network.
    ::setenv("http_proxy", "http://127.0.0.1:9", 1);
    ::setenv("https_proxy", "http://127.0.0.1:9", 1);
    ::setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
    char folder[] = "/tmp/tessarine-fuzz-deal-XXXXXX";
    if (::mkdtemp(folder) == nullptr) std::abort();
    engine::FileUtils::instance().setWritablePath(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto document = engine::JsonDocument::parse(std::string(reinterpret_cast<const char*>(data), size));
    DealCrossManager::manager()->syncNewDealInfo_parseResponse(document.get());
    (void)DealCrossManager::manager()->getDeal().isReady();
    engine::MainThreadQueue::instance().drain();
    return 0;
}
