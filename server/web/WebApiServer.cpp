/*
 * Answers form posts from a game client and from a sandbox login service, and keeps their results
 * in the player store. An API post goes through serveApi, which parses the form, fills a journal
 * entry with secrets hidden, lets a queued fault replace the answer or else runs the handler
 * inside one store batch, and journals the final status. Handlers check what they were sent before
 * they write, and build their answers from the ledger and the social network. Where both locks are
 * needed, mutex_ is taken first and the store's lock second; keep that order. The constructor sets
 * up the store, ledger and services secret, and readyToStart refuses to run without them, so
 * handlers use the ledger pointer without a check.
 */
#include "server/web/WebApiServer.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include <httplib.h>

#include "platform/debug/Log.h"
#include "server/common/Digest.h"
#include "server/game/PlayerStore.h"
#include "server/store/SandboxStore.h"
#include "server/web/WebLedger.h"

namespace server::web {

using common::Digest;
using nlohmann::json;
using platform::debug::Log;

namespace {

constexpr const char* MODULE = "web-api";
// Caps the dictionary file sent by the asset route: 65536 bytes still pass, one more gives a 404.
constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;
// parseForm refuses the whole body once 64 names are held and another pair follows, even one that
// repeats a name. The social graph route drops the surplus instead.
constexpr std::size_t MAX_FIELDS = 64;
// Measured on the decoded value, so "%41" counts as one byte.
constexpr std::size_t MAX_FIELD_BYTES = 8 * 1024;
// The text a client sends in place of a token it does not have. initMobi takes it as a login
// without a token, and the journal shows it unhidden.
constexpr const char* NULL_TEXT = "null";
// The longest social display name the player store takes.
constexpr std::size_t MAX_NAME_BYTES = 64;

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Turns '+' into a space and "%XX" into one byte. A '%' without two hex digits after it fails the
// whole text, so a caller never gets a half-decoded value.
std::optional<std::string> urlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // The bounds tests make a cut-off escape fail like a bad digit: in "a%4" the low digit
            // lies past the end and becomes -1.
            int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // "%2F" gives 2 * 16 + 15 = 47, the '/' character. Bytes above 127 pass through as
            // they are, so UTF-8 sequences survive.
            out.push_back(static_cast<char>(high * 16 + low));
            // Skips the two digits; the loop's own increment then steps past the '%'.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The fields of a form body; nothing when it is malformed or too large.
std::optional<std::map<std::string, std::string>> parseForm(const std::string& body) {
    std::map<std::string, std::string> fields;
    // No body is a valid form without fields, unlike the empty optional for a malformed one, so
    // such a post still reaches its handler.
    if (body.empty()) {
        return fields;
    }
    std::size_t start = 0;
    // With "a=1&" the second round starts at 4, the size, finds an empty pair and skips it. The
    // last pair sets start to size + 1, which ends the loop.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) {
            end = body.size();
        }
        std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            std::size_t equals = pair.find('=');
            // Without '=' the position is npos, so the whole pair becomes the name and the value
            // is empty. Splitting comes before decoding, so an escaped '=' or '&' stays part of
            // its text.
            std::optional<std::string> name = urlDecode(pair.substr(0, equals));
            std::optional<std::string> value =
                urlDecode(equals == std::string::npos ? "" : pair.substr(equals + 1));
            if (!name || !value || value->size() > MAX_FIELD_BYTES || fields.size() >= MAX_FIELDS) {
                return std::nullopt;
            }
            // When a name is repeated, the last value wins.
            fields[*name] = *value;
        }
        start = end + 1;
    }
    return fields;
}

