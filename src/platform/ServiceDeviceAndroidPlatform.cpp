#include "platform/ServiceDeviceAndroidPlatform.h"

#include <ifaddrs.h>
#include <net/if.h>

bool ServiceDeviceAndroidPlatform::isInternetAvailable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;  // cannot ask: answer as the host does when it cannot
    bool online = false;
    for (const ifaddrs* i = interfaces; i && !online; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        online = (flags & IFF_UP) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return online;
}
