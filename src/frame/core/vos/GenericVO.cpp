/*
 * Hands both conversions to ObjectUtil as a Reflectable, so the subclass's visitFields decides
 * which fields take part.
 */
#include "frame/core/vos/GenericVO.h"

namespace frame::core::vos {

void GenericVO::fromObject(const nlohmann::json& source) {
    utils::ObjectUtil::fromObject(*this, source);
}

nlohmann::json GenericVO::toObject() {
    return utils::ObjectUtil::toObject(*this);
}

}  // namespace frame::core::vos
