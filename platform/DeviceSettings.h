#pragma once
// What the game can ask about the device it runs on.
#include <set>
#include <string>

namespace platform {

struct DeviceSettings {
    std::string language = "en";              // Capabilities.language
    int screenResolutionX = 1024;             // Capabilities.screenResolutionX
    std::string os = "iPhone OS 9.3 iPhone8,1";
    bool gameCenterSupported = true;
    bool gameCenterAuthenticated = false;
    std::set<std::string> installedSchemes;   // for CanOpenUrl, e.g. {"qvxr://"}
};

} // namespace platform
