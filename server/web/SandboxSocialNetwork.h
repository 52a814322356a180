// The sandbox social network of the local servers: configured test users
// with passwords (settings, never literals), token grants that expire,
// friends lists and generated profile pictures. Not thread-safe; the web
// API server serialises access.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server::web {

struct SandboxUser {
    std::string id;
    std::string name;
    std::string password;
    std::vector<std::string> friends;
};

struct SandboxGrant {
    std::string token;
    std::string userId;
    std::string name;
    std::int64_t expiresIn = 0;
};

class SandboxSocialNetwork {
public:
    static constexpr int MAX_PICTURE_SIDE = 256;

    // The test users of a JSON file {"users": [{"id", "name", "password",
    // "friends": [ids]}]}; nothing (logged) when it cannot be read or a user
    // is malformed.
    static std::optional<std::vector<SandboxUser>> loadUsers(const std::string& path);

    SandboxSocialNetwork(std::vector<SandboxUser> users, std::function<std::int64_t()> nowSeconds,
                         std::int64_t tokenLifetimeSeconds);

    // A new token for a test user whose password matches; nothing otherwise.
    std::optional<SandboxGrant> grant(const std::string& userId, const std::string& password);
    // The user a live token belongs to.
    std::optional<std::string> userOfToken(const std::string& token) const;
    bool tokenBelongsTo(const std::string& token, const std::string& userId) const;
    // Unix seconds at which a live token expires.
    std::optional<std::int64_t> expiryOf(const std::string& token) const;
    void revokeAll() { tokens_.clear(); }

    const SandboxUser* find(const std::string& userId) const;
    // Friends that are test users, in the configured order.
    std::vector<const SandboxUser*> friendsOf(const std::string& userId) const;

    // A picture of width x height (clamped to 1..MAX_PICTURE_SIDE) in colours
    // derived from the id, so each user keeps one look.
    static std::string picturePng(const std::string& userId, int width, int height);

private:
    struct Token {
        std::string userId;
        std::int64_t expires = 0;
    };
    std::vector<SandboxUser> users_;
    std::function<std::int64_t()> nowSeconds_;
    std::int64_t lifetime_;
    std::map<std::string, Token> tokens_;
};

}  // namespace server::web