// A missing field and an empty one look the same here. Code that must tell them apart asks the map
// itself, as getFBData does for the hash.
std::string field(const std::map<std::string, std::string>& fields, const std::string& name) {
    auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// Names are compared exactly. A new request field that carries a secret must be added here, or
// serveApi copies its value into the journal in clear.
bool isSecretField(const std::string& name) {
    return name == "token" || name == "hash" || name == "receipt" || name == "signature" ||
           name == "password" || name == "access_token" || name == "guestPassword";
}

std::string jsonText(const json& value) {
    return value.dump();
}

// The pattern must cover the whole text, so callers write no anchors. It is compiled on each call.
bool matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

}  // namespace

WebApiServer::WebApiServer(WebApiConfig config)
    : HttpService(MODULE, config.limits),
      config_(std::move(config)),
      social_(
          config_.sandboxUsers, [this] { return now(); }, config_.tokenLifetimeSeconds) {
    players_ = config_.players;
    if (players_ == nullptr) {
        // ownPlayers_ keeps the store in memory for this server's lifetime; players_ points at
        // whichever store is in use.
        ownPlayers_ = server::game::PlayerStore::open(":memory:");
        players_ = ownPlayers_.get();
    }
    if (players_ != nullptr) {
        // A store passed in may already be in use by the game server, so its lock is held while
        // the ledger opens on the same handle and reads the secret.
        auto store = players_->lock();
        ledger_ = WebLedger::open(players_->handle());
        if (ledger_) {
            // Read once and kept. A failed read leaves it empty, which readyToStart turns into a
            // refusal to start.
            servicesSecret_ = ledger_->servicesSecret().value_or("");
        }
    }
    if (config_.secretKey.empty()) {
        Log::error(MODULE, "no secret key: every signed request will be refused");
    }
    if (!config_.storePublicKey.empty()) {
        storeKey_ = store::StorePublicKey::fromBase64(config_.storePublicKey);
    }
    // Unlike a missing ledger, a missing key does not stop the server; Android purchases are then
    // answered with NOT_VERIFIED.
    if (!storeKey_) {
        Log::error(MODULE, "no usable store public key: no purchase will be verified");
    }
}

WebApiServer::~WebApiServer() {
    // Stopping has to happen here: by the time the base destructor runs, this class's members are
    // gone and its onStop override can no longer be reached.
    stop();
}

std::int64_t WebApiServer::now() const {
    if (config_.nowSeconds) {
        return config_.nowSeconds();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool WebApiServer::readyToStart() {
    if (!ledger_) {
        Log::error(MODULE, "no player store: the web API does not start");
        return false;
    }
    if (servicesSecret_.empty()) {
        Log::error(MODULE, "no services secret in the player store: the web API does not start");
        return false;
    }
    std::lock_guard lock(mutex_);
    // Clears what an earlier onStop left behind; otherwise each Hang fault after a restart would
    // end at once.
    stopping_ = false;
    return true;
}

void WebApiServer::onStop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that a held request cannot test the flag, miss the change and then
        // sleep through the notification.
        stopping_ = true;
    }
    hungReleased_.notify_all();
}

std::string WebApiServer::servicesPassword(const std::string& userId, const std::string& secret) {
    // For user "42" and secret "S" the digest covers "42:S:services". It depends on nothing else,
    // so mergeGuestToFb can compute a guest's password again instead of looking it up.
    return Digest::md5Hex(userId + ":" + secret + ":services");
}

std::string WebApiServer::servicesHashFor(const std::string& userId) const {
    return servicesPassword(userId, servicesSecret_);
}

std::vector<WebJournalEntry> WebApiServer::journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

void WebApiServer::clearJournal() {
    std::lock_guard lock(mutex_);
    journal_.clear();
}

// Faults queue up per path and are used in the order they were added. The path is the one in the
// route table, without API_PREFIX; a count of zero or less adds nothing.
void WebApiServer::injectFault(const std::string& path, WebFault fault, int times) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i) {
        faults_[path].push_back(fault);
    }
}

