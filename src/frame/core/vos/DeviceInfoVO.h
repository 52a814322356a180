// What the device-information extension tells about the device.
#pragma once

#include <string>

#include "frame/core/vos/GenericVO.h"

namespace frame::core::vos {

class DeviceInfoVO : public GenericVO {
public:
    // The extension's report, as the native layer hands it over.
    struct NativeDevice {
        std::string osName;
        std::string manufacturer;
        std::string model;
        std::string deviceName;
    };

    std::string os;
    std::string manufacturer;
    std::string model;
    std::string name;

    void fillByCM(const NativeDevice& device);

    void visitFields(utils::FieldVisitor& visitor) override;
};

}  // namespace frame::core::vos
