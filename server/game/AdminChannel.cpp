#include "server/game/AdminChannel.h"

#include <algorithm>

#include "platform/net/Protocol.h"
#include "server/game/GameServer.h"

namespace server::game {
namespace {

std::optional<std::string> field(const nlohmann::json& request, const char* key) {
    auto found = request.find(key);
    if (found == request.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

nlohmann::json failure(const std::string& why) {
    return {{"kind", "error"}, {"error", why}};
}

}  // namespace

AdminChannel::AdminChannel(asio::io_context& io, GameServer& game)
    : game_(game),
      lines_(io, "game-admin",
             {nullptr,
              [this](common::ConnectionId id, const nlohmann::json& request) {
                  lines_.send(id, handle(request));
              },
              nullptr}) {}

nlohmann::json AdminChannel::handle(const nlohmann::json& request) {
    const std::string kind = request["kind"].get<std::string>();
    const nlohmann::json ok{{"kind", "ok"}};
    if (kind == "journal") {
        // The whole journal can be longer than a line may be: the reply holds
        // the newest entries that fit and says how many older ones it left out.
        constexpr std::size_t ENVELOPE_BYTES = 64;
        const auto& journal = game_.journal().entries();
        std::vector<nlohmann::json> newest;
        std::size_t bytes = ENVELOPE_BYTES;
        for (auto entry = journal.rbegin(); entry != journal.rend(); ++entry) {
            nlohmann::json encoded = entry->toJson();
            const std::size_t size =
                encoded.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size() + 1;
            if (bytes + size > platform::net::protocol::MAX_LINE_BYTES) {
                break;
            }
            bytes += size;
            newest.push_back(std::move(encoded));
        }
        std::reverse(newest.begin(), newest.end());
        nlohmann::json reply{{"kind", "ok"}, {"entries", std::move(newest)}};
        if (const std::size_t omitted = journal.size() - reply["entries"].size(); omitted > 0) {
            reply["omitted"] = omitted;
        }
        return reply;
    }
    if (kind == "adminMessage") {
        auto text = field(request, "text");
        if (!text) {
            return failure("adminMessage needs a text");
        }
        game_.pushAdminMessage(*text);
        return ok;
    }
    if (kind == "withhold" || kind == "release") {
        auto command = field(request, "command");
        if (!command) {
            return failure(kind + " needs a command");
        }
        kind == "withhold" ? game_.withholdReplies(*command) : game_.releaseReplies(*command);
        return ok;
    }
    if (kind == "dropConnection" || kind == "refuseLogin" || kind == "allowLogin") {
        auto name = field(request, "name");
        if (!name) {
            return failure(kind + " needs a name");
        }
        if (kind == "dropConnection") {
            return game_.dropConnection(*name) ? ok : failure("no such user");
        }
        kind == "refuseLogin" ? game_.refuseLogin(*name) : game_.allowLogin(*name);
        return ok;
    }
    if (kind == "scriptReply" || kind == "push") {
        auto command = field(request, "command");
        if (!command) {
            return failure(kind + " needs a command");
        }
        Reply reply;
        reply.code = field(request, "code").value_or("ok");
        reply.data = request.value("data", nlohmann::json::object());
        reply.error = field(request, "error");
        if (kind == "scriptReply") {
            game_.scriptReply(*command, std::move(reply));
            return ok;
        }
        if (auto name = field(request, "name")) {
            return game_.pushTo(*name, *command, reply) ? ok : failure("no such user");
        }
        game_.push(*command, reply);
        return ok;
    }
    return failure("unknown admin request");
}

}  // namespace server::game
