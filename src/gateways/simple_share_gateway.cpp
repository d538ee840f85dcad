#include "gateways/simple_share_gateway.h"

#include "engine/services/platform_bridge.h"
#include "lib/application.h"

SimpleShareGateway* SimpleShareGateway::gateway() {
    static SimpleShareGateway* instance = new SimpleShareGateway();
    return instance;
}

void SimpleShareGateway::post(const std::string& text, const std::string& link, const std::string& imagePath) {
    engine::PlatformBridge::callVoid(morvane::Application::kClassName, "universalShareLink",
                                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                     {text, link, imagePath});
}
