// Installs a random source for the length of a test and puts the default back.
#pragma once

#include <memory>
#include <utility>

#include "frame/core/utils/RandomSource.h"

namespace frame_utils_test {

class RandomScope {
public:
    explicit RandomScope(std::shared_ptr<frame::core::utils::RandomSource> source) {
        frame::core::utils::RandomSource::setGeneral(std::move(source));
    }
    ~RandomScope() { frame::core::utils::RandomSource::setGeneral(nullptr); }
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;
};

}  // namespace frame_utils_test