void WebApiServer::releaseHung() {
    {
        std::lock_guard lock(mutex_);
        // A counter rather than a flag, so one call frees the requests held now and leaves later
        // Hang faults waiting for the next call.
        ++releaseGeneration_;
    }
    hungReleased_.notify_all();
}

// The hash is still checked first; a refused merge is then answered with status 200 and
// MERGE_REFUSED in the body.
void WebApiServer::refuseMerges(bool refuse) {
    std::lock_guard lock(mutex_);
    refuseMerges_ = refuse;
}

// Needs a server whose ledger opened, as the pointer is used unchecked. The locks are taken in the
// same order as in serveApi, so the two cannot block each other.
int WebApiServer::purchaseCount(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto store = players_->lock();
    return ledger_->purchaseCount(userId);
}

bool WebApiServer::isActiveGuest(const std::string& guestId) const {
    std::lock_guard lock(mutex_);
    auto store = players_->lock();
    return ledger_->isActiveGuest(guestId);
}

void WebApiServer::routes(httplib::Server& http) {
    struct Route {
        const char* path;
        Reply (WebApiServer::*handler)(const Fields&, WebJournalEntry&);
    };
    // Both payment paths share one handler, which tells them apart by entry.path.
    const Route api[] = {
        {"/initMobi", &WebApiServer::initMobi},
        {"/initMobiGuest", &WebApiServer::initMobiGuest},
        {"/getFBData", &WebApiServer::getFBData},
        {"/mergeGuestToFb", &WebApiServer::mergeGuestToFb},
        {"/changeLocale", &WebApiServer::changeLocale},
        {"/verifyiOSPayments", &WebApiServer::verifyPayments},
        {"/verifyAndroidPayments", &WebApiServer::verifyPayments},
    };
    for (const Route& route : api) {
        // The lambda outlives this loop and its table, so it captures its own copies of the path
        // and handler.
        std::string path = route.path;
        auto handler = route.handler;
        http.Post(
            std::string(API_PREFIX) + path,
            [this, path, handler](const httplib::Request& request, httplib::Response& response) {
                serveApi(path, request, response, handler);
            });
    }
    // The client reads its dictionary from the asset path of the init reply;
    // the language code is two letters, so the file name cannot leave the folder.
    http.Get(R"(/assets/assets/locales_mobile/([a-z]{2})\.json)",
             [this](const httplib::Request& request, httplib::Response& response) {
                 if (config_.dictionaryFolder.empty()) {
                     response.status = 404;
                     return;
                 }
                 std::ifstream file(config_.dictionaryFolder / (request.matches[1].str() + ".json"),
                                    std::ios::binary);
                 std::stringstream text;
                 text << file.rdbuf();
                 // A missing file leaves the stream failed, so a language without a dictionary
                 // ends here as a 404.
                 if (!file || text.str().size() > MAX_BODY_BYTES) {
                     response.status = 404;
                     return;
                 }
                 response.set_content(text.str(), "application/json");
             });
    http.Post(std::string(SOCIAL_PREFIX) + "/token",
              [this](const httplib::Request& request, httplib::Response& response) {
                  std::optional<Fields> fields = parseForm(request.body);
                  Reply reply;
                  if (!fields) {
                      reply = Reply{400, jsonText({{"error", "malformed form"}})};
                  } else {
                      // The social network has no lock of its own. The store's lock is not needed,
                      // as socialToken does not touch the store.
                      std::lock_guard lock(mutex_);
                      reply = socialToken(*fields);
                  }
                  response.status = reply.status;
                  response.set_content(reply.body, reply.contentType.c_str());
              });
    http.Get(std::string(SOCIAL_PREFIX) + R"(/([A-Za-z0-9_]{1,64})(?:/(friends|picture))?)",
             [this](const httplib::Request& request, httplib::Response& response) {
                 Fields query;
                 for (const auto& [name, value] : request.params) {
                     // Surplus or oversized parameters are dropped rather than refused, so the
                     // handler sees them as missing.
                     if (query.size() < MAX_FIELDS && value.size() <= MAX_FIELD_BYTES) {
                         query[name] = value;
                     }
                 }
                 std::string subject = request.matches[1];
                 // An optional group that did not match converts to an empty string, which
                 // socialGraph takes as a request for the profile itself.
                 std::string edge =
                     request.matches.size() > 2 ? std::string(request.matches[2]) : "";
                 Reply reply;
                 {
                     std::lock_guard lock(mutex_);
                     reply = socialGraph(subject, edge, query);
                 }
                 response.status = reply.status;
                 response.set_content(reply.body, reply.contentType.c_str());
             });
}

