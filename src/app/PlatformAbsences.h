// The one list of services and set-up members that the desktop build may
// lack, each with the reason: everything else that a class asks for is
// required, and start-up stops naming what is missing.
#pragma once

#include <string_view>

namespace app {

struct PlatformAbsence {
    std::string_view name;
    std::string_view reason;
};

class PlatformAbsences {
public:
    static constexpr PlatformAbsence ENTRIES[] = {
        {"GpuSpaceSetup.fullScreenSize",
         "a desktop window is its own screen: the native stage's size is the full-screen size"},
        {"GpuSpaceSetup.setViewport",
         "the window's renderer follows the window's size itself; there is no GPU viewport to set"},
        {"GpuSpaceSetup.disposeFramework",
         "the root's teardown disposes the GPU tree after the loop ends; the exiting notice has "
         "nothing left to dispose"},
        {"SocialLogin",
         "the settings name no sandbox social user: the account offers the guest start only"},
    };

    static constexpr bool allows(std::string_view name) {
        for (const PlatformAbsence& entry : ENTRIES) {
            if (entry.name == name) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace app
