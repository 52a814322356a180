/*
 * Starts the world in steps: launch parameters and player, then the language, then the
 * configuration, and last the events that open the connection and load the sounds. The language
 * and configuration steps continue in callbacks that hold the command by shared pointer, so it
 * lives until they have run. Launch parameters and configuration sit in function statics shared by
 * all commands: setLaunchParams fills the first, from which execute builds the model's record if
 * it has none, and the second is kept after one good read, so later starts skip the file.
 */
#include "online/commands/InitCommand.h"

#include "frame/context/SetupMap.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "online/commands/ConnectionLostDisplay.h"
#include "online/commands/InitConnectionCommand.h"
#include "online/session/SessionHooks.h"
#include "online/session/SessionIdentity.h"
#include "platform/codec/Convert.h"
#include "platform/codec/XmlToObject.h"
#include "platform/debug/Log.h"
#include "platform/runtime/TimerQueue.h"

namespace online::commands {
namespace {

using nlohmann::json;
using platform::codec::Convert;

constexpr const char* MODULE = "init";

// The reply's keys that the launch parameters take, whatever their values.
constexpr const char* COPIED_KEYS[] = {
    "assetPath",         "awsRelayEndpoint", "awsStatsRelayEndpoint", "boostBotCoeff",
    "boostBotChance",    "dataRev",          "gameServers",           "introPackageOn",
    "isBuyer",           "lbhistoryApi",     "leaderboardApi",        "locale",
    "lowPackageEnabled", "servicesHash",     "newcomersPackage",      "firstRun"};

json& heldLaunchParams() {
    static json params;
    return params;
}

// Empty until a read succeeds; a failed read leaves it empty, so the next start tries the file
// again.
std::optional<json>& heldConfig() {
    static std::optional<json> config;
    return config;
}

// Makes a query suffix: "dataRev" and "12" give "?dataRev=12". An empty value stays empty, so no
// bare "?dataRev=" arises.
std::string withSuffix(const std::string& name, const std::string& value) {
    return value.empty() ? value : "?" + name + "=" + value;
}

// The text of the configuration's chat matrix without line breaks and spaces.
std::string compactMatrix(const json& value) {
    std::string text = Convert::text(value);
    // Other characters, tabs included, stay: "1, 2;" and "3, 4" on two lines become "1,2;3,4".
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == ' '; });
    return text;
}

}  // namespace

// Builds a fresh object and swaps it in whole at the end, so no key of an earlier reply survives.
// If the reply is not an object, the copied keys are absent and the record holds just the user id
// and the fixed values.
void InitCommand::setLaunchParams(const json& initReply, const std::string& userId) {
    json params = json::object();
    params["fbid"] = userId;
    if (initReply.is_object()) {
        for (const char* key : COPIED_KEYS) {
            params[key] = Convert::member(initReply, key);
        }
    }
    // The build's access token and statistics endpoint are not kept here:
    // nothing reads them back, and a token does not belong in a record that
    // is logged and passed around.
    params["accessToken"] = "";
    params["apiPath"] = frame::context::SetupMap::API_PATH.value_or("");
    params["statsEndpoint"] = "";
    params["statsKinesisPartitionKey"] = "LB_Shard1";
    params["statsKinesisStreamName"] = "TwlZivaVozuraz";
    params["kinesisPartitionKey"] = "LB_Shard1";
    params["kinesisStreamName"] = "TwlLeaderboard";
    params["graphicsRev"] = "";
    params["soundsRev"] = "";
    params["funnelEndpoint"] = "";
    params["selectAllFriends"] = true;
    params["saleActive"] = false;
    params["isPPAPI"] = false;
    params["isBrowserAWSCompat"] = false;
    params["salePercent"] = 50;
    params["debug"] = 1;
    params["isBonus"] = true;
    params["pvp"] = true;
    heldLaunchParams() = std::move(params);
}

const json& InitCommand::launchParams() {
    return heldLaunchParams();
}

const std::optional<json>& InitCommand::config() {
    return heldConfig();
}

void InitCommand::resetStatics() {
    heldLaunchParams() = json();
    heldConfig().reset();
}

void InitCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    timers_ = injector.get<platform::runtime::TimerQueue>();
    hooks_ = injector.get<session::SessionHooks>();
    connectionLostDisplay_ = injector.get<ConnectionLostDisplay>();
}

void InitCommand::execute(platform::mvc::Event&) {
    if (gameModel == nullptr || hooks_ == nullptr) {
        platform::debug::Log::error(MODULE,
                                    "no game model or session hooks; the world does not start");
        return;
    }
    // A model that still has its launch parameters keeps them, and the sound cookie, button
    // effects, drag manager and statistics senders are not set up a second time.
    if (!gameModel->launchParams.get()) {
        buildLaunchParams();
    }
    const auto& params = gameModel->launchParams.get();
    const std::string fbid = params ? params->fbid : std::string();

    const std::int64_t nowMs = hooks_->unixNowMs();
    // Set before the language step leads on to the connection, because GetCurrentTimeCommand sends
    // this session id to the server.
    session::SessionIdentity::userId = fbid;
    session::SessionIdentity::session = session::SessionIdentity::sessionFor(nowMs);
    hooks_->publishTrafficIdentity(fbid, session::SessionIdentity::session);

    // A new record at each start, so nothing of an earlier player carries over.
    auto player = std::make_shared<frame::vos::PlayerVO>();
    player->isPlayer = true;
    player->userId = fbid;
    gameModel->player = player;
    hooks_->setStatsUserId(fbid);
    gameModel->tutorials = hooks_->tutorials();
    chooseLanguage();
}

