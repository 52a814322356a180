// What the device tells about itself: its operating-system text, the
// device-information extension's record, the screen's density and the
// network interfaces. The desktop build reads the host; tests use
// DeviceInfoFake.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::native {

struct DeviceRecord {
    std::string osName;
    std::string manufacturer;
    std::string model;
    std::string deviceName;
};

struct NetworkInterface {
    std::string name;
    // "" when the interface has none (loopback).
    std::string hardwareAddress;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    // The runtime's description of the operating system, such as "Linux 6.1".
    virtual std::string osDescription() const = 0;
    // nullopt when the device-information extension is missing or fails.
    virtual std::optional<DeviceRecord> device() const = 0;
    // Dots per inch of the screen; 0 when unknown.
    virtual double screenDpi() const = 0;
    // nullopt when the runtime offers no network-interface information.
    virtual std::optional<std::vector<NetworkInterface>> networkInterfaces() const = 0;
};

}  // namespace platform::native