void WebApiServer::serveApi(const std::string& path, const httplib::Request& request,
                            httplib::Response& response,
                            Reply (WebApiServer::*handler)(const Fields&, WebJournalEntry&)) {
    std::optional<Fields> fields = parseForm(request.body);
    std::unique_lock lock(mutex_);
    WebJournalEntry entry;
    entry.path = path;
    if (fields) {
        for (const auto& [name, value] : *fields) {
            // Empty and "null" values stay readable, so the journal still shows whether a real
            // token came.
            bool hide = isSecretField(name) && !value.empty() && value != NULL_TEXT;
            entry.fields[name] = hide ? "<redacted>" : value;
        }
    }
    Reply reply;
    std::optional<WebFault> fault;
    // The fault is taken before the form is judged, so a malformed request uses one up too.
    if (auto found = faults_.find(path); found != faults_.end() && !found->second.empty()) {
        fault = found->second.front();
        found->second.erase(found->second.begin());
    }
    if (fault == WebFault::ServerError) {
        reply = Reply{500, jsonText({{"error", "injected failure"}})};
    } else if (fault == WebFault::NotJson) {
        reply = Reply{200, "<html>maintenance</html>", "text/html"};
    } else if (fault == WebFault::Hang) {
        // Waiting gives up the lock, so other requests go on. If the generation is 3 here,
        // releaseHung makes it 4 and this request leaves, while a later one notes 4 and waits for
        // 5.
        std::uint64_t generation = releaseGeneration_;
        hungReleased_.wait(lock, [&] { return stopping_ || releaseGeneration_ != generation; });
        reply = Reply{500, jsonText({{"error", "released"}})};
    } else if (!fields) {
        reply = Reply{400, jsonText({{"error", "malformed form"}})};
    } else {
        // The player store is shared with the game server's loop. A request's
        // writes are one transaction, flushed once (a guest's first init
        // writes three rows).
        auto store = players_->lock();
        // If no batch could be started, the handler still runs and the commit is skipped.
        const bool batched = players_->beginBatch();
        reply = (this->*handler)(*fields, entry);
        // A failed commit replaces the handler's answer, so a client is not told of a login, merge
        // or purchase that was not saved. Refusals are committed as well; there is no rollback
        // here.
        if (batched && !players_->commitBatch()) {
            reply = Reply{500, jsonText({{"error", "the store could not save the request"}})};
        }
    }
    // Recorded after the commit so that it is the status really sent. A hung request is journalled
    // on release, behind requests that came after it.
    entry.status = reply.status;
    journal_.push_back(std::move(entry));
    // Keeps the newest 10000 entries.
    if (journal_.size() > 10000) {
        journal_.erase(journal_.begin());
    }
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType.c_str());
}

// The caller joins the signed text, and the order of its parts differs between requests; the
// client must join them in the same order or the hash will not match.
bool WebApiServer::checkHash(const Fields& fields, const std::string& signedText,
                             WebJournalEntry& entry) const {
    std::string expected = Digest::md5Hex(signedText);
    bool valid =
        !config_.secretKey.empty() && Digest::equalConstantTime(expected, field(fields, "hash"));
    entry.hashValid = valid;
    if (!valid) {
        Log::warn(MODULE, "refused " + entry.path + ": wrong hash");
    }
    return valid;
}

