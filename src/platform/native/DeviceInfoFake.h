// Device information for tests, with every answer set by the test.
#pragma once

#include "platform/native/DeviceInfo.h"

namespace platform::native {

class DeviceInfoFake final : public DeviceInfo {
public:
    std::string os = "Linux 3.4";
    std::optional<DeviceRecord> record;
    double dpi = 0;
    std::optional<std::vector<NetworkInterface>> interfaces;

    std::string osDescription() const override { return os; }
    std::optional<DeviceRecord> device() const override { return record; }
    double screenDpi() const override { return dpi; }
    std::optional<std::vector<NetworkInterface>> networkInterfaces() const override {
        return interfaces;
    }
};

}  // namespace platform::native
