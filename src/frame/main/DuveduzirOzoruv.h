// The main class: built by the loading driver once the packaged assets are
// in, it installs the uncaught-error handler, builds the application core and
// the context (which starts the loading chain), offers the guest-or-social
// choice on the loading view and hands a loaded user to online play.
#pragma once

#include <memory>
#include <vector>

#include "frame/main/ConnectionCheck.h"
#include "frame/main/MainSetup.h"
#include "platform/bind/Subscription.h"
#include "platform/classic/DisplayObjectContainer.h"
#include "platform/mvc/OwnerToken.h"

namespace frame::main {

class PreloaderMobile;

class DuveduzirOzoruv : public platform::classic::DisplayObjectContainer {
public:
    // The driver must outlive the main class.
    DuveduzirOzoruv(PreloaderMobile& preloader, MainSetup setup);
    ~DuveduzirOzoruv() override;

    std::string_view className() const override { return "DuveduzirOzoruv"; }

    static DuveduzirOzoruv* instance() { return instance_; }
    static inline bool CURRENT_GUEST_STATE = false;
    // Back to the start of a run; for tests.
    static void resetStatics();

    PreloaderMobile& preloaderScreen() const { return preloader_; }

    // The start-up login again, the way the last start went.
    void reconnect() { finishRegister(CURRENT_GUEST_STATE); }
    void showCheckConnection();
    // The init call failed before any reply was applied: the start-up
    // choice again on a fresh loading view, so the player can try again.
    void initUnavailable();
    const std::vector<std::unique_ptr<ConnectionCheck>>& connectionChecks() const {
        return checks_;
    }

    // Whether the core and the context have been built.
    bool started() const { return started_; }

private:
    void startOnStage();
    void initSelectUser();
    void finishRegister(bool isGuest);
    void onUserLoaded();
    void onUserLoginFailed();
    void onUserLogout();
    void onSelectEnterType(bool isGuest);
    void onPreloaderFinish();
    void offerChoice(void (DuveduzirOzoruv::*handler)(bool));
    void raise(const char* type);

    static inline DuveduzirOzoruv* instance_ = nullptr;

    PreloaderMobile& preloader_;
    MainSetup setup_;
    platform::mvc::EventDispatcher* core_ = nullptr;  // not owned
    bool started_ = false;
    bool userLoaded_ = false;
    std::vector<std::unique_ptr<ConnectionCheck>> checks_;
    platform::bind::Subscription stageWatch_;
    platform::bind::Subscription loadFinish_;
    platform::bind::Subscription userLoadedWatch_;
    platform::bind::Subscription loginFailedWatch_;
    platform::bind::Subscription logoutWatch_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace frame::main
