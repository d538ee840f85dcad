#pragma once

// The native functions the phone's side calls (a rewarded video completed or
// failed) reach the game through handlers registered here by name. Invoking
// is safe from any thread; the handler runs on the calling thread, so it must
// itself be thread-safe (the game's handlers only store an atomic flag).

#include <functional>
#include <string>

namespace engine {

// Replaces any handler of that name; an empty function removes it.
void registerNativeCallback(const std::string& name, std::function<void()> handler);
void unregisterNativeCallback(const std::string& name);
// False when no handler has that name.
bool invokeNativeCallback(const std::string& name);

}  // namespace engine
