#include "platform/native/DeviceInfoHost.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#ifdef __linux__
#include <netpacket/packet.h>
#endif

namespace platform::native {

// A mobile runtime's text names its system, and the platform test reads a
// "Linux" in it as Android, whose kernel it is. A desktop is neither mobile
// system, so its text names the desktop and leaves the kernel's name out:
// every platform rule then takes its branch for other systems.
std::string DeviceInfoHost::osDescription() const {
    utsname name{};
    if (uname(&name) != 0) {
        return DESKTOP_OS;
    }
    return std::string(DESKTOP_OS) + " " + name.release;
}

std::optional<DeviceRecord> DeviceInfoHost::device() const {
    utsname name{};
    if (uname(&name) != 0) {
        return std::nullopt;
    }
    DeviceRecord record;
    record.osName = name.sysname;
    record.model = name.machine;
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
        record.deviceName = host;
    }
    return record;
}

std::optional<std::vector<NetworkInterface>> DeviceInfoHost::networkInterfaces() const {
#ifdef __linux__
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return std::nullopt;
    }
    std::vector<NetworkInterface> out;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) {
            continue;
        }
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        NetworkInterface networkInterface;
        networkInterface.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        bool allZero = true;
        std::string address;
        for (int i = 0; i < link->sll_halen && i < 8; ++i) {
            char part[4];
            std::snprintf(part, sizeof part, "%02X", link->sll_addr[i]);
            if (i > 0) {
                address += ":";
            }
            address += part;
            allZero = allZero && link->sll_addr[i] == 0;
        }
        if (!allZero) {
            networkInterface.hardwareAddress = address;
        }
        out.push_back(std::move(networkInterface));
    }
    freeifaddrs(list);
    return out;
#else
    return std::nullopt;
#endif
}

}  // namespace platform::native