void InitCommand::buildLaunchParams() {
    auto params = std::make_shared<frame::vos::LaunchParams>(heldLaunchParams());
    // The suffixes go into the typed record and not into the held JSON, so building again from
    // that JSON does not add them twice.
    params->soundsRev = withSuffix("soundRev", params->soundsRev);
    params->graphicsRev = withSuffix("graphicsRev", params->graphicsRev);
    params->dataRev = withSuffix("dataRev", params->dataRev);
    gameModel->launchParams = params;
    hooks_->loadSoundCookie();
    hooks_->installButtonEffects();
    gameModel->dragManager = hooks_->createDragManager();
    hooks_->attachStatsSenders(*gameModel);
}

void InitCommand::chooseLanguage() {
    const bool connected = hooks_->isFBConnected();
    const std::optional<std::string> stored = hooks_->storedLocale();
    const auto& params = gameModel->launchParams.get();
    std::string language = params ? params->locale : std::string();
    // The stored locale counts only without a Facebook connection; otherwise the launch
    // parameters' locale stands. "de_DE" is cut to "de"; without an underscore, find returns npos
    // and substr keeps the whole text.
    if (!connected && stored) {
        language = stored->substr(0, stored->find('_'));
    }
    // The dictionary may come at once from the cache or later from its file.
    auto self = std::static_pointer_cast<InitCommand>(shared_from_this());
    hooks_->setLanguage(language, [self] { self->onDictionaryLoaded(); });
}

void InitCommand::onDictionaryLoaded() {
    // A repeated dictionary callback stops here; otherwise it would apply the configuration again
    // and raise a second INIT_CONNECTION.
    if (configStepStarted_) {
        return;
    }
    configStepStarted_ = true;
    if (heldConfig()) {
        applyConfig(*heldConfig());
        return;
    }
    auto self = std::static_pointer_cast<InitCommand>(shared_from_this());
    hooks_->loadXml(CONFIG_PATH, [self](std::optional<std::string> xml) {
        if (!xml) {
            self->configUnavailable("the file could not be loaded");
            return;
        }
        platform::codec::XmlLimits limits;
        limits.maxBytes = MAX_CONFIG_BYTES;
        auto decoded =
            platform::codec::XmlToObject::decode(*xml, platform::codec::XmlScalars::Typed, limits);
        // A root that decodes to plain text also counts as a failure, because applyConfig reads
        // named members.
        if (!decoded || !decoded.value().is_object()) {
            self->configUnavailable(decoded ? "the root holds no elements" : decoded.error());
            return;
        }
        // Kept only after both tests, so a bad file does not stay for later starts.
        heldConfig() = std::move(decoded).value();
        self->applyConfig(*heldConfig());
    });
}

// Fills the model first and dispatches afterwards, so the handlers of INIT_CONNECTION and
// LOAD_SOUNDS find the values in place.
void InitCommand::applyConfig(const json& config) {
    frame::models::GameModel& model = *gameModel;
    model.inviteChance = Convert::realAt(Convert::member(config, "settings"), "inviteChance");
    json rules = json::array();
    for (const json& round : Convert::asList(Convert::member(config, "round"))) {
        rules.push_back({{"a", Convert::realAt(round, "a")},
                         {"b", Convert::realAt(round, "b")},
                         {"c", Convert::realAt(round, "c")}});
    }
    // Replaces the whole list, so a repeated start does not double the rules.
    model.tournamentDelayRules = rules;
    model.chatMatrix = compactMatrix(Convert::member(config, "chatMatrix"));
    model.deckAnimationChance = Convert::realAt(config, "deckAnimationChance");
    model.minDeckAnimationDelay = Convert::realAt(config, "minDeckAnimationDelay");
    model.maxDeckAnimationDelay = Convert::realAt(config, "maxDeckAnimationDelay");
    model.messageDelay = Convert::realAt(config, "messageDelay");
    model.botChatPeriod = Convert::realAt(config, "botChatPeriod");
    model.botChatChance = Convert::realAt(config, "botChatChance");
    model.endGameTutorialDelay = Convert::realAt(config, "endGameTutorialDelay");

    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::INIT_CONNECTION));
    model.initFakeOnlineUsersCount(timers_);
    dispatch(frame::core::events::WorldEvent(frame::core::events::WorldEvent::LOAD_SOUNDS));
}

// Ends this start without INIT_CONNECTION or LOAD_SOUNDS. The disconnect type is set before the
// display is shown, since it is the display's message key. configStepStarted_ stays true, so
// another try needs a new command.
void InitCommand::configUnavailable(const std::string& reason) {
    platform::debug::Log::error(MODULE, std::string(CONFIG_PATH) + " unavailable: " + reason);
    // The player is offered the recovery, which runs the start again.
    InitConnectionCommand::DISCONNECT_TYPE = InitConnectionCommand::UNABLE_TO_LOGIN;
    if (connectionLostDisplay_ != nullptr) {
        connectionLostDisplay_->show();
    }
}

}  // namespace online::commands
