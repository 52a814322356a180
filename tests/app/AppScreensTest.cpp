// Every name the app's tables hold resolves in the running app, or stands in
// the one list of screens not built yet; a name that resolves leaves the list.
#include <algorithm>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/ScreensNotBuilt.h"
#include "frame/core/CommandTable.h"
#include "frame/core/MediatedViewTable.h"
#include "ui/panels/PanelFactory.h"

namespace {

using app_test::AppStartup;

bool listedAsNotBuilt(std::string_view name) {
    return std::find(app::SCREENS_NOT_BUILT.begin(), app::SCREENS_NOT_BUILT.end(), name) !=
           app::SCREENS_NOT_BUILT.end();
}

TEST_F(AppStartup, EveryTableNameResolvesOrIsListedAsNotBuilt) {
    ASSERT_NO_FATAL_FAILURE(startAsGuest());
    std::vector<std::string> unresolved;
    auto check = [&](std::string_view name, bool resolves) {
        if (!resolves && !listedAsNotBuilt(name)) {
            unresolved.emplace_back(name);
        }
        EXPECT_FALSE(resolves && listedAsNotBuilt(name))
            << name << " is built now: take it out of ScreensNotBuilt.h";
    };
    for (std::string_view view : frame::core::mediatedViewClasses()) {
        check(view, ui::panels::PanelFactory::builds(std::string(view)));
    }
    for (const frame::core::CommandRow& row : frame::core::commandTable()) {
        check(row.command, static_cast<bool>(root->commands().find(std::string(row.command))));
    }
    std::string names;
    for (const std::string& name : unresolved) {
        names += " \"" + name + "\",";
    }
    EXPECT_TRUE(unresolved.empty()) << "neither built nor listed as not built:" << names;
}

}  // namespace