// Reads the ledger several times, so the caller must hold the store's lock, as serveApi does
// around its handlers.
json WebApiServer::initReply(const std::string& userId, bool firstRun) const {
    json servers = json::array();
    for (const std::string& server : config_.gameServers) {
        servers.push_back(server);
    }
    json reply = {
        {"fbid", userId},
        {"assetPath", config_.assetPath.empty() ? baseUrl() + "/assets/" : config_.assetPath},
        {"dataRev", "1"},
        {"graphicsRev", ""},
        {"soundsRev", ""},
        {"servicesHash", servicesHashFor(userId)},
        {"locale", ledger_->locale(userId).value_or("en")},
        {"gameServers", servers},
        {"isBuyer", ledger_->purchaseCount(userId) > 0},
        {"introPackageOn", config_.newcomerOffer && ledger_->purchaseCount(userId) == 0},
        {"isBonus", false},
        {"isInviteShow", false},
        {"minVersion", "v1.0.0"},
        {"connectionPing", 10},
        {"connectionTimeout", 5},
        {"developerUsers", config_.developerUsers},
        {"firstRun", firstRun},
        {"inviteMode", "2"},
        {"disableJokerRequest", false},
        {"boostBotCoeff", "10,20,30"},
        {"boostBotChance", 0},
        {"lowPackageEnabled", false},
        {"newcomersPackage", ""},
        {"isBrowserAWSCompat", false},
    };
    // Applied last, so a configured endpoint with the same key as a field above replaces that
    // field.
    for (const auto& [key, address] : config_.endpoints) {
        reply[key] = address;
    }
    return reply;
}

WebApiServer::Reply WebApiServer::initMobi(const Fields& fields, WebJournalEntry& entry) {
    std::string userId = field(fields, "userId");
    std::string token = field(fields, "token");
    if (!checkHash(fields, userId + token + config_.secretKey, entry)) {
        return Reply{403, jsonText({{"error", "bad hash"}})};
    }
    if (!matches(userId, "[A-Za-z0-9_-]{1,64}")) {
        return Reply{400, jsonText({{"error", "bad userId"}})};
    }
    // Only the exact text "null" skips this check; an empty token goes through it and must belong
    // to the user.
    if (token != NULL_TEXT && !social_.tokenBelongsTo(token, userId)) {
        Log::warn(MODULE, "refused /initMobi: token of another user or expired");
        return Reply{401, jsonText({{"error", "invalid token"}})};
    }
    // A login without a token is open only to users the store already knows; a new social user
    // must bring a token once.
    if (token == NULL_TEXT && !players_->find(userId)) {
        return Reply{403, jsonText({{"error", "unknown user"}})};
    }
    // Must come before the row is read below: the count then includes this login, and a count of 1
    // marks the first run.
    players_->recordLogin(userId, false, now());
    if (token != NULL_TEXT) {
        recordSocialName(userId);
        recordCheckedToken(userId, token);
    }
    std::optional<server::game::PlayerRow> row = players_->find(userId);
    return Reply{200, jsonText(initReply(userId, row && row->logins == 1))};
}

void WebApiServer::recordCheckedToken(const std::string& userId, const std::string& token) {
    std::optional<std::int64_t> expires = social_.expiryOf(token);
    // A failure to keep the token is only logged; the login goes on. A token that has expired
    // since it was checked has no expiry, and nothing is written.
    if (expires && !ledger_->recordToken(userId, token, *expires)) {
        Log::warn(MODULE, "the checked token of " + userId + " could not be kept");
    }
}

// The game server names a player in its records after the social network's
// profile, which only a user whose token checked out can be matched to.
void WebApiServer::recordSocialName(const std::string& userId) {
    const SandboxUser* user = social_.find(userId);
    if (user == nullptr || user->name.empty()) {
        return;
    }
    // The size is in bytes: 40 letters of two bytes each make 80, and the name is left out whole
    // rather than cut.
    if (user->name.size() > MAX_NAME_BYTES) {
        Log::warn(MODULE, "the social name of " + userId + " is too long to record");
        return;
    }
    players_->recordName(userId, user->name);
}

