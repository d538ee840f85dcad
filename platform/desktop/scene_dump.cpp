/*
 * Writes a node and all its descendants as nested JSON objects, parents before children. The
 * output is one string passed by reference down the recursion, and each node adds its common
 * fields, then whatever its own inspect method reports, then its children. The inspector adapter
 * appends to that same string, so the order of these steps is the order of the text. Hidden nodes
 * are written too, marked by their visible field.
 */
#include "platform/desktop/scene_dump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/node.h"
#include "engine/services/json_quote.h"

namespace desktop {
namespace {

// JSON has no infinity or NaN, so those become null. Otherwise trailing zeros go: 12.50 gives
// "12.5" and 100.00 gives "100", as stripping stops at the decimal point. A tiny negative such as
// -0.001 prints as "-0.00", shrinks to "-0" and ends as "0".
std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // Two decimals are plenty for pixels and keep dumps stable across runs.
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Writes a node's own fields into an object that is already open. Each field starts with a comma,
// so at least one field has to be there before it. It holds a reference to the output string,
// which has to outlive it.
class JsonFields : public engine::NodeInspector {
public:
    explicit JsonFields(std::string& out) : out_(out) {}
    void field(const char* key, const std::string& value) override { add(key, engine::jsonQuote(value)); }
    void field(const char* key, double value) override { add(key, number(value)); }
    void field(const char* key, bool value) override { add(key, value ? "true" : "false"); }

private:
    void add(const char* key, const std::string& json) { out_ += "," + engine::jsonQuote(key) + ":" + json; }
    std::string& out_;
};

// Appends one complete object without a newline. The caller supplies the commas between siblings.
void dumpNode(const engine::Node& node, float screenHeight, std::string& out) {
    const engine::AffineTransform toWorld = node.getNodeToWorldTransform();
    const engine::Size& size = node.getContentSize();
    const engine::Rect box = toWorld.apply(engine::Rect(0, 0, size.width, size.height));
    // The anchor point is where the node "is": a sprite's centre, a layer's corner.
    const engine::Vec2 anchor = toWorld.apply(node.getAnchorPointInPoints());

    out += "{\"class\":" + engine::jsonQuote(nodeClassName(node));
    out += ",\"tag\":" + std::to_string(node.getTag());
    out += ",\"name\":" + engine::jsonQuote(node.getName());
    out += ",\"z\":" + std::to_string(node.getLocalZOrder());
    out += ",\"x\":" + number(anchor.x) + ",\"y\":" + number(screenHeight - anchor.y);
    // World y grows upwards, so the top edge comes from the box's largest y: on a screen 800 high,
    // a box from y 100 to 150 has its top at 650.
    out += ",\"left\":" + number(box.getMinX()) + ",\"top\":" + number(screenHeight - box.getMaxY());
    out += ",\"width\":" + number(box.size.width) + ",\"height\":" + number(box.size.height);
    out += ",\"scaleX\":" + number(node.getScaleX()) + ",\"scaleY\":" + number(node.getScaleY());
    out += ",\"rotation\":" + number(node.getRotationSkewX());
    // The two skews are equal for a plain rotation, so the second is written only when it adds
    // something.
    if (node.getRotationSkewX() != node.getRotationSkewY()) {
        out += ",\"rotationSkewY\":" + number(node.getRotationSkewY());
    }
    out += std::string(",\"visible\":") + (node.isVisible() ? "true" : "false");
    out += ",\"opacity\":" + std::to_string(node.getOpacity());
    JsonFields fields(out);
    // This has to come while the object is still open and before the children array starts, or the
    // extra fields would land in the wrong place.
    node.inspect(fields);
    out += ",\"children\":[";
    bool first = true;
    for (const engine::Node* child : node.getChildren()) {
        if (!first) out += ",";
        first = false;
        dumpNode(*child, screenHeight, out);
    }
    out += "]}";
}

}  // namespace

// Since nodes are polymorphic, typeid gives the object's actual class even through a base
// reference. The demangled text is allocated with malloc, so the pointer releases it with free. If
// demangling fails, the raw name is used.
std::string nodeClassName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    // Namespaces say where a class lives, not what it is.
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string dumpSceneTree(const engine::Node& root, float screenHeight) {
    std::string out;
    dumpNode(root, screenHeight, out);
    out += "\n";
    return out;
}

}  // namespace desktop
