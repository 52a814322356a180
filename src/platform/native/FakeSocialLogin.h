// A social-login extension for tests: the test decides what each login,
// logout and graph request answers.
#pragma once

#include <utility>

#include "platform/native/SocialLogin.h"

namespace platform::native {

// Stands in for a social-login extension by recording what the code under test asks for and
// answering only when the test says so. logIn, logOut and graphRequest just store or count their
// calls; the test then plays the outcome through grantLogin, cancelLogin, failLogin or
// dropProfile, which notify the stored listener, if that callback is set.
class FakeSocialLogin final : public SocialLogin {
public:
    // One recorded request. The test answers it by calling onComplete or onError itself; nothing
    // here calls them.
    struct GraphCall {
        std::string path;
        std::string field;
        std::function<void(const std::string&)> onComplete;
        std::function<void()> onError;
    };

    bool isSupported() const override { return supported; }
    void initialize() override { ++initializeCount; }
    void setListener(SocialLoginListener value) override { listener = std::move(value); }
    std::optional<AccessToken> currentAccessToken() const override { return accessToken; }
    std::optional<std::string> currentAuthenticationToken() const override {
        return authenticationToken;
    }
    void logIn(const std::vector<std::string>& permissions) override {
        loginPermissions.push_back(permissions);
    }
    // The token stays current after this call; dropProfile is what clears it and sends the notice.
    void logOut() override { ++logoutCount; }
    void graphRequest(const std::string& path, const std::string& field,
                      std::function<void(const std::string&)> onComplete,
                      std::function<void()> onError) override {
        graphCalls.push_back(GraphCall{path, field, std::move(onComplete), std::move(onError)});
    }

    // The login the test grants: the token becomes current and the success
    // notice is sent.
    void grantLogin(AccessToken token, std::string name = "") {
        // Stored before the notice, so a listener that asks for currentAccessToken() inside
        // loginSuccess gets the new token.
        accessToken = token;
        if (listener.loginSuccess) {
            listener.loginSuccess(Profile{token.userId, std::move(name)});
        }
    }
    void cancelLogin() {
        if (listener.loginCancelled) {
            listener.loginCancelled();
        }
    }
    void failLogin(const std::string& reason) {
        if (listener.loginError) {
            listener.loginError(reason);
        }
    }
    // The extension drops the profile (a confirmed logout, or on its own).
    void dropProfile() {
        // The old profile is taken while the token still exists, since its user id comes from
        // there.
        std::optional<Profile> old;
        if (accessToken) {
            old = Profile{accessToken->userId, ""};
        }
        accessToken.reset();
        authenticationToken.reset();
        if (listener.profileChanged) {
            // With no token the old profile still carries an id, "someone", so the listener sees a
            // change from some user to none.
            listener.profileChanged(old.value_or(Profile{std::string("someone"), ""}),
                                    Profile{std::nullopt, ""});
        }
    }

    bool supported = true;
    std::optional<AccessToken> accessToken;
    std::optional<std::string> authenticationToken;
    SocialLoginListener listener;
    int initializeCount = 0;
    int logoutCount = 0;
    std::vector<std::vector<std::string>> loginPermissions;
    std::vector<GraphCall> graphCalls;
};

}  // namespace platform::native