WebApiServer::Reply WebApiServer::initMobiGuest(const Fields& fields, WebJournalEntry& entry) {
    if (!checkHash(fields, config_.secretKey, entry)) {
        return Reply{403, jsonText({{"error", "bad hash"}})};
    }
    std::string userId = field(fields, "userId");
    // An active guest keeps its id. An empty id, or one that is no active guest, is replaced by a
    // newly minted one.
    if (userId.empty() || !ledger_->isActiveGuest(userId)) {
        if (!userId.empty()) {
            Log::info(MODULE, "guest init for an id that is no guest here: a new guest is made");
        }
        std::optional<std::string> minted = ledger_->mintGuest(now());
        if (!minted) {
            return Reply{500, jsonText({{"error", "cannot make a guest"}})};
        }
        userId = *minted;
    }
    players_->recordLogin(userId, true, now());
    std::optional<server::game::PlayerRow> row = players_->find(userId);
    json reply = initReply(userId, row && row->logins == 1);
    // The id may differ from the one sent, so the client has to take over this one.
    reply["userId"] = userId;
    return Reply{200, jsonText(reply)};
}

WebApiServer::Reply WebApiServer::getFBData(const Fields& fields, WebJournalEntry& entry) {
    std::string userId = field(fields, "userId");
    std::string token = field(fields, "token");
    // Online play asks for the friends list without a hash; the token is
    // checked either way.
    if (fields.count("hash") && !checkHash(fields, userId + token + config_.secretKey, entry)) {
        return Reply{403, jsonText({{"error", "bad hash"}})};
    }
    // Unlike initMobi, this makes no exception for "null": the friends list needs a live token of
    // that same user.
    if (!social_.tokenBelongsTo(token, userId)) {
        return Reply{401, jsonText({{"error", "invalid token"}})};
    }
    recordCheckedToken(userId, token);
    json friends = json::array();
    for (const SandboxUser* other : social_.friendsOf(userId)) {
        friends.push_back(
            {{"uid", other->id},
             {"first_name", other->name},
             {"pic_square", socialPath() + "/" + other->id + "/picture?width=100&height=100"}});
    }
    return Reply{200, jsonText({{"userQuery", {{"inviteFriends", friends}}}})};
}

WebApiServer::Reply WebApiServer::mergeGuestToFb(const Fields& fields, WebJournalEntry& entry) {
    std::string userId = field(fields, "userId");
    std::string token = field(fields, "token");
    if (!checkHash(fields, userId + token + config_.secretKey, entry)) {
        return Reply{403, jsonText({{"error", "bad hash"}})};
    }
    // The social token proves who logs in, the guest's own services password
    // (which only the guest's init reply gave out) that the guest is theirs.
    const std::string guestId = field(fields, "guestId");
    // The checks run in order and the first failure decides the status. Past the hash check,
    // failures are told by mergeStatus in a 200 answer, not by the HTTP status.
    int status = MERGED;
    if (refuseMerges_) {
        status = MERGE_REFUSED;
    } else if (!social_.tokenBelongsTo(token, userId)) {
        status = MERGE_BAD_TOKEN;
    } else if (!ledger_->isActiveGuest(guestId)) {
        status = MERGE_UNKNOWN_GUEST;
    } else if (!Digest::equalConstantTime(servicesHashFor(guestId),
                                          field(fields, "guestPassword"))) {
        Log::warn(MODULE, "refused /mergeGuestToFb: not the guest's services password");
        status = MERGE_NOT_THE_GUESTS_OWNER;
    } else {
        MergeResult result = ledger_->merge(guestId, userId, now());
        if (result == MergeResult::Merged) {
            players_->recordLogin(userId, false, now());
            recordSocialName(userId);
            recordCheckedToken(userId, token);
        } else {
            // Any result other than Merged is reported as an unknown guest, and the login, name
            // and token are not recorded.
            status = MERGE_UNKNOWN_GUEST;
        }
    }
    return Reply{200, jsonText({{"mergeStatus", status}})};
}

