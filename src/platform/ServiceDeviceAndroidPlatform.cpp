#include "platform/ServiceDeviceAndroidPlatform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A page cannot see network interfaces; the browser says whether it is online.
EM_JS(int, browserIsOnline, (), { return navigator.onLine ? 1 : 0; });

bool ServiceDeviceAndroidPlatform::isInternetAvailable() const { return browserIsOnline() != 0; }

#else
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
#endif
