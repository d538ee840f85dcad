#pragma once

// The outcome of a catalogue list request and the callback that receives it.

#include <functional>

namespace engine {
class JsonDocument;
}

enum kServerSideDataResponseState {
    kServerSideDataResponseStateFailed = 0,
    kServerSideDataResponseStateSuccess = 2,
};

// The document belongs to the request and is gone once the callback returns;
// it is null on failure and when the answer was not JSON.
using ServerSideDataCallback = std::function<void(kServerSideDataResponseState state, const engine::JsonDocument* json)>;