WebApiServer::Reply WebApiServer::changeLocale(const Fields& fields, WebJournalEntry& entry) {
    (void)entry;
    std::string userId = field(fields, "uid");
    std::string language = field(fields, "lang_code");
    std::string country = field(fields, "country");
    // "pt", "pt_BR" and "pt-br" pass, "PT" does not. The country may be empty or up to three
    // letters.
    if (!matches(userId, "[A-Za-z0-9_-]{1,64}") ||
        !matches(language, "[a-z]{2}([_-][A-Za-z]{2})?") || !matches(country, "[A-Za-z]{0,3}")) {
        return Reply{400, jsonText({{"error", "bad locale"}})};
    }
    // initReply reads the locale back from the ledger at the user's next init.
    ledger_->setLocale(userId, language, country);
    return Reply{200, jsonText({{"status", "ok"}})};
}

WebApiServer::Reply WebApiServer::verifyPayments(const Fields& fields, WebJournalEntry& entry) {
    std::string userId = field(fields, "userId");
    std::string platform = field(fields, "platform");
    std::string orderId = field(fields, "orderId");
    std::string packageId = field(fields, "packageId");
    // The secret stands in the middle of this text, right after the user id, and not at the end as
    // in initMobi.
    if (!checkHash(fields, userId + config_.secretKey + platform + orderId + packageId, entry)) {
        return Reply{403, jsonText({{"error", "bad hash"}})};
    }
    // A refusal is a normal 200 answer with NOT_VERIFIED that repeats the package and order it is
    // about.
    const auto refused = [&](const std::string& why) {
        Log::warn(MODULE, "purchase not verified: " + why);
        return Reply{200, jsonText({{"transactionStatus", NOT_VERIFIED},
                                    {"packageId", packageId},
                                    {"orderId", orderId}})};
    };
    if (entry.path == "/verifyiOSPayments") {
        // No sandbox of the other platform's store runs here, so none of its
        // receipts can be checked.
        return refused("no store to check an iOS receipt with");
    }
    if (platform != "Android" || field(fields, "sandbox") != "true" ||
        !matches(orderId, "[A-Za-z0-9._:-]{1,128}") || !matches(packageId, "[0-9]{1,8}") ||
        !matches(userId, "[A-Za-z0-9_-]{1,64}")) {
        return refused("malformed request");
    }
    // Must come before recordPurchase, which credits the order on the strength of this check.
    if (std::optional<std::string> fault = receiptFault(fields)) {
        return refused(*fault);
    }
    // The game server adds the package to the balance when it next reads the
    // player's record; one order id is credited once, to one user.
    PurchaseResult result =
        ledger_->recordPurchase(PurchaseRow{orderId, userId, packageId, platform}, now());
    // Sending the same receipt twice gives VERIFIED first and NOT_VERIFIED after, even for the
    // same user.
    if (result == PurchaseResult::AlreadyCredited || result == PurchaseResult::OrderOfAnotherUser) {
        return refused("order " + orderId + " was credited before");
    }
    // A failed write is not a verdict on the receipt, so it gives a 500 instead of NOT_VERIFIED.
    if (result != PurchaseResult::Credited) {
        return Reply{500, jsonText({{"error", "the purchase could not be recorded"}})};
    }
    return Reply{200, jsonText({{"transactionStatus", VERIFIED},
                                {"packageId", packageId},
                                {"orderId", orderId}})};
}

