// A game model on a core dispatcher that catches every relay post the
// statistics senders raise, with a manual Unix clock and fired-by-hand timers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/context/SetupMap.h"
#include "frame/core/events/RemoteEvent.h"
#include "frame/models/GameModel.h"
#include "frame/vos/BotVO.h"
#include "frame/vos/LaunchParams.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Json.h"
#include "platform/mvc/EventDispatcher.h"
#include "services/stats/LeaderboardCalls.h"
#include "services/stats/StatCalls.h"
#include "services/stats/StatsVars.h"
#include "services/web/CallsMap.h"
#include "services/web/RemoteRequest.h"

namespace stats_test {

// Stands in for the delayed-call service: calls are stored and run only when a test asks for it,
// so no test has to wait. Entries are never removed, which lets tests read the delay of a timer
// that is already dead.
struct FakeTimers {
    struct Entry {
        std::int64_t delayMs;
        std::function<void()> call;
        // Shared with the subscription given to the caller, so a cancellation reaches the entry
        // even after the vector has moved it. False means fired or cancelled.
        std::shared_ptr<bool> live;
    };
    std::vector<Entry> entries;

    std::size_t liveCount() const {
        std::size_t count = 0;
        for (const auto& entry : entries) {
            if (*entry.live) {
                ++count;
            }
        }
        return count;
    }
    // Fires the newest live timer; false when none is live.
    bool fire() {
        // Searches from the back because a re-armed timer is appended behind its dead predecessor.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (*it->live) {
                *it->live = false;
                // The call is copied out first because it may arm a new timer, and growing entries
                // would destroy the function while it runs. The iterator may be invalid afterwards
                // too, which is why the method returns at once.
                auto call = it->call;
                call();
                return true;
            }
        }
        return false;
    }
};

// One relay post as the tests see it: the raw form fields, plus the JSON array decoded from the
// data field.
struct Post {
    std::string url;
    std::map<std::string, std::string> fields;
    nlohmann::json records;

    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& record : records) {
            // A record without a type gives an empty string, so it shows up in a comparison and
            // the positions of the others do not shift.
            out.push_back(record.value("type", ""));
        }
        return out;
    }
};

// Gives the names only, as a sorted set, so a test can compare the exact fields of a record
// without caring about their order.
inline std::set<std::string> keysOf(const nlohmann::json& record) {
    std::set<std::string> keys;
    for (const auto& [key, value] : record.items()) {
        keys.insert(key);
    }
    return keys;
}

class StatsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        using services::stats::StatCalls;
        // The senders keep static state, so what an earlier test batched or armed has to go before
        // this one starts.
        StatCalls::resetState();
        services::stats::LeaderboardCalls::resetState();
        // Assigns a fresh value into the single instance and does not replace it, so references to
        // it stay valid.
        services::stats::StatsVars::instance() = services::stats::StatsVars();
        services::web::CallsMap::AWS_RELAY_ENDPOINT = "https://relay.test/stats";
        services::web::CallsMap::AWS_LB_RELAY_ENDPOINT = "https://relay.test/lb";
        // This name, in lower case, gives the _otheros endings that the tests expect in gameId and
        // platform.
        frame::context::SetupMap::PLATFORM = "OtherOS";

        model = std::make_unique<frame::models::GameModel>(&core);
        auto params = std::make_shared<frame::vos::LaunchParams>();
        params->fbid = "1001";
        model->launchParams = params;
        auto bot = std::make_shared<frame::vos::BotVO>();
        bot->setId("s2");
        auto saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = "s2";
        saloon->defaultBot = bot;
        model->currentSaloon = saloon;
        services::stats::StatsVars::instance().saloon_id = "s2";

        // Takes the place of the network: each relay call is unpacked here and never sent. A
        // failed ASSERT leaves only this lambda, so a malformed post is reported but not added to
        // posts, and later size checks fail as well.
        core.addEventListener(frame::core::events::RemoteEvent::CALL,
                              [this](platform::mvc::Event& event) {
                                  const auto* call = event.dataAs<services::web::RemoteCall>();
                                  ASSERT_NE(call, nullptr) << "RemoteEvent without a RemoteCall";
                                  Post post;
                                  post.url = call->request->url();
                                  for (const auto& [name, value] : call->request->postParams()) {
                                      post.fields[name] = value;
                                  }
                                  // The records travel as JSON text inside Base64, so they are
                                  // decoded in the reverse order. A missing data field reads as
                                  // empty text, which the JSON step then has to refuse.
                                  auto text = platform::codec::Base64::decode(post.fields["data"]);
                                  ASSERT_TRUE(text.has_value()) << "data is not Base64";
                                  auto records = platform::codec::Json::parse(*text);
                                  ASSERT_TRUE(records) << records.error();
                                  post.records = records.value();
                                  posts.push_back(std::move(post));
                              });

        services::stats::StatsEnvironment environment;
        environment.userId = [] { return std::string("1001"); };
        // This and the next two functions read the fixture's members at call time, so a test can
        // change token, connection or clock in the middle of its run.
        environment.token = [this] { return token; };
        environment.isFBConnected = [this] { return fbConnected; };
        environment.unixNowMs = [this] { return nowMs; };
        environment.random = [] { return 0.25; };
        // Records the request and hands back a subscription whose action clears the live flag. The
        // call itself waits for timers.fire().
        environment.callLater = [this](std::int64_t delayMs, std::function<void()> call) {
            auto live = std::make_shared<bool>(true);
            timers.entries.push_back({delayMs, std::move(call), live});
            return platform::bind::Subscription([live] { *live = false; });
        };
        StatCalls::setEnvironment(std::move(environment));
        StatCalls::gameModel = model.get();
        services::stats::LeaderboardCalls::gameModel = model.get();
    }

    void TearDown() override {
        services::stats::StatCalls::resetState();
        // The environment's functions hold a pointer to this fixture, so they are dropped before
        // it is destroyed. Otherwise the static sender could call into a dead object.
        services::stats::StatCalls::setEnvironment({});
        services::stats::LeaderboardCalls::resetState();
        services::web::CallsMap::AWS_RELAY_ENDPOINT.clear();
        services::web::CallsMap::AWS_LB_RELAY_ENDPOINT.clear();
    }

    // Set-up leaves the model without a player of its own; tests that need saloons, coins or wins
    // add one here and can still change it through the returned pointer.
    std::shared_ptr<frame::vos::PlayerVO> givePlayer(std::int32_t coins, double wins) {
        auto player = std::make_shared<frame::vos::PlayerVO>();
        player->coins = coins;
        player->wins = wins;
        player->username = "Ana";
        player->photo = "https://photos.test/ana.png";
        player->language = "de_AT";
        model->player = player;
        return player;
    }

    // Declared before the model, which holds a pointer to it: members are destroyed in reverse
    // order, so the dispatcher outlives the model.
    platform::mvc::EventDispatcher core;
    std::unique_ptr<frame::models::GameModel> model;
    std::vector<Post> posts;
    FakeTimers timers;
    std::optional<std::string> token;
    bool fbConnected = false;
    // Has a part below one second so that a timestamp sent in milliseconds or rounded up would be
    // noticed.
    std::int64_t nowMs = 1700000000123;
};

}  // namespace stats_test
