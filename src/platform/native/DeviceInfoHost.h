// Device information of the machine the desktop build runs on: a desktop
// operating-system text, the kernel's name and the machine in the device
// record, the host name as the device name, and the interfaces' hardware
// addresses from the system.
#pragma once

#include "platform/native/DeviceInfo.h"

namespace platform::native {

class DeviceInfoHost final : public DeviceInfo {
public:
    // The start of the operating-system text, followed by the kernel's release.
    static constexpr const char* DESKTOP_OS = "Desktop";

    // dpi: the display's density as the window reports it; 0 when unknown.
    explicit DeviceInfoHost(double dpi = 0) : dpi_(dpi) {}

    std::string osDescription() const override;
    std::optional<DeviceRecord> device() const override;
    double screenDpi() const override { return dpi_; }
    std::optional<std::vector<NetworkInterface>> networkInterfaces() const override;

private:
    double dpi_;
};

}  // namespace platform::native
