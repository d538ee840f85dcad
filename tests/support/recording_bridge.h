#pragma once

// A phone side that answers from a table and remembers every call, so tests
// can check what the gateways send and what they make of the answers.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/platform_bridge.h"

struct BridgeCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<std::string> args;
};

class RecordingBridge : public engine::PlatformBridge {
public:
    std::vector<BridgeCall> calls;
    // Answers by "method" or, taking precedence, "method:firstArgument".
    std::map<std::string, std::string> answers;
    bool reachable = true;

    std::optional<std::string> callStaticString(const std::string& className, const std::string& method,
                                                const std::string& signature,
                                                const std::vector<std::string>& args) override {
        if (!reachable) return std::nullopt;
        calls.push_back({className, method, signature, args});
        if (!args.empty()) {
            if (auto it = answers.find(method + ":" + args[0]); it != answers.end()) return it->second;
        }
        if (auto it = answers.find(method); it != answers.end()) return it->second;
        return std::string();
    }

    bool callStaticVoid(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override {
        if (!reachable) return false;
        calls.push_back({className, method, signature, args});
        return true;
    }

    // The calls of one method, in order.
    std::vector<BridgeCall> callsOf(const std::string& method) const {
        std::vector<BridgeCall> found;
        for (const auto& call : calls) {
            if (call.method == method) found.push_back(call);
        }
        return found;
    }
};

// Installs a fresh recording bridge for each test and removes it after.
class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        bridge = std::make_shared<RecordingBridge>();
        engine::PlatformBridge::install(bridge);
    }
    void TearDown() override { engine::PlatformBridge::install(nullptr); }

    std::shared_ptr<RecordingBridge> bridge;
};
