// The social-login extension as the account uses it: log in with
// permissions (giving an access token and the user id it belongs to), log
// out, and graph requests for friends and pictures. Results arrive later as
// notices on the listener. The desktop build talks to the sandbox social
// network of the local servers; tests use FakeSocialLogin.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::native {

struct AccessToken {
    std::string token;
    std::string userId;
    // Unix time in milliseconds.
    std::int64_t expiresMs = 0;
};

struct Profile {
    // Absent for the profile of nobody (after a logout).
    std::optional<std::string> id;
    std::string name;
};

// What the extension reports. Empty members are not called.
struct SocialLoginListener {
    std::function<void(const Profile& profile)> loginSuccess;
    std::function<void()> loginCancelled;
    std::function<void(const std::string& reason)> loginError;
    std::function<void()> accessTokenChanged;
    std::function<void(const std::optional<Profile>& oldProfile,
                       const std::optional<Profile>& newProfile)>
        profileChanged;
};

class SocialLogin {
public:
    virtual ~SocialLogin() = default;

    // Everything below does nothing when the extension is not supported.
    virtual bool isSupported() const = 0;
    virtual void initialize() = 0;
    virtual void setListener(SocialLoginListener listener) = 0;

    virtual std::optional<AccessToken> currentAccessToken() const = 0;
    virtual std::optional<std::string> currentAuthenticationToken() const = 0;

    virtual void logIn(const std::vector<std::string>& permissions) = 0;
    // The result comes as a profile change.
    virtual void logOut() = 0;

    // A GET of a graph path ("/me/friends", "/<id>/picture") with the
    // current token; the reply body goes to onComplete, any failure to
    // onError. Both may be empty.
    virtual void graphRequest(const std::string& path, const std::string& field,
                              std::function<void(const std::string& body)> onComplete,
                              std::function<void()> onError) = 0;
};

}  // namespace platform::native
