/*
 * Fills a device value object from the native report and lists its fields by name, so that the
 * inherited conversions can reach them.
 */
#include "frame/core/vos/DeviceInfoVO.h"

namespace frame::core::vos {

void DeviceInfoVO::fillByCM(const NativeDevice& device) {
    os = device.osName;
    manufacturer = device.manufacturer;
    model = device.model;
    name = device.deviceName;
}

void DeviceInfoVO::visitFields(utils::FieldVisitor& visitor) {
    visitor.field("os", os);
    visitor.field("manufacturer", manufacturer);
    visitor.field("model", model);
    visitor.field("name", name);
}

}  // namespace frame::core::vos
