// A store model over the fake billing, a scripted verifier, a manual clock
// and a dispatcher that records the store's notices and alert requests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "frame/core/events/UIEvent.h"
#include "platform/debug/Log.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/native/billing/FakeBilling.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerQueue.h"
#include "services/store/PaymentVerifier.h"
#include "services/store/ProductEvent.h"
#include "services/store/ProductsModel.h"

namespace services_store_test {

using nlohmann::json;
using platform::native::billing::FakeBilling;
using services::store::ProductEvent;
using services::store::ProductsModel;

// Holds every verification request instead of answering it, so a purchase stays pending until the
// test calls answer, answerText or fail. The index is the order of arrival, from 0.
class ScriptedVerifier final : public services::store::PaymentVerifier {
public:
    struct Request {
        services::web::PaymentProduct product;
        services::web::PaymentPurchase purchase;
        std::string platform;
        OnReply onReply;
        OnError onError;
    };
    void verifyPayment(const services::web::PaymentProduct& product,
                       const services::web::PaymentPurchase& purchase, const std::string& platform,
                       OnReply onReply, OnError onError) override {
        requests.push_back({product, purchase, platform, std::move(onReply), std::move(onError)});
    }
    // The reply the web API gives for the request: its own order and package.
    void answer(std::size_t index, int status) {
        // at() throws when the model sent fewer requests than the test expects, rather than
        // reading past the end.
        const Request& request = requests.at(index);
        json reply = {{"transactionStatus", status},
                      {"packageId", request.product.id},
                      {"orderId", request.purchase.orderId}};
        request.onReply(reply.dump());
    }
    // Passes the text on as it stands, for replies that answer() cannot build, such as broken JSON
    // or another order's id.
    void answerText(std::size_t index, const std::string& text) {
        requests.at(index).onReply(text);
    }
    void fail(std::size_t index) { requests.at(index).onError(); }

    std::vector<Request> requests;
};

struct Notice {
    std::string type;
    std::string productId;
    std::string failureCode;
};

class StoreFixture : public testing::Test {
protected:
    StoreFixture() {
        // One listener serves all four types, so notices keeps their order across types.
        for (const char* type : {ProductEvent::PRODUCTS_LOADED, ProductEvent::PRODUCTS_FAILED,
                                 ProductEvent::PAYMENT_SUCCESS, ProductEvent::PAYMENT_FAILED}) {
            dispatcher.addEventListener(type, [this](platform::mvc::Event& event) {
                // The cast holds because the listed types are dispatched as ProductEvent; a type
                // with another event class must not join this list.
                auto& product = static_cast<ProductEvent&>(event);
                notices.push_back({product.type(), product.productId, product.failureCode});
            });
        }
        dispatcher.addEventListener(frame::core::events::UIEvent::ADD_PANEL,
                                    [this](platform::mvc::Event& event) {
                                        if (const json* descriptor = event.dataAs<json>()) {
                                            alerts.push_back(*descriptor);
                                        }
                                    });
    }

    // Ports hold raw pointers and lambdas over this fixture. A second call replaces the model and
    // invalidates the earlier reference, while notices, alerts, records and billing keep their
    // contents.
    ProductsModel& makeModel(const std::string& platformText) {
        platform = platformText;
        services::store::StorePorts ports;
        ports.dispatcher = &dispatcher;
        ports.billing = &billing;
        ports.verifier = &verifier;
        ports.timers = &timers;
        // Read at call time, like rendering below, so a test can change either member after the
        // model is built.
        ports.platform = [this] { return platform; };
        ports.userId = [] { return std::string("10001"); };
        ports.isRendering = [this] { return rendering; };
        ports.logRemotely = [this](const json& record, const std::string& userId) {
            records.push_back(record);
            EXPECT_EQ(userId, "10001");
        };
        ports.storePublicKey = [] { return std::string("public-key-setting"); };
        model.emplace(std::move(ports));
        return *model;
    }

    // The configuration command's registration for five ticket and five coin packages.
    void configure() {
        // Ids fall as amounts rise: i = 0 adds 2005 with 10, i = 4 adds 2001 with 50.
        for (int i = 0; i < 5; ++i) {
            model->addProduct(std::to_string(2005 - i), "cash", 10.0 * (i + 1), "1.99");
        }
        model->addProduct("4000", "specialOffer", 0, "");
        for (int i = 0; i < 5; ++i) {
            model->addProduct(std::to_string(1005 - i), "coins", 1000.0 * (i + 1), "0.99");
        }
        // The same id a second time, so every configured test also takes addProduct through a
        // repeated id.
        model->addProduct("4000", "specialOffer", 0, "");
    }

    // Every package on sale in the store at "$0.99".
    void stockStore() {
        // Needs configure() first, because the stock is taken from the model's own list; clearing
        // keeps a second call from doubling it.
        billing.products.clear();
        for (const auto& product : model->products()) {
            billing.products.push_back({product->platformId, 0.99, "$0.99"});
        }
    }

    // Configured, billing set up and prices loaded.
    ProductsModel& readyModel(const std::string& platformText) {
        makeModel(platformText);
        configure();
        stockStore();
        model->startPaymentsProvider();
        billing.deliver();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(model->paymentsServiceReady());
        EXPECT_TRUE(model->productsLoaded());
        // Drops the loading notices so tests count from their own actions; alerts and records are
        // kept.
        notices.clear();
        return *model;
    }

    std::vector<std::string> noticeTypes() const {
        std::vector<std::string> types;
        for (const Notice& notice : notices) {
            types.push_back(notice.type);
        }
        return types;
    }
    std::vector<std::string> alertMessages() const {
        std::vector<std::string> messages;
        for (const json& alert : alerts) {
            // operator[] on a const json requires the key to exist, so each alert recorded needs a
            // message object with a string key.
            messages.push_back(alert["message"]["key"].get<std::string>());
        }
        return messages;
    }
    std::vector<int> recordCodes() const {
        std::vector<int> codes;
        for (const json& record : records) {
            // A record without a code shows up as 0 instead of throwing.
            codes.push_back(record.value("code", 0));
        }
        return codes;
    }

    // Shares its name with the platform namespace. A name before :: is looked up among namespaces
    // and types, so platform::runtime below still resolves.
    std::string platform = "Android";
    bool rendering = true;
    platform::runtime::ManualClock clock;
    // Built from clock, which therefore has to be declared first.
    platform::runtime::TimerQueue timers{clock};
    platform::mvc::EventDispatcher dispatcher;
    FakeBilling billing;
    ScriptedVerifier verifier;
    // Empty until makeModel() runs. Declared after the objects its ports point to, so it is
    // destroyed before them.
    std::optional<ProductsModel> model;
    std::vector<Notice> notices;
    std::vector<json> alerts;
    std::vector<json> records;
};

}  // namespace services_store_test
