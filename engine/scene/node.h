#pragma once

// The scene-graph node. Children are kept sorted by z-order (ties keep the
// order in which they were added) and drawn in that order; a node's own
// drawing comes after its children of negative z-order and before the rest.
//
// Transform: position is where the anchor point sits in the parent; scale,
// rotation (degrees, clockwise) and rotation skew turn about the anchor.
// With `ignoreAnchorPointForPosition` (layers and scenes) the position is the
// bottom-left corner instead, while scaling and turning still happen about
// the anchor.
//
// Scheduled callbacks and actions of a node run only while it is on the
// running scene: leaving the stage pauses them, entering resumes them, and
// `cleanup` (removal with cleanup) drops them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class RenderContext;

// Receives the class-specific fields of a node for the automation dump:
// a sprite gives its image name, a label its text, font and size, a colour
// layer its colour.
class NodeInspector {
public:
    virtual ~NodeInspector() = default;
    virtual void field(const char* key, const std::string& value) = 0;
    virtual void field(const char* key, double value) = 0;
    virtual void field(const char* key, bool value) = 0;
};

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- hierarchy --------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    // The first child with the tag, in draw order.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- geometry ---------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as "the" scale only when both agree.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Both rotation skews at once.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotationSkewX_; }
    // Rotation skew about the x axis turns the y axis; 180 mirrors a node
    // vertically about its anchor. Skew y turns the x axis.
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationSkewX_; }
    float getRotationSkewY() const { return rotationSkewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Opacity passes down to children only where cascading is on (menus and
    // their items); elsewhere every node keeps its own.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // --- transforms and spaces -------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // (0, 0, content size) in the parent's space.
    Rect getBoundingBox() const;

    // --- life on the stage ------------------------------------------------
    // Called when the node joins or leaves the running scene; children follow.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the node's actions and callbacks, and those of its children.
    virtual void cleanup();

    // --- scheduling -------------------------------------------------------
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu - 1;

    // Runs `callback` every `interval` seconds (0: every frame), `repeat` + 1
    // times in all (kRepeatForever: without end), the first time after `delay`.
    // A callback under an existing key replaces it.
    void schedule(const Callback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const Callback& callback, float interval, const std::string& key);
    void schedule(const Callback& callback, const std::string& key);  // every frame
    void scheduleOnce(const Callback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- actions ----------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- drawing ----------------------------------------------------------
    // Visits the subtree in draw order. Invisible nodes and their children
    // are skipped.
    virtual void visit(RenderContext& context, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity);
    // Draws the node itself; `nodeToWorld` maps (0, 0, content size) onto the screen.
    virtual void draw(RenderContext& context, const AffineTransform& nodeToWorld);

    // Appends this node and its whole subtree in draw order (children of
    // negative z-order, the node, the other children), invisible ones
    // included. Touch dispatch and tree queries walk the tree this way.
    void collectInDrawOrder(std::vector<Node*>& out) const;

    // --- automation dump --------------------------------------------------
    virtual void inspect(NodeInspector& inspector) const;

    // Opaque data for owners; the node never touches it.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

protected:
    Node();

    // What scenes and layers start as: the size of the screen, positioned by
    // their corner, turning and scaling about their centre.
    void coverTheScreen();

    // Children must be ordered before they are drawn or searched.
    void sortChildrenIfNeeded() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    float rotationSkewX_ = 0.0f, rotationSkewY_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;

    // Recomputes the displayed opacity from the effective opacity passed
    // down by the parent (255 where the parent does not cascade).
    void updateDisplayedOpacity(uint8_t parentOpacity);

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    uint8_t opacityForChildren() const { return cascadeOpacity_ ? displayedOpacity_ : 255; }

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    unsigned eventListenerCount_ = 0;  // kept by the event dispatcher
    int tag_ = kInvalidTag;
    std::string name_;
    bool running_ = false;
    void* userData_ = nullptr;

    friend class NodeOrdering;
    friend class EventDispatcher;
};

}  // namespace engine
