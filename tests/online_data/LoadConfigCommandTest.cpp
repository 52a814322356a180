// LoadConfigCommand: the request, the model it fills, the store catalogue it
// feeds and what an error or a broken answer leaves.
#include <gtest/gtest.h>

#include "DataFixture.h"

namespace {

using data_test::DataFixture;
using data_test::json;
using data_test::packagedConfigXml;
using data_test::WorldEvent;

// The tests raise LOAD_CONFIG, read the request from transport.sent and play the server's part
// with transport.answer, so no network is involved. The results are then read from the model, from
// the static ConfigVO and from the recording catalogue. Tests about a second reply start with
// loadPackagedConfig to have a filled model.
class LoadConfigCommandTest : public DataFixture {};

TEST_F(LoadConfigCommandTest, SendsGetConfigAndFillsTheModel) {
    // The event carries data on purpose, to show that none of it reaches the request.
    raise(WorldEvent::LOAD_CONFIG, json{{"ignored", true}});
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].first, "getConfig");
    EXPECT_EQ(transport.sent[0].second, json::object()) << "getConfig takes no parameters";

    // The figures below are those of the packaged configuration, so a change to that file has to
    // be followed here.
    transport.answer("getConfig", packagedConfigXml());
    ASSERT_EQ(model.saloons.get().size(), 5u);
    EXPECT_EQ(model.saloons.get()[0]->id.get(), "s1");
    EXPECT_EQ(model.playerLevels.get().size(), 20u);
    EXPECT_EQ(model.chatMessages.get().front(), "chat_hello");
    EXPECT_EQ(model.cashPackages.get().size(), 4u);
    EXPECT_EQ(model.coinPackages.get().size(), 3u);
    EXPECT_TRUE(model.cashPackages.get()[3].bestValue);
    ASSERT_TRUE(model.basePoints.get() && model.extraPoints.get());
    // The point tables are keyed by text, hence "2" and not 2.
    EXPECT_EQ(model.basePoints.get()->at("2"), 2);
    EXPECT_EQ(model.solitaireBonus.get(), 150);
    EXPECT_EQ(model.magicJokerPrice.get(), 2);
    EXPECT_EQ(model.undoPrice.get(), 25);
    EXPECT_EQ(model.locales.get().front(), "en");
    EXPECT_EQ(model.levelUpCashAward.get(), 3);
    EXPECT_EQ(model.levelUpCoinsAward.get(), 200);
    EXPECT_EQ(frame::vos::ConfigVO::botChoose().size(), 3u);
}

TEST_F(LoadConfigCommandTest, RegistersPackagesCountingDownAndTheOfferOnce) {
    loadPackagedConfig();
    std::vector<std::string> ids;
    // Joins id, type and price so that one comparison covers content and order. The offer has no
    // price and ends in a bare colon.
    for (const auto& product : catalogue.products) {
        ids.push_back(product.id + ":" + product.type + ":" + product.price);
    }
    EXPECT_EQ(ids,
              (std::vector<std::string>{"2005:cash:1.99", "2004:cash:3.99", "2003:cash:7.99",
                                        "2002:cash:14.99", "4000:specialOffer:", "1005:coins:0.99",
                                        "1004:coins:2.99", "1003:coins:6.99"}));
    EXPECT_EQ(catalogue.products[0].award, 10);
    // Four cash packages, the offer, three coin packages and the offer again make 9 calls. The
    // catalogue holds the offer once, which leaves 8 products.
    EXPECT_EQ(catalogue.calls.size(), 9u) << "the offer is offered after each list";
    EXPECT_EQ(catalogue.calls[8].id, "4000");
    EXPECT_EQ(catalogue.starts, 1) << "billing is started when it is not ready";
}

TEST_F(LoadConfigCommandTest, SecondReplyRebuildsClosedSaloonsAndKeepsKnownPrices) {
    loadPackagedConfig();
    // Holding the pointer keeps the old object alive after the model drops it, so its address
    // cannot be reused and the identity check below is reliable.
    const auto firstS1 = model.saloons.get()[0];
    firstS1->opened = true;
    model.currentSaloon = firstS1;

    std::string other = packagedConfigXml();
    const std::string from = "<coinsPrice>0.99,";
    // If the packaged file no longer holds this price, find returns npos and replace throws, so
    // the test fails instead of passing with an unchanged reply.
    other.replace(other.find(from), from.size(), "<coinsPrice>0.49,");
    raise(WorldEvent::LOAD_CONFIG);
    transport.answer("getConfig", other);

    ASSERT_EQ(model.saloons.get().size(), 5u);
    EXPECT_NE(model.saloons.get()[0], firstS1) << "the saloons must be new objects";
    for (const auto& saloon : model.saloons.get()) {
        EXPECT_FALSE(saloon->opened.get()) << saloon->id.get() << " must start closed again";
    }
    EXPECT_EQ(model.currentSaloon.get(), firstS1) << "the current saloon waits for the next join";
    // Index 5 is package 1005, after four cash packages and the offer. The second reply says 0.49,
    // yet 0.99 stays.
    EXPECT_EQ(catalogue.products[5].price, "0.99") << "a known package keeps its display price";
    EXPECT_EQ(catalogue.starts, 1) << "billing that is ready is not started again";
}

TEST_F(LoadConfigCommandTest, BotChoiceTableIsReplacedOnlyWhenTheReplyHoldsOne) {
    loadPackagedConfig();
    ASSERT_FALSE(frame::vos::ConfigVO::botChoose().empty());
    raise(WorldEvent::LOAD_CONFIG);
    // This reply has one saloon and no bot table: the saloon list shrinks from 5 to 1 while the
    // table keeps its 3 entries.
    transport.answer("getConfig", "<xml><saloons><saloon id=\"s1\"/></saloons></xml>");
    EXPECT_EQ(model.saloons.get().size(), 1u);
    EXPECT_EQ(frame::vos::ConfigVO::botChoose().size(), 3u);
}

TEST_F(LoadConfigCommandTest, ErrorAndBrokenRepliesChangeNothing) {
    loadPackagedConfig();
    // A copy of the pointers. Comparing it later proves that the saloons were not even rebuilt
    // with equal content.
    const auto saloons = model.saloons.get();
    raised.clear();

    raise(WorldEvent::LOAD_CONFIG);
    transport.answer("getConfig", "server trouble", "error");
    EXPECT_EQ(model.saloons.get(), saloons);
    ASSERT_EQ(panels(), (std::vector<std::string>{"AlertPanel"})) << "an error shows the alert";
    EXPECT_EQ(lastErrorMessage(), "server trouble");

    raise(WorldEvent::LOAD_CONFIG);
    // Two kinds of broken reply follow: a body that is an object instead of text, and text whose
    // tags do not match.
    transport.answer("getConfig", json{{"not", "xml"}});
    raise(WorldEvent::LOAD_CONFIG);
    transport.answer("getConfig", "<xml><unclosed></xml>");
    EXPECT_EQ(model.saloons.get(), saloons) << "a broken reply is dropped";
    // A command still listening here would also react to the reply meant for a later one.
    EXPECT_FALSE(transport.events.hasEventListener(data_test::FakeTransport::DATA))
        << "every command stops waiting after its reply";
}

}  // namespace
