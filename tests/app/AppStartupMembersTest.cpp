// The start-up check of the members of the account's hooks and of the GPU
// root's set-up: with any member the platform must give taken out of the
// composition root, start-up stops and its error names that member; the
// members listed as platform absences are the only ones the app may lack.
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/PlatformAbsences.h"
#include "frame/display/GpuSpace.h"
#include "services/account/UserModel.h"

namespace {

using app_test::AppStartup;
using app_test::resetStatics;

// Every member of both structures, by the name start-up reports: an empty
// structure misses them all.
std::vector<std::string> allMembers() {
    std::vector<std::string> names;
    for (const std::string& member : services::account::UserModelHooks{}.missing()) {
        names.push_back("UserModelHooks." + member);
    }
    for (const std::string& member : frame::display::GpuSpaceSetup{}.missing()) {
        names.push_back("GpuSpaceSetup." + member);
    }
    return names;
}

TEST_F(AppStartup, StartUpFailsNamingEachMissingHookOrGpuSetUpMember) {
    ASSERT_TRUE(root->start()) << "the full composition root did not start: "
                               << root->startupError();
    for (const std::string& name : allMembers()) {
        SCOPED_TRACE(name);
        if (app::PlatformAbsences::allows(name)) {
            continue;
        }
        root.reset();
        resetStatics();
        root = std::make_unique<app::AppRoot>(options());
        root->withdrawService(name);
        EXPECT_FALSE(root->start()) << "the app started without " << name;
        EXPECT_EQ(root->startupError(), "required service missing: " + name);
    }
}

}  // namespace
