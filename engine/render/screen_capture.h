#pragma once

// Captures the running scene into a PNG file (screenshots for sharing). The
// scene is drawn afresh for the capture, into the director's frame target
// when it has one of ours, or offscreen at the visible size when drawing is
// off. The callback comes on the main thread in the next frame loop, never
// from inside the call, so a screen can start a capture from a button.

#include <functional>
#include <string>

namespace engine {

// `path` is the file written (also when the capture failed).
using CaptureCallback = std::function<void(bool succeeded, const std::string& path)>;

// A relative name lands in the writable folder.
void captureScreen(const CaptureCallback& done, const std::string& fileName);

}  // namespace engine
