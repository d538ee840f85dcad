#pragma once

// The outcome of a catalogue list request. The catalogue parse takes it as
// the screens receive it (scenes/server_side_data.h).

enum kServerSideDataResponseState {
    kServerSideDataResponseStateFailed = 0,
    kServerSideDataResponseStateSuccess = 2,
};
