#pragma once

// A small document of typed values under string keys, saved as one property
// list per document name in the writable folder ("<name>.data"). The storage
// does not remember its name: every read and save is given it. The storage
// is itself the key-value map, so it can be handed in as a context.

#include <string>

#include "engine/services/value.h"

namespace morvane {

class Storage : public engine::ValueMap {
public:
    Storage() = default;

    void clearData() { clear(); }

    bool isKeyExist(const std::string& key) const { return isKeyExistInContext(*this, key); }
    static bool isKeyExistInContext(const engine::ValueMap& context, const std::string& key);

    // The stored value converted to the asked kind; the default when absent.
    bool getValueBool(const std::string& key, bool fallback) const;
    unsigned char getValueUnsignedChar(const std::string& key, unsigned char fallback) const;
    int getValueInt(const std::string& key, int fallback) const;
    float getValueFloat(const std::string& key, float fallback) const;
    double getValueDouble(const std::string& key, double fallback) const;
    std::string getValueString(const std::string& key, const std::string& fallback) const;
    engine::ValueVector getValueVector(const std::string& key, const engine::ValueVector& fallback) const;

    static bool getValueBoolFromContext(const engine::ValueMap& context, const std::string& key, bool fallback);
    static unsigned char getValueUnsignedCharFromContext(const engine::ValueMap& context, const std::string& key,
                                                         unsigned char fallback);
    static int getValueIntFromContext(const engine::ValueMap& context, const std::string& key, int fallback);
    static float getValueFloatFromContext(const engine::ValueMap& context, const std::string& key, float fallback);
    static double getValueDoubleFromContext(const engine::ValueMap& context, const std::string& key,
                                            double fallback);
    static std::string getValueStringFromContext(const engine::ValueMap& context, const std::string& key,
                                                 const std::string& fallback);
    static engine::ValueVector getValueVectorFromContext(const engine::ValueMap& context, const std::string& key,
                                                         const engine::ValueVector& fallback);

    // Replaces whatever the key held.
    void setValue(const std::string& key, bool value);
    void setValue(const std::string& key, unsigned char value);
    void setValue(const std::string& key, int value);
    void setValue(const std::string& key, float value);
    void setValue(const std::string& key, double value);
    void setValue(const std::string& key, const std::string& value);
    // Without this a string literal would pick the bool overload.
    void setValue(const std::string& key, const char* value);
    void setValue(const std::string& key, const engine::ValueVector& value);

    // Writable folder + name + ".data"; the name is used as it is.
    static std::string getDataFilePath(const std::string& name);
    // Replaces the document file; false when the write failed, so a caller
    // can tell that its data did not reach the disk.
    bool saveDataToFile(const std::string& name) const;
    // Empties the storage, then reads the document. False when there is no
    // file; a file that is not a property list reads as an empty document.
    bool readDataFromFile(const std::string& name);
};

}  // namespace morvane
