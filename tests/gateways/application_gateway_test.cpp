/*
 * Checks what Application and Device send over the platform bridge and what they return when no
 * answer comes. The tests call the shared objects, then inspect the calls recorded by the
 * fixture's bridge, whose answers and reachable flag play the phone side. An empty address, id or
 * key is dropped before it reaches the bridge.
 */
#include <gtest/gtest.h>

#include "app/app_config.h"
#include "lib/application.h"
#include "lib/device.h"
#include "tests/support/recording_bridge.h"

namespace {

using morvane::Application;
using morvane::Device;

constexpr const char* kAppClass = "com/morvane/MorvaneLibrary/Application";
// JNI notation for a method that takes one String and returns nothing.
constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";

using ApplicationTest = BridgeFixture;

TEST_F(ApplicationTest, OpenUrlPassesTheAddressAndSkipsAnEmptyOne) {
    Application::shared()->openURL("");
    EXPECT_TRUE(bridge->calls.empty());

    Application::shared()->openURL("https://example.org/page?a=1");
    // Stops the test if no call was made, since indexing an empty vector below would be undefined.
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].className, kAppClass);
    EXPECT_EQ(bridge->calls[0].method, "openURL");
    EXPECT_EQ(bridge->calls[0].signature, kStringToVoid);
    // The address goes over unchanged, with its query part neither cut nor escaped.
    EXPECT_EQ(bridge->calls[0].args, std::vector<std::string>{"https://example.org/page?a=1"});
}

TEST_F(ApplicationTest, ShowMessageSendsTheText) {
    Application::shared()->showMessage("Hello");
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].method, "showMessage");
    EXPECT_EQ(bridge->calls[0].signature, kStringToVoid);
    EXPECT_EQ(bridge->calls[0].args, std::vector<std::string>{"Hello"});
}

TEST_F(ApplicationTest, BundleIdAndVersionComeFromThePhoneSideOrReadX) {
    // Answers are looked up by method name.
    bridge->answers["getApplicationBundleId"] = "app.example.game";
    bridge->answers["getApplicationVersion"] = "2.4.1";
    EXPECT_EQ(Application::shared()->getApplicationBundleId(), "app.example.game");
    EXPECT_EQ(Application::shared()->getApplicationVersion(), "2.4.1");
    ASSERT_EQ(bridge->calls.size(), 2u);
    EXPECT_EQ(bridge->calls[0].signature, "()Ljava/lang/String;");
    EXPECT_TRUE(bridge->calls[0].args.empty());

    // An unreachable bridge and, further down, no bridge at all lead to the same "x".
    bridge->reachable = false;
    EXPECT_EQ(Application::shared()->getApplicationBundleId(), "x");
    EXPECT_EQ(Application::shared()->getApplicationVersion(), "x");
    engine::PlatformBridge::install(nullptr);
    EXPECT_EQ(Application::shared()->getApplicationBundleId(), "x");
}

TEST_F(ApplicationTest, MarketPageOpensAddressesAsTheyAreAndIdsInTheStore) {
    // The configured address ends in a slash and the path is added without one, so
    // "com.example.other" opens ".../store/apps/details?id=com.example.other". This setting
    // outlives the test, hence the reset at the end.
    AppConfig::setStoreUrl("https://shop.example.net/");
    struct Case {
        std::string given;
        std::string opened;  // empty: nothing opens
    };
    // "httpsfoo" starts like an address but has no "://", so it is treated as an id and goes to
    // the store page.
    const Case cases[] = {
        {"https://promo.example.com/x?y=1", "https://promo.example.com/x?y=1"},
        {"http://promo.example.com", "http://promo.example.com"},
        {"com.example.other", "https://shop.example.net/store/apps/details?id=com.example.other"},
        {"httpsfoo", "https://shop.example.net/store/apps/details?id=httpsfoo"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Records pile up across rows, so they are cleared for the count of one to hold.
        bridge->calls.clear();
        Application::shared()->openMarketApplicationPage(c.given);
        if (c.opened.empty()) {
            EXPECT_TRUE(bridge->calls.empty()) << c.given;
            continue;
        }
        ASSERT_EQ(bridge->calls.size(), 1u) << c.given;
        EXPECT_EQ(bridge->calls[0].method, "openURL");
        EXPECT_EQ(bridge->calls[0].args, std::vector<std::string>{c.opened}) << c.given;
    }
    AppConfig::setStoreUrl("");
}

TEST_F(ApplicationTest, DeviceAttributesAndId) {
    // A key of the form method:argument scripts the answer for one particular argument.
    bridge->answers["getDeviceAttrByKey:DeviceId"] = "dev-123";
    EXPECT_EQ(Device::shared()->getDeviceId(), "dev-123");
    ASSERT_EQ(bridge->calls.size(), 1u);
    EXPECT_EQ(bridge->calls[0].className, "com/morvane/MorvaneLibrary/Device");
    EXPECT_EQ(bridge->calls[0].method, "getDeviceAttrByKey");
    EXPECT_EQ(bridge->calls[0].signature, "(Ljava/lang/String;)Ljava/lang/String;");
    // getDeviceId is the general attribute query with a fixed key.
    EXPECT_EQ(bridge->calls[0].args, std::vector<std::string>{"DeviceId"});

    EXPECT_EQ(Device::shared()->getDeviceAttrByKey(""), "");
    // The count is still one, so the empty key was answered without a call.
    EXPECT_EQ(bridge->calls.size(), 1u);

    bridge->reachable = false;
    // A missing device id reads as empty text, unlike the "x" used for version and bundle id.
    EXPECT_EQ(Device::shared()->getDeviceId(), "");
}

}  // namespace
