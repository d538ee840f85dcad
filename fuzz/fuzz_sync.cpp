// The game server's answer to the player report: an envelope whose "d" is
// itself a JSON text, read member by member.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/services/json.h"
#include "managers/sync_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto envelope = engine::JsonDocument::parse(std::string(reinterpret_cast<const char*>(data), size));
    const auto answer = SyncManager::validateResponseAndCreateDataJson(envelope.get());
    if (answer) (void)SyncManager::readAnswer(answer->root());
    return 0;
}
