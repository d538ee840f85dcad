#pragma once

// The callback that receives the outcome of a catalogue list request.

#include <functional>

#include "managers/server_side_data_state.h"

namespace engine {
class JsonDocument;
}

// The document belongs to the request and is gone once the callback returns;
// it is null on failure and when the answer was not JSON.
using ServerSideDataCallback = std::function<void(kServerSideDataResponseState state, const engine::JsonDocument* json)>;
