// Device information of the machine the desktop build runs on: the kernel's
// name and release as the operating-system text, the host name as the
// device name, and the interfaces' hardware addresses from the system.
#pragma once

#include "platform/native/DeviceInfo.h"

namespace platform::native {

class DeviceInfoHost final : public DeviceInfo {
public:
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
