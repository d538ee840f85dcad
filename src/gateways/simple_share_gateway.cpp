/*
 * Hands a text, a link and a picture path to the phone's side in one call and waits for no result.
 */
#include "gateways/simple_share_gateway.h"

#include "lib/phone_side.h"

SimpleShareGateway* SimpleShareGateway::gateway() {
    static SimpleShareGateway* instance = new SimpleShareGateway();
    return instance;
}

void SimpleShareGateway::post(const std::string& text, const std::string& link, const std::string& imagePath) {
    phone_side::call(phone_side::kUniversalShareLink, {text, link, imagePath});
}