// The receipt is the store's purchase data; its signature is checked over
// exactly the bytes that came, before anything in them is believed.
std::optional<std::string> WebApiServer::receiptFault(const Fields& fields) const {
    const std::string receipt = field(fields, "receipt");
    if (!storeKey_) {
        return "no store public key";
    }
    if (!storeKey_->verify(receipt, field(fields, "signature"))) {
        return "the receipt's signature is not the store's";
    }
    // With exceptions off, broken JSON gives a discarded value, which is no object and so is
    // refused below together with arrays and plain values.
    json data = json::parse(receipt, nullptr, false);
    if (!data.is_object()) {
        return "the receipt is not purchase data";
    }
    // A missing or non-string entry reads as empty. That cannot match below, because
    // verifyPayments has already required a non-empty order and package id.
    const auto text = [&data](const char* key) {
        auto found = data.find(key);
        return found != data.end() && found->is_string() ? found->get<std::string>()
                                                         : std::string();
    };
    // The signature proves only that the store issued the receipt. This check and the next tie it
    // to the claimed package and order, so a receipt for package 1 cannot pay for package 2.
    if (text("productId") != store::SandboxStore::PRODUCT_PREFIX + field(fields, "packageId")) {
        return "the receipt is for another product";
    }
    if (text("orderId") != field(fields, "orderId")) {
        return "the receipt is for another order";
    }
    auto state = data.find("purchaseState");
    // The state must be present and be the integer 0; the string "0" and 0.0 are refused.
    if (state == data.end() || !state->is_number_integer() || state->get<std::int64_t>() != 0) {
        return "the receipt is not of a completed purchase";
    }
    return std::nullopt;
}

WebApiServer::Reply WebApiServer::socialToken(const Fields& fields) {
    std::optional<SandboxGrant> grant =
        social_.grant(field(fields, "user"), field(fields, "password"));
    // An unknown user and a wrong password get the same answer.
    if (!grant) {
        Log::warn(MODULE, "sandbox login refused");
        return Reply{401, jsonText({{"error", "invalid credentials"}})};
    }
    return Reply{200, jsonText({{"access_token", grant->token},
                                {"user_id", grant->userId},
                                {"name", grant->name},
                                {"expires_in", grant->expiresIn}})};
}

WebApiServer::Reply WebApiServer::socialGraph(const std::string& subject, const std::string& edge,
                                              const Fields& query) {
    // Answered before the token check, because the picture links that getFBData hands out carry no
    // token.
    if (edge == "picture") {
        if (!social_.find(subject)) {
            return Reply{404, jsonText({{"error", "no such user"}})};
        }
        auto side = [&](const char* name) {
            std::string text = field(query, name);
            // "100" gives 100; a missing text, "-5" or "12345" gives 50. Four digits at most keep
            // stoi within range, and picturePng limits the side further.
            return matches(text, "[0-9]{1,4}") ? std::stoi(text) : 50;
        };
        return Reply{200, SandboxSocialNetwork::picturePng(subject, side("width"), side("height")),
                     "image/png"};
    }
    std::optional<std::string> owner = social_.userOfToken(field(query, "access_token"));
    // "me" stands for the token's owner. Without a live token it stays "me", and the missing owner
    // is refused next.
    std::string id = subject == "me" && owner ? *owner : subject;
    // A token opens only its owner's profile and friends; asking for a friend's id with it gives a
    // 401.
    if (!owner || *owner != id) {
        return Reply{401, jsonText({{"error", "invalid token"}})};
    }
    const SandboxUser* user = social_.find(id);
    if (edge == "friends") {
        json data = json::array();
        for (const SandboxUser* other : social_.friendsOf(id)) {
            data.push_back({{"id", other->id}, {"name", other->name}});
        }
        return Reply{200, jsonText({{"data", data}})};
    }
    return Reply{200, jsonText({{"id", id}, {"name", user ? user->name : ""}})};
}

}  // namespace server::web
