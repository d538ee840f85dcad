#pragma once

// The system share sheet of the phone's side.

#include <string>

class SimpleShareGateway {
public:
    static SimpleShareGateway* gateway();

    bool isAvailable() const { return true; }
    // Any of the three may be empty. Nothing happens when the side cannot
    // be reached.
    void post(const std::string& text, const std::string& link, const std::string& imagePath);

private:
    SimpleShareGateway() = default;
};
