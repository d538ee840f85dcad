/*
 * Looks up typed values in a string-keyed map, stores them there, and moves the whole map to and
 * from a property list file. The getters without a context hand the storage itself to their static
 * FromContext counterparts, so a nested or foreign map is read by the same rules as the storage's
 * own. Those counterparts share one lookup and differ in the conversion they apply. Setters change
 * memory alone; nothing reaches the disk until saveDataToFile is called.
 */
#include "lib/storage.h"

#include "engine/services/file_utils.h"
#include "engine/services/plist.h"

namespace morvane {
namespace {

// Uses find because the map is const and a read must not create the key. The result points into
// the map, so it is good only while that entry stays there; null means the key is absent.
const engine::Value* lookUp(const engine::ValueMap& context, const std::string& key) {
    const auto it = context.find(key);
    return it == context.end() ? nullptr : &it->second;
}

}  // namespace

bool Storage::isKeyExistInContext(const engine::ValueMap& context, const std::string& key) {
    return lookUp(context, key) != nullptr;
}

// The fallback answers for an absent key only. An entry of another kind still goes through the
// conversion, whatever that yields, and this holds for the other typed getters too.
bool Storage::getValueBoolFromContext(const engine::ValueMap& context, const std::string& key, bool fallback) {
    const engine::Value* value = lookUp(context, key);
    return value ? value->asBool() : fallback;
}

unsigned char Storage::getValueUnsignedCharFromContext(const engine::ValueMap& context, const std::string& key,
                                                       unsigned char fallback) {
    const engine::Value* value = lookUp(context, key);
    return value ? value->asByte() : fallback;
}

int Storage::getValueIntFromContext(const engine::ValueMap& context, const std::string& key, int fallback) {
    const engine::Value* value = lookUp(context, key);
    return value ? value->asInt() : fallback;
}

float Storage::getValueFloatFromContext(const engine::ValueMap& context, const std::string& key, float fallback) {
    const engine::Value* value = lookUp(context, key);
    return value ? value->asFloat() : fallback;
}

double Storage::getValueDoubleFromContext(const engine::ValueMap& context, const std::string& key,
                                          double fallback) {
    const engine::Value* value = lookUp(context, key);
    return value ? value->asDouble() : fallback;
}

std::string Storage::getValueStringFromContext(const engine::ValueMap& context, const std::string& key,
                                               const std::string& fallback) {
    const engine::Value* value = lookUp(context, key);
    return value ? value->asString() : fallback;
}

// Returns by value, so the caller may change the list without altering the map or the fallback.
engine::ValueVector Storage::getValueVectorFromContext(const engine::ValueMap& context, const std::string& key,
                                                       const engine::ValueVector& fallback) {
    const engine::Value* value = lookUp(context, key);
    return value ? value->asValueVector() : fallback;
}

bool Storage::getValueBool(const std::string& key, bool fallback) const {
    return getValueBoolFromContext(*this, key, fallback);
}
unsigned char Storage::getValueUnsignedChar(const std::string& key, unsigned char fallback) const {
    return getValueUnsignedCharFromContext(*this, key, fallback);
}
int Storage::getValueInt(const std::string& key, int fallback) const {
    return getValueIntFromContext(*this, key, fallback);
}
float Storage::getValueFloat(const std::string& key, float fallback) const {
    return getValueFloatFromContext(*this, key, fallback);
}
double Storage::getValueDouble(const std::string& key, double fallback) const {
    return getValueDoubleFromContext(*this, key, fallback);
}
std::string Storage::getValueString(const std::string& key, const std::string& fallback) const {
    return getValueStringFromContext(*this, key, fallback);
}
engine::ValueVector Storage::getValueVector(const std::string& key, const engine::ValueVector& fallback) const {
    return getValueVectorFromContext(*this, key, fallback);
}

// Indexing creates a missing key, so the setters serve both for adding and for overwriting:
// setting "a" to 5 and then to "x" leaves one entry, holding the text.
void Storage::setValue(const std::string& key, bool value) { (*this)[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, unsigned char value) { (*this)[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, int value) { (*this)[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, float value) { (*this)[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, double value) { (*this)[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, const std::string& value) { (*this)[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, const char* value) { (*this)[key] = engine::Value(value); }
void Storage::setValue(const std::string& key, const engine::ValueVector& value) {
    (*this)[key] = engine::Value(value);
}

// Nothing is put between folder and name, so the writable path has to end with its own separator;
// "save" becomes that path followed by "save.data".
std::string Storage::getDataFilePath(const std::string& name) {
    return engine::FileUtils::instance().getWritablePath() + name + ".data";
}

bool Storage::saveDataToFile(const std::string& name) const {
    return engine::writePlist(*this, getDataFilePath(name));
}

// Clearing comes first, so a false result leaves the storage empty, not with its former values.
// Changes not yet saved are lost either way.
bool Storage::readDataFromFile(const std::string& name) {
    clearData();
    const std::string path = getDataFilePath(name);
    if (!engine::FileUtils::instance().isFileExist(path)) return false;
    // The base assignment is named explicitly because Storage's own assignment operators hide it
    // and take a Storage, not a plain map.
    engine::ValueMap::operator=(engine::readPlist(path));
    return true;
}

}  // namespace morvane
