// A billing extension for tests: it records every call and answers as the
// test sets it up, but only when the test calls deliver(), as the real one
// answers later from the loop. Hooks make the next purchases cancelled,
// failed or unanswered.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/native/billing/Billing.h"

namespace platform::native::billing {

// Each request is recorded at once, and its answer is queued as a closure that reads the fake's
// fields only when deliver() runs it. The closures hold this object's address, so they must run
// while it lives.
class FakeBilling final : public Billing {
public:
    // The first three outcomes arrive through purchasesUpdated and the next four through
    // purchaseFailed, so a test can reach both ways in which a purchase can go wrong.
    enum class Outcome {
        Purchased,
        // A purchases-updated notice with the purchase in that state.
        CancelledState,
        FailedState,
        // A purchase-failed notice with that error code.
        UserCancelled,
        ResponseCancelled,
        ItemAlreadyOwned,
        OtherError,
        // No notice at all.
        NoAnswer,
    };

    // The flags for success and failure are read when an answer runs, so a test may still change
    // them between the call and deliver(). This one is read by isSupported() alone; the other
    // calls are recorded and answered whatever it holds.
    bool supported = true;
    bool setupSucceeds = true;
    bool productsFail = false;
    bool purchasesFail = false;
    bool consumeFails = false;
    // Answered to product queries, filtered by the ids asked for.
    std::vector<StoreProduct> products;
    // Answered to owned-purchase queries.
    std::vector<Purchase> ownedPurchases;

    // Recorded calls.
    int listenerSets = 0;
    // Holds the key exactly as passed, so a set-up without a key is recorded as an empty optional.
    std::vector<std::optional<std::string>> setups;
    std::vector<std::vector<std::string>> productQueries;
    int purchaseQueries = 0;
    // Holds accepted purchases only; one refused for its quantity leaves no trace here.
    std::vector<std::string> purchasesStarted;
    std::vector<Purchase> finished;
    std::vector<std::string> consumed;

    // Outcomes are used up in order, one for each accepted purchase, and a purchase that finds
    // none left succeeds. After UserCancelled and NoAnswer are added, the first purchase is
    // cancelled, the second stays silent and the third is purchased.
    void failNextPurchase(Outcome outcome) { outcomes_.push_back(outcome); }

    // A purchased record as the Android flow gives it.
    static Purchase purchasedRecord(const std::string& productId, const std::string& orderId) {
        Purchase purchase;
        purchase.state = PurchaseState::Purchased;
        purchase.productId = productId;
        purchase.transactionId = orderId;
        // The receipt repeats this JSON text, as it does in SandboxBilling. For order "A1" the
        // signature is "signature-of-A1".
        purchase.originalMessage =
            nlohmann::json{{"orderId", orderId}, {"productId", productId}}.dump();
        purchase.transactionReceipt = purchase.originalMessage;
        purchase.signature = "signature-of-" + orderId;
        return purchase;
    }

    // Runs the answers queued so far, those they queue included.
    void deliver() {
        while (!answers_.empty()) {
            // The answer is moved out and its entry removed before it runs, because a listener may
            // make new requests that add to the same queue.
            std::function<void()> answer = std::move(answers_.front());
            answers_.pop_front();
            answer();
        }
    }
    std::size_t pendingAnswers() const { return answers_.size(); }
    BillingListener& listener() { return listener_; }

