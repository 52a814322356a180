/*
 * Takes the player from guest or nobody to a social user and back. loginUser opens the network's
 * login or goes straight to onFBLoggedIn, which chooses a token for logIn. A registered guest then
 * waits for the merge reply, while others reach completeLogin at once; failures meet in
 * failedLogin, which ends in loggedOut. explicit_ and mergingGuest_ carry the state between these
 * steps. The extension's notices reach the model only after startFacebookAPI has set the listener.
 */
#include "services/account/UserModel.h"

#include <chrono>
#include <utility>

#include "frame/context/SetupMap.h"
#include "frame/storage/StorageManager.h"
#include "platform/codec/Json.h"
#include "platform/debug/Log.h"
#include "services/account/UserEvent.h"
#include "services/web/CallsMap.h"

namespace services::account {

using frame::storage::StorageManager;
using platform::native::Profile;

namespace {

constexpr const char* MODULE = "account";

// Reads the status as a JSON integer or as a string that is a number to its end: 700 and "700"
// both give 700. For "700x" stoll uses 3 of 4 characters, so there is no value, as with a missing
// key or another type.
std::optional<long long> mergeStatusOf(const std::string& reply) {
    auto parsed = platform::codec::Json::parse(reply, {64 * 1024, 16});
    if (!parsed || !parsed.value().is_object()) {
        return std::nullopt;
    }
    auto found = parsed.value().find("mergeStatus");
    if (found == parsed.value().end()) {
        return std::nullopt;
    }
    if (found->is_number_integer()) {
        return found->get<long long>();
    }
    if (found->is_string()) {
        // stoll throws when there are no digits or the number does not fit; both cases fall
        // through to the empty result.
        try {
            std::size_t used = 0;
            long long value = std::stoll(found->get<std::string>(), &used);
            if (used == found->get_ref<const std::string&>().size()) {
                return value;
            }
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace

UserModel::UserModel(platform::mvc::EventDispatcher& dispatcher, StorageManager& storage,
                     web::CallsMap& calls, platform::native::SocialLogin* social,
                     UnixClock unixNowMs)
    : dispatcher_(dispatcher),
      storage_(storage),
      calls_(calls),
      social_(social),
      unixNowMs_(std::move(unixNowMs)) {
    // isFacebookAuthenticated calls the clock without testing it, and an empty std::function would
    // throw there. The unit must be milliseconds since the epoch, to match expiresMs.
    if (!unixNowMs_) {
        unixNowMs_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

UserModel::~UserModel() {
    // Ended first, so a merge reply or login notice that still arrives finds its watch over and
    // does not touch the destroyed model. The empty listener then replaces the lambdas that hold
    // this.
    alive_.end();
    if (supported()) {
        social_->setListener({});
    }
}

std::vector<std::string> UserModelHooks::missing() const {
    // A new hook needs a row here too, or setHooks will not report its absence.
    const std::pair<const char*, bool> members[] = {
        {"loadInitEndpoint", static_cast<bool>(loadInitEndpoint)},
        {"clearFBData", static_cast<bool>(clearFBData)},
        {"mobileMerge", static_cast<bool>(mobileMerge)},
        {"applyLocale", static_cast<bool>(applyLocale)},
    };
    std::vector<std::string> names;
    for (const auto& [name, present] : members) {
        if (!present) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Replaces the whole set. A missing hook is logged but not refused: each use tests its hook first
// and skips the step when it is empty.
void UserModel::setHooks(UserModelHooks hooks) {
    hooks_ = std::move(hooks);
    for (const std::string& name : hooks_.missing()) {
        platform::debug::Log::error("account", "the account's hook " + name + " is not set");
    }
}

bool UserModel::supported() const {
    return social_ != nullptr && social_->isSupported();
}

void UserModel::dispatch(const char* type) {
    UserEvent event(type);
    dispatcher_.dispatchEvent(event);
}

void UserModel::startFacebookAPI() {
    if (!supported()) {
        return;
    }
    social_->initialize();
    // Takes over a token the extension already holds. This is no login: the user id stays as it is
    // and no notice goes out.
    if (auto current = social_->currentAccessToken()) {
        setToken(current->token);
    }
    // Each lambda holds its own copy of the watch beside the raw this and must test it before
    // touching the model.
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    platform::native::SocialLoginListener listener;
    listener.loginSuccess = [this, alive](const Profile& profile) {
        if (alive) {
            onFBLoggedIn(profile);
        }
    };
    listener.loginCancelled = [this, alive] {
        if (alive) {
            failedLogin();
        }
    };
    listener.loginError = [this, alive](const std::string&) {
        if (alive) {
            failedLogin();
        }
    };
    listener.profileChanged = [this, alive](const std::optional<Profile>& oldProfile,
                                            const std::optional<Profile>& newProfile) {
        if (alive) {
            profileChanged(oldProfile, newProfile);
        }
    };
    social_->setListener(std::move(listener));
}

// An access token counts only while its expiry lies ahead of the clock; one that expires at
// exactly the current millisecond is already over. Failing that, an authentication token is enough
// by its presence, with no expiry looked at.
bool UserModel::isFacebookAuthenticated() const {
    if (!supported()) {
        return false;
    }
    if (auto access = social_->currentAccessToken(); access && access->expiresMs > unixNowMs_()) {
        return true;
    }
    return social_->currentAuthenticationToken().has_value();
}

void UserModel::loginUser() {
    // Marks the attempt as the player's own wish. If it fails, loggedOut then raises USER_LOGOUT
    // instead of reloading the init data.
    explicit_ = true;
    if (!supported()) {
        // Without a social network there is nobody to log in as: the player
        // stays where they are, as guest or not, and no notice follows.
        platform::debug::Log::warn(MODULE, "log in: no social network on this device");
        return;
    }
    if (!isFacebookAuthenticated()) {
        social_->logIn(frame::context::SetupMap::FACEBOOK_PERMISSIONS_FB);
    } else {
        onFBLoggedIn();
    }
}

// Clears nothing itself. The account is cleaned up in loggedOut, once profileChanged reports that
// the profile has lost its id, and explicit_ waits until then.
void UserModel::logoutUser() {
    explicit_ = true;
    if (supported()) {
        social_->logOut();
    }
}

void UserModel::onFBLoggedIn(const std::optional<Profile>& notice) {
    if (!supported()) {
        return;
    }
    // The access token comes first because it names its own user. An authentication token is a
    // bare string, so the id has to come from the notice or, without one, from the last active
    // user in storage.
    if (auto access = social_->currentAccessToken()) {
        logIn(access->userId, access->token);
        return;
    }
    if (auto authentication = social_->currentAuthenticationToken()) {
        std::string id = notice && notice->id ? *notice->id : storage_.activeUser();
        logIn(id, *authentication);
        return;
    }
    // A success notice without any token cannot log anybody in.
    platform::debug::Log::warn(MODULE, "login notice without a token");
    failedLogin();
}

void UserModel::logIn(const std::string& id, const std::string& token) {
    dispatch(UserEvent::USER_DO_LOGIN);
    // Must be read before setFacebookId overwrites userId_: the merge request, the statistics
    // record and the way back after a failure all need the guest's id.
    std::string guestId = userId_;
    // The guest's services password, from its last init reply, is what shows
    // the web API that the guest being merged is this player's.
    std::string guestPassword = password_.value_or("");
    bool wasGuest = storage_.isRegisteredGuest();
    setFacebookId(id);
    setToken(token);
    if (!wasGuest) {
        completeLogin();
        return;
    }
    // Set before the request goes out, so that a failure reported from inside the call already
    // finds the guest to restore.
    mergingGuest_ = guestId;
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    calls_.mergeGuestToFB(
        guestId, guestPassword,
        [this, alive](const std::string& reply) {
            if (alive) {
                onMergeReply(reply);
            }
        },
        [this, alive] {
            if (alive) {
                failedLogin();
            }
        });
    // Sent as soon as the merge is requested, without waiting for the reply, so this record does
    // not prove that the merge succeeded.
    if (hooks_.mobileMerge) {
        hooks_.mobileMerge(guestId);
    }
}

// Only the status MERGED completes the login. Any other number and an unreadable reply both lead
// to failedLogin, which brings the guest back.
void UserModel::onMergeReply(const std::string& reply) {
    std::optional<long long> status = mergeStatusOf(reply);
    if (status && *status == MERGED) {
        completeLogin();
        return;
    }
    platform::debug::Log::warn(MODULE, status
                                           ? "merge refused with status " + std::to_string(*status)
                                           : std::string("merge reply unreadable"));
    failedLogin();
}

void UserModel::completeLogin() {
    // Forgotten first, so that a later failed login does not switch the account back to a guest
    // already merged.
    mergingGuest_.reset();
    explicit_ = false;
    dispatch(UserEvent::USER_LOGIN);
    if (hooks_.loadInitEndpoint) {
        hooks_.loadInitEndpoint();
    }
    storage_.setIsRegisteredGuest(false);
}

void UserModel::failedLogin() {
    // A refused merge must not cost the player the guest: the account goes
    // back to the guest id (and its per-user record) it merged from.
    if (mergingGuest_) {
        // The exchange empties mergingGuest_, so a second failure does not restore the guest
        // again. The id is put back before the notice, and listeners of USER_LOGIN_FAILED already
        // see the guest.
        std::string guest = *std::exchange(mergingGuest_, std::nullopt);
        setFacebookId(guest);
    }
    dispatch(UserEvent::USER_LOGIN_FAILED);
    loggedOut();
}

// Three endings: a logout or login the player asked for raises USER_LOGOUT; an unasked one reloads
// the init data; an unasked one for a registered guest does neither. The flag is cleared last, so
// one request colours one ending.
void UserModel::loggedOut() {
    token_.reset();
    if (hooks_.clearFBData) {
        hooks_.clearFBData();
    }
    if (explicit_) {
        dispatch(UserEvent::USER_LOGOUT);
    } else if (!storage_.isRegisteredGuest()) {
        if (hooks_.loadInitEndpoint) {
            hooks_.loadInitEndpoint();
        }
    }
    explicit_ = false;
}

void UserModel::profileChanged(const std::optional<Profile>& oldProfile,
                               const std::optional<Profile>& newProfile) {
    // Only the loss of an id counts as a logout: both profiles must be there, the old one with an
    // id and the new one without. A change from one id to another is ignored.
    if (oldProfile && newProfile && oldProfile->id && !newProfile->id) {
        loggedOut();
    }
}

// Also used to return to a guest id. An empty id changes the field alone and leaves the active
// user in storage as it was.
void UserModel::setFacebookId(const std::string& id) {
    userId_ = id;
    if (!id.empty()) {
        storage_.setActiveUser(id);
    }
}

// An absent or empty token changes only the field; a non-empty one is also stored and flushed at
// once.
void UserModel::setToken(const std::optional<std::string>& token) {
    token_ = token;
    if (token && !token->empty()) {
        storage_.setUserCredential(StorageManager::TOKEN, *token);
        storage_.flushData();
    }
}

void UserModel::setPassword(const std::optional<std::string>& password) {
    password_ = password;
    // Unlike in setToken, an absent password is passed on to the store as well.
    storage_.setUserCredential(StorageManager::PASSWORD, password);
    storage_.flushData();
}

// An unchanged locale causes no write and no notice. For a new one the hook runs before
// LOCALE_CHANGE, so listeners find the language already applied.
void UserModel::setLocale(const std::string& locale) {
    if (locale == locale_) {
        return;
    }
    locale_ = locale;
    if (hooks_.applyLocale) {
        hooks_.applyLocale(locale);
    }
    storage_.userData()["locale"] = locale;
    storage_.flushData();
    dispatch(UserEvent::LOCALE_CHANGE);
}

// The field decides whether there is a token, the extension which one. After loggedOut the answer
// is none even if the extension still holds one, and an empty token comes back as it is.
std::optional<std::string> UserModel::token() const {
    if (!token_) {
        return std::nullopt;
    }
    if (!token_->empty() && supported()) {
        if (auto access = social_->currentAccessToken()) {
            return access->token;
        }
        if (auto authentication = social_->currentAuthenticationToken()) {
            return authentication;
        }
    }
    // The extension holds neither token: the one set last still stands.
    return token_;
}

void UserModel::requestPublishPermissions(const std::string& permission) {
    platform::debug::Log::info(MODULE, "publishing permission " + permission + " not requested");
}

void UserModel::loadUserData(const nlohmann::json& record) {
    (void)record;
    // Each call makes a new object, so holders of the earlier pointer keep the old user. The field
    // is set before the notice, and user() agrees with the event.
    user_ = std::make_shared<frame::vos::UserVO>();
    UserEvent event(UserEvent::USER_DATA_CHANGE, user_);
    dispatcher_.dispatchEvent(event);
}

}  // namespace services::account
