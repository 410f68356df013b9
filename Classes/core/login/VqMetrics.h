#pragma once
// The device name sent with the game login. The platform layer tells it at start (brand, device and
// model on a phone; the machine's name on a desktop).

#include <string>

class VqMetrics {
public:
    static VqMetrics* create();
    static VqMetrics* getInstance();
    static void destroy();

    static void setPlatformDeviceName(std::string name);
    std::string getDeviceName() const;
};