    bool isSupported() const override { return supported; }
    void setListener(BillingListener listener) override {
        ++listenerSets;
        // Answers already queued look up listener_ when they run, so they go to the new listener.
        listener_ = std::move(listener);
    }
    void setup(const std::optional<std::string>& publicKey) override {
        setups.push_back(publicKey);
        queue([this] {
            if (setupSucceeds) {
                call(listener_.setupSuccess);
            } else {
                call(listener_.setupFailed, std::string("fake set-up failure"));
            }
        });
    }
    void queryProducts(const std::vector<std::string>& productIds) override {
        productQueries.push_back(productIds);
        // The ids are copied into the closure, as the caller's vector may be gone by the time of
        // deliver().
        queue([this, productIds] {
            if (productsFail) {
                call(listener_.productsFailed, std::string("fake products failure"));
                return;
            }
            std::vector<StoreProduct> found;
            // The result follows the order of the products field. Unknown ids are left out, and an
            // id asked for twice still gives its product once.
            for (const StoreProduct& product : products) {
                if (std::find(productIds.begin(), productIds.end(), product.id) !=
                    productIds.end()) {
                    found.push_back(product);
                }
            }
            call(listener_.productsLoaded, found);
        });
    }
    void queryPurchases() override {
        ++purchaseQueries;
        queue([this] {
            if (purchasesFail) {
                call(listener_.purchasesFailed, std::string("fake purchases failure"));
            } else {
                call(listener_.purchasesLoaded, ownedPurchases);
            }
        });
    }
    bool purchase(const std::string& productId, int quantity) override {
        // Refused before anything is recorded, so the next planned outcome stays for a later
        // purchase.
        if (quantity != 1) {
            return false;
        }
        purchasesStarted.push_back(productId);
        Outcome outcome = Outcome::Purchased;
        if (!outcomes_.empty()) {
            outcome = outcomes_.front();
            outcomes_.pop_front();
        }
        // The outcome and the order id are fixed at the call. Ids run "GPA.fake-1", "GPA.fake-2"
        // and so on, and a purchase that fails uses up a number too.
        std::string orderId = "GPA.fake-" + std::to_string(++orders_);
        queue([this, productId, orderId, outcome] { answer(productId, orderId, outcome); });
        return true;
    }
    void finishPurchase(const Purchase& purchase) override {
        finished.push_back(purchase);
        // Finishing succeeds whatever purchase is given, and leaves ownedPurchases as it is.
        queue([this, purchase] { call(listener_.finishSuccess, purchase); });
    }
    void consumePurchase(const std::string& productId) override {
        consumed.push_back(productId);
        queue([this, productId] {
            // The search runs at delivery, so of two consumptions of one owned record the second
            // no longer finds it and reports a made-up record with the order id "consumed".
            auto owned = std::find_if(ownedPurchases.begin(), ownedPurchases.end(),
                                      [&](const Purchase& p) { return p.productId == productId; });
            if (consumeFails) {
                call(listener_.consumeFailed, std::string("fake consume failure"));
                return;
            }
            // The record is copied before the erase, which destroys the element that the iterator
            // points at.
            Purchase purchase =
                owned != ownedPurchases.end() ? *owned : purchasedRecord(productId, "consumed");
            if (owned != ownedPurchases.end()) {
                ownedPurchases.erase(owned);
            }
            call(listener_.consumeSuccess, purchase);
        });
    }

private:
    template <typename Function, typename... Args>
    static void call(const Function& member, Args&&... args) {
        // The copy keeps the function alive while it runs, as a listener may call setListener()
        // and so replace the member.
        Function copy = member;
        if (copy) {
            copy(std::forward<Args>(args)...);
        }
    }
    void queue(std::function<void()> answer) { answers_.push_back(std::move(answer)); }

    // A successful purchase is only reported, not added to ownedPurchases; a test that wants it
    // listed or consumed as owned adds it there.
    void answer(const std::string& productId, const std::string& orderId, Outcome outcome) {
        Purchase purchase = purchasedRecord(productId, orderId);
        PurchaseFailure failure;
        switch (outcome) {
            case Outcome::Purchased:
                call(listener_.purchasesUpdated, std::vector<Purchase>{purchase});
                return;
            case Outcome::CancelledState:
            case Outcome::FailedState:
                purchase.state = outcome == Outcome::CancelledState ? PurchaseState::Cancelled
                                                                    : PurchaseState::Failed;
                call(listener_.purchasesUpdated, std::vector<Purchase>{purchase});
                return;
            case Outcome::UserCancelled:
                failure.code = PurchaseErrorCode::UserCancelled;
                break;
            case Outcome::ResponseCancelled:
                failure.code = PurchaseErrorCode::ResponseCancelled;
                break;
            case Outcome::ItemAlreadyOwned:
                failure.code = PurchaseErrorCode::ItemAlreadyOwned;
                break;
            // The one failure that carries its purchase, marked Failed; the other error codes
            // arrive with an empty list.
            case Outcome::OtherError:
                failure.code = PurchaseErrorCode::Other;
                purchase.state = PurchaseState::Failed;
                failure.purchases.push_back(purchase);
                break;
            case Outcome::NoAnswer:
                return;
        }
        failure.message = "fake purchase failure";
        call(listener_.purchaseFailed, failure);
    }

    BillingListener listener_;
    std::deque<std::function<void()>> answers_;
    std::deque<Outcome> outcomes_;
    int orders_ = 0;
};

}  // namespace platform::native::billing
