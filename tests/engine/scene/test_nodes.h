/*
 * Gives scene tests a node class and a scene class whose enter, exit and cleanup hooks run the
 * engine's own version first and then append a line with the object's name to one shared log.
 * Constructors raise and destructors lower one counter used by both classes, so a test reads the
 * order of events from the log and ownership from the count. Nothing here resets either of them,
 * so a test compares against the state it started from or clears the log itself.
 */
#pragma once

// Nodes that report what happens to them: a shared log of enter/exit/draw
// lines and a count of live instances, so ownership mistakes show as leaks.

#include <string>
#include <vector>

#include "engine/scene/render_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace coretest {

// A static inside an inline function is one object for the whole program, so test files that
// include this header share the same log. The reference lets a test clear it.
inline std::vector<std::string>& eventLog() {
    static std::vector<std::string> log;
    return log;
}

inline int& liveNodes() {
    static int count = 0;
    return count;
}

class TracedNode : public engine::Node {
public:
    // The constructor is protected, so outside code comes through here. The object is initialised
    // and named before autorelease(), and the caller must not delete the pointer it gets.
    static TracedNode* create(const std::string& name) {
        auto* n = new TracedNode();
        n->init();
        n->setName(name);
        n->autorelease();
        return n;
    }
    ~TracedNode() override { --liveNodes(); }

    void onEnter() override {
        engine::Node::onEnter();
        eventLog().push_back("enter " + getName());
    }
    void onExit() override {
        engine::Node::onExit();
        eventLog().push_back("exit " + getName());
    }
    void cleanup() override {
        engine::Node::cleanup();
        eventLog().push_back("cleanup " + getName());
    }
    // Unlike the other hooks, this does not call the base version; the log line is its whole
    // effect.
    void draw(engine::RenderContext&, const engine::AffineTransform&) override {
        eventLog().push_back("draw " + getName());
    }

protected:
    TracedNode() { ++liveNodes(); }
};

class TracedScene : public engine::Scene {
public:
    static TracedScene* create(const std::string& name) {
        auto* s = new TracedScene();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    // Scenes also log their destruction, which lets a test place it among the other events. A
    // plain traced node only lowers the count.
    ~TracedScene() override {
        --liveNodes();
        eventLog().push_back("destroy " + getName());
    }
    void onEnter() override {
        engine::Scene::onEnter();
        eventLog().push_back("enter " + getName());
    }
    void onExit() override {
        engine::Scene::onExit();
        eventLog().push_back("exit " + getName());
    }
    void cleanup() override {
        engine::Scene::cleanup();
        eventLog().push_back("cleanup " + getName());
    }

protected:
    TracedScene() { ++liveNodes(); }
};

// A drawing backend that draws nothing; visits only need somewhere to go.
class NullContext : public engine::RenderContext {
public:
    void drawTriangles(const engine::Texture*, const engine::Vertex*, int, const int*, int) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
};

}  // namespace coretest
