#pragma once

// XML property lists (version 1.0) of string-keyed maps: the storage
// documents, the settings store and the sprite-frame atlases use them.
//
// Written kinds: bool -> <true/>/<false/>, int and byte -> <integer>, float and
// double -> <real>, string -> <string>, vector -> <array>, map -> <dict>.
// Bytes have no element of their own and come back as ints; floats come back
// as doubles that convert back to the same float. Empty values (Type::None)
// have no element and are left out. Keys are written in sorted order so that
// the same map always gives the same file.
//
// Read kinds: integer -> int (a number beyond 32 bits -> double), real ->
// double, true/false -> bool, string, array, dict. Elements of other kinds
// (date, data, ...) and damaged numbers are skipped with the key they belong
// to.

#include <optional>
#include <string>

#include "engine/services/value.h"

namespace engine {

// The property-list text of `map`.
std::string serializePlist(const ValueMap& map);
// The root dictionary of a property-list text; empty when it does not parse.
ValueMap parsePlist(const std::string& xml);
// The same, telling a damaged text (nullopt) from an empty dictionary.
std::optional<ValueMap> tryParsePlist(const std::string& xml);

// Replaces the file atomically (FileUtils); false when the write failed.
bool writePlist(const ValueMap& map, const std::string& path);
// Empty when the file is missing or is not a property list.
ValueMap readPlist(const std::string& path);

}  // namespace engine
