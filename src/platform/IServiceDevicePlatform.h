// Questions the game asks the host platform.
#pragma once

class IServiceDevicePlatform {
public:
    virtual ~IServiceDevicePlatform() = default;
    virtual bool isInternetAvailable() const = 0;
};
