/*
 * Logs one configured user in over HTTP and sends graph requests with the token it was granted.
 * logIn posts the credentials, onTokenReply checks the reply, stores the token and notifies the
 * listener, and graphRequest needs that token until logOut drops it. Listener, token and the
 * pending flag sit in a shared state that the HTTP callbacks hold weakly, so a reply that comes
 * after destruction is ignored.
 */
#include "platform/native/SandboxSocialLogin.h"

#include <chrono>
#include <utility>

#include "platform/codec/Json.h"
#include "platform/debug/Log.h"

namespace platform::native {

using debug::Log;

namespace {
constexpr const char* MODULE = "social";
constexpr std::size_t MAX_TOKEN_LENGTH = 512;
constexpr std::size_t MAX_REPLY_BYTES = 256 * 1024;
// A graph path is a few segments of letters, digits and '_'; anything else
// could leave the sandbox's address space.
bool isGraphPath(const std::string& path) {
    // The path is appended to the base address as it stands, so it must bring its own leading
    // slash: "/me/friends" passes, "me" and "/me?x=1" do not.
    if (path.empty() || path.front() != '/' || path.size() > 200) {
        return false;
    }
    for (char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '/';
        if (!ok) {
            return false;
        }
    }
    // Empty segments are refused too, though each slash alone is an allowed character.
    return path.find("//") == std::string::npos;
}
}  // namespace

struct SandboxSocialLogin::State {
    SocialLoginListener listener;
    std::optional<AccessToken> token;
    bool loginPending = false;
};

SandboxSocialLogin::SandboxSocialLogin(http::HttpClient& client, SandboxSocialConfig config,
                                       UnixClock unixNowMs)
    : client_(client),
      config_(std::move(config)),
      unixNowMs_(std::move(unixNowMs)),
      state_(std::make_shared<State>()) {
    // A caller's clock must return Unix milliseconds like this default, because expiry times are
    // computed from it.
    if (!unixNowMs_) {
        unixNowMs_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

SandboxSocialLogin::~SandboxSocialLogin() = default;

bool SandboxSocialLogin::isSupported() const {
    // logIn, logOut and graphRequest test this first, so without a permitted address and a user id
    // no request is sent.
    return http::isAllowedRemoteUrl(config_.baseUrl) && !config_.userId.empty();
}

void SandboxSocialLogin::setListener(SocialLoginListener listener) {
    state_->listener = std::move(listener);
}

std::optional<AccessToken> SandboxSocialLogin::currentAccessToken() const {
    return state_->token;
}

void SandboxSocialLogin::logIn(const std::vector<std::string>& permissions) {
    // A login asked for while another is pending is dropped without a notice; the listener hears
    // only the outcome of the first.
    if (!isSupported() || state_->loginPending) {
        return;
    }
    std::string joined;
    for (const std::string& permission : permissions) {
        // Permissions "a" and "b" become the scope "a,b".
        joined += (joined.empty() ? "" : ",") + permission;
    }
    http::HttpRequest request;
    request.method = http::Method::Post;
    request.url = config_.baseUrl + "/token";
    request.form = {{"user", config_.userId}, {"password", config_.password}, {"scope", joined}};
    request.timeoutMs = config_.timeoutMs;
    request.maxResponseBytes = MAX_REPLY_BYTES;
    state_->loginPending = true;
    std::weak_ptr<State> weak = state_;
    // The raw this is touched only after the lock succeeds; state_ is the lasting owner of the
    // state, so a failed lock means the object is gone.
    client_.send(std::move(request), [this, weak](const http::HttpResponse& response) {
        if (auto alive = weak.lock()) {
            // Cleared before the listener is told, so it may call logIn again from inside its
            // notice.
            alive->loginPending = false;
            onTokenReply(response);
        }
    });
}

void SandboxSocialLogin::onTokenReply(const http::HttpResponse& response) {
    const SocialLoginListener& listener = state_->listener;
    if (response.status == 401 || response.status == 403) {
        // The sandbox refuses a wrong password as a cancelled grant.
        Log::warn(MODULE, "the sandbox refused the login");
        if (listener.loginCancelled) {
            listener.loginCancelled();
        }
        return;
    }
    if (!response.ok()) {
        Log::warn(MODULE, "login failed: " + response.errorText);
        if (listener.loginError) {
            listener.loginError("network");
        }
        return;
    }
    auto parsed = codec::Json::parse(response.body);
    const nlohmann::json* reply = parsed ? &parsed.value() : nullptr;
    // The order matters: each field is known to exist before it is indexed, because indexing a
    // missing key of a const JSON object is not allowed.
    bool valid = reply && reply->is_object() && reply->contains("access_token") &&
                 (*reply)["access_token"].is_string() && reply->contains("user_id") &&
                 (*reply)["user_id"].is_string() && reply->contains("expires_in") &&
                 (*reply)["expires_in"].is_number_integer();
    if (valid) {
        const std::string& token = (*reply)["access_token"].get_ref<const std::string&>();
        std::int64_t seconds = (*reply)["expires_in"].get<std::int64_t>();
        // The lifetime must be positive and below ten years, 315,360,000 seconds, which keeps the
        // multiplication by 1000 further down far from overflow.
        valid = !token.empty() && token.size() <= MAX_TOKEN_LENGTH && seconds > 0 &&
                seconds < 10LL * 365 * 24 * 3600;
    }
    if (!valid) {
        Log::warn(MODULE, "login failed: malformed token grant");
        if (listener.loginError) {
            listener.loginError("malformed reply");
        }
        return;
    }
    AccessToken token;
    token.token = (*reply)["access_token"].get<std::string>();
    token.userId = (*reply)["user_id"].get<std::string>();
    // The reply gives a lifetime in seconds, the token an absolute time in milliseconds: 3600
    // becomes the current time plus 3,600,000.
    token.expiresMs = unixNowMs_() + (*reply)["expires_in"].get<std::int64_t>() * 1000;
    // Stored before either notice, so listeners already read the new token through
    // currentAccessToken(). accessTokenChanged comes before loginSuccess.
    state_->token = token;
    Profile profile{token.userId, reply->value("name", std::string())};
    if (listener.accessTokenChanged) {
        listener.accessTokenChanged();
    }
    if (listener.loginSuccess) {
        listener.loginSuccess(profile);
    }
}

void SandboxSocialLogin::logOut() {
    if (!isSupported()) {
        return;
    }
    // Stays empty when nobody is logged in; profileChanged is sent all the same.
    std::optional<Profile> old;
    if (state_->token) {
        old = Profile{state_->token->userId, ""};
    }
    state_->token.reset();
    if (state_->listener.profileChanged) {
        state_->listener.profileChanged(old, Profile{std::nullopt, ""});
    }
}

void SandboxSocialLogin::graphRequest(const std::string& path, const std::string& field,
                                      std::function<void(const std::string& body)> onComplete,
                                      std::function<void()> onError) {
    // A refused request reports through onError before this method returns, so callers must be
    // ready for the callback during the call itself.
    if (!isSupported() || !state_->token || !isGraphPath(path)) {
        Log::warn(MODULE, "graph request not sent");
        if (onError) {
            onError();
        }
        return;
    }
    http::HttpRequest request;
    request.method = http::Method::Get;
    request.url = config_.baseUrl + path;
    request.form = {{"access_token", state_->token->token}};
    if (!field.empty()) {
        request.form.emplace_back("fields", field);
    }
    request.timeoutMs = config_.timeoutMs;
    request.maxResponseBytes = MAX_REPLY_BYTES;
    std::weak_ptr<State> weak = state_;
    client_.send(std::move(request),
                 [weak, onComplete = std::move(onComplete),
                  onError = std::move(onError)](const http::HttpResponse& response) {
                     // Once the object is destroyed neither callback runs, so a caller cannot
                     // count on getting an answer.
                     if (!weak.lock()) {
                         return;
                     }
                     if (response.ok()) {
                         if (onComplete) {
                             onComplete(response.body);
                         }
                     } else if (onError) {
                         onError();
                     }
                 });
}

}  // namespace platform::native
