#include "server/web/SandboxSocialNetwork.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <utility>

#include <nlohmann/json.hpp>

#include <openssl/rand.h>

#include "platform/debug/Log.h"
#include "server/common/Digest.h"
#include "server/web/PngWriter.h"

namespace server::web {

namespace {

std::optional<std::string> randomToken() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return std::nullopt;
    }
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        token.push_back(digits[b >> 4]);
        token.push_back(digits[b & 0xF]);
    }
    return token;
}

}  // namespace

std::optional<std::vector<SandboxUser>> SandboxSocialNetwork::loadUsers(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (file) {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    nlohmann::json root =
        text.size() <= 256 * 1024 ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
    if (!root.is_object() || !root.contains("users") || !root["users"].is_array()) {
        platform::debug::Log::error("sandbox-social", "cannot read the test users of " + path);
        return std::nullopt;
    }
    static const std::regex idPattern("[A-Za-z0-9_]{1,64}");
    std::vector<SandboxUser> users;
    for (const nlohmann::json& entry : root["users"]) {
        bool valid = entry.is_object() && entry.value("id", nlohmann::json()).is_string() &&
                     entry.value("name", nlohmann::json()).is_string() &&
                     entry.value("password", nlohmann::json()).is_string() &&
                     entry.value("friends", nlohmann::json::array()).is_array();
        if (!valid || !std::regex_match(entry["id"].get<std::string>(), idPattern)) {
            platform::debug::Log::error("sandbox-social", "malformed test user in " + path);
            return std::nullopt;
        }
        SandboxUser user{entry["id"], entry["name"], entry["password"], {}};
        for (const nlohmann::json& id : entry.value("friends", nlohmann::json::array())) {
            if (id.is_string()) {
                user.friends.push_back(id.get<std::string>());
            }
        }
        users.push_back(std::move(user));
    }
    return users;
}

SandboxSocialNetwork::SandboxSocialNetwork(std::vector<SandboxUser> users,
                                           std::function<std::int64_t()> nowSeconds,
                                           std::int64_t tokenLifetimeSeconds)
    : users_(std::move(users)),
      nowSeconds_(std::move(nowSeconds)),
      lifetime_(tokenLifetimeSeconds) {}

std::optional<SandboxGrant> SandboxSocialNetwork::grant(const std::string& userId,
                                                        const std::string& password) {
    const SandboxUser* user = find(userId);
    // Every user is checked the same way so a wrong id and a wrong password
    // look alike from outside.
    std::string expected = user ? user->password : std::string(64, '\0');
    bool matches = common::Digest::equalConstantTime(expected, password);
    if (!user || user->password.empty() || !matches) {
        return std::nullopt;
    }
    std::optional<std::string> token = randomToken();
    if (!token) {
        return std::nullopt;
    }
    tokens_[*token] = Token{user->id, nowSeconds_() + lifetime_};
    return SandboxGrant{*token, user->id, user->name, lifetime_};
}

std::optional<std::string> SandboxSocialNetwork::userOfToken(const std::string& token) const {
    auto found = tokens_.find(token);
    if (found == tokens_.end() || found->second.expires <= nowSeconds_()) {
        return std::nullopt;
    }
    return found->second.userId;
}

bool SandboxSocialNetwork::tokenBelongsTo(const std::string& token,
                                          const std::string& userId) const {
    std::optional<std::string> owner = userOfToken(token);
    return owner && *owner == userId;
}

std::optional<std::int64_t> SandboxSocialNetwork::expiryOf(const std::string& token) const {
    auto found = tokens_.find(token);
    if (found == tokens_.end() || found->second.expires <= nowSeconds_()) {
        return std::nullopt;
    }
    return found->second.expires;
}

const SandboxUser* SandboxSocialNetwork::find(const std::string& userId) const {
    auto found = std::find_if(users_.begin(), users_.end(),
                              [&](const SandboxUser& user) { return user.id == userId; });
    return found == users_.end() ? nullptr : &*found;
}

std::vector<const SandboxUser*> SandboxSocialNetwork::friendsOf(const std::string& userId) const {
    std::vector<const SandboxUser*> friends;
    if (const SandboxUser* user = find(userId)) {
        for (const std::string& id : user->friends) {
            if (const SandboxUser* other = find(id)) {
                friends.push_back(other);
            }
        }
    }
    return friends;
}

std::string SandboxSocialNetwork::picturePng(const std::string& userId, int width, int height) {
    width = std::clamp(width, 1, MAX_PICTURE_SIDE);
    height = std::clamp(height, 1, MAX_PICTURE_SIDE);
    std::string digest = common::Digest::md5Hex(userId);
    auto byte = [&](std::size_t index) {
        return static_cast<std::uint8_t>(std::stoi(digest.substr(index * 2, 2), nullptr, 16));
    };
    std::uint8_t background[3] = {byte(0), byte(1), byte(2)};
    std::uint8_t face[3] = {static_cast<std::uint8_t>(255 - background[0] / 2),
                            static_cast<std::uint8_t>(255 - background[1] / 2),
                            static_cast<std::uint8_t>(255 - background[2] / 2)};
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) *
                                  static_cast<std::size_t>(height) * 3);
    // A head and shoulders: a disc over a half disc.
    double cx = width / 2.0, headY = height * 0.38, headR = std::min(width, height) * 0.2;
    double bodyY = height * 1.0, bodyR = std::min(width, height) * 0.42;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool head = (px - cx) * (px - cx) + (py - headY) * (py - headY) <= headR * headR;
            bool body = (px - cx) * (px - cx) + (py - bodyY) * (py - bodyY) <= bodyR * bodyR;
            const std::uint8_t* colour = head || body ? face : background;
            std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                             3;
            rgb[at] = colour[0];
            rgb[at + 1] = colour[1];
            rgb[at + 2] = colour[2];
        }
    }
    return PngWriter::encode(width, height, rgb);
}

}  // namespace server::web
