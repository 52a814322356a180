// The desktop's social-login extension: it logs a configured test user in
// at the sandbox social network of the local servers over HTTP and sends
// graph requests there. The token lives in memory only; the account keeps
// it in the protected credential store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/http/HttpClient.h"
#include "platform/native/SocialLogin.h"

namespace platform::native {

struct SandboxSocialConfig {
    // The sandbox network's base address, such as "http://127.0.0.1:8123/sandbox/social".
    std::string baseUrl;
    // The test user this device logs in as, and its password (a setting).
    std::string userId;
    std::string password;
    int timeoutMs = 10000;
};

class SandboxSocialLogin final : public SocialLogin {
public:
    using UnixClock = std::function<std::int64_t()>;

    // The client must outlive this object. Without a clock the system's
    // wall clock gives token expiry times.
    SandboxSocialLogin(http::HttpClient& client, SandboxSocialConfig config,
                       UnixClock unixNowMs = {});
    ~SandboxSocialLogin() override;

    bool isSupported() const override;
    void initialize() override {}
    void setListener(SocialLoginListener listener) override;
    std::optional<AccessToken> currentAccessToken() const override;
    std::optional<std::string> currentAuthenticationToken() const override { return {}; }
    void logIn(const std::vector<std::string>& permissions) override;
    void logOut() override;
    void graphRequest(const std::string& path, const std::string& field,
                      std::function<void(const std::string& body)> onComplete,
                      std::function<void()> onError) override;

private:
    struct State;
    void onTokenReply(const http::HttpResponse& response);

    http::HttpClient& client_;
    SandboxSocialConfig config_;
    UnixClock unixNowMs_;
    // Shared with pending callbacks so a reply after destruction does nothing.
    std::shared_ptr<State> state_;
};

}  // namespace platform::native
