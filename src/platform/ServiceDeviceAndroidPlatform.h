// Whether the device is online. On the phone the host activity answers; on the desktop a network interface
// other than loopback that is up counts as a connection. When the question cannot be asked at all, the
// answer is true, so that the game goes on to try what it wanted (a reward video, the store page).
#pragma once

#include "platform/IServiceDevicePlatform.h"

class ServiceDeviceAndroidPlatform : public IServiceDevicePlatform {
public:
    bool isInternetAvailable() const override;
};
