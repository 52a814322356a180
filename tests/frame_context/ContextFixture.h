// Development settings in memory and a context reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "frame/context/Context.h"
#include "frame/context/ContextSetup.h"
#include "frame/context/Settings.h"

namespace frame_context_test {

inline nlohmann::json devSettings() {
    return nlohmann::json{
        {"SECRET_KEY", "0123456789abcdef0123456789abcdef"},
        {"ANDROID_PUBLIC_KEY", "MIIB" + std::string(382, 'A') + "IDAQAB"},
        {"APPLE_APP_ID", "1000000001"},
        {"gameServerSalt", "test-salt"},
    };
}

// A setup that reads no file and no real environment and keeps the store in
// memory.
inline frame::context::ContextSetup memorySetup() {
    frame::context::ContextSetup setup;
    setup.settingsJson = devSettings();
    setup.environment = frame::context::Settings::noEnvironment();
    return setup;
}

class ContextTest : public ::testing::Test {
protected:
    void SetUp() override { frame::context::Context::reset(); }
    void TearDown() override { frame::context::Context::reset(); }
};

}  // namespace frame_context_test
