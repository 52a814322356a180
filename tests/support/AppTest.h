// The whole-app harness as a GoogleTest fixture, with the ways in as
// assertions that say which step never came.
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "support/AppHarness.h"

namespace test_support {

class AppTest : public ::testing::Test, public AppHarness {
protected:
    explicit AppTest(AppHarnessOptions options = {}) : AppHarness(std::move(options)) {}

    // Starts the app and logs in until joined() holds (the model's
    // initialisation complete by default).
    void startWith(Login login, const std::function<bool()>& joined = {}) {
        ASSERT_TRUE(logIn(login, joined)) << failure();
    }
    void startAsGuest(const std::function<bool()>& joined = {}) { startWith(Login::Guest, joined); }
};

}  // namespace test_support
