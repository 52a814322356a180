// Purchases, their verification and every failure path: each purchase ends
// in exactly one payment event, and notices for other purchases change nothing.
#include <functional>
#include <stdexcept>

#include "frame/context/SetupMap.h"
#include "platform/http/FakeHttpClient.h"
#include "services/store/CallsMapVerifier.h"
#include "services_store/StoreFixture.h"

namespace services_store_test {
namespace {

using platform::native::billing::PurchaseErrorCode;
using platform::native::billing::PurchaseFailure;
using platform::native::billing::PurchaseState;

// The store's id for product 1005; billing calls use this form, while the model's methods and
// events use the short one.
const std::string COINS = "com.tarnwell.zivavozuraz.1005";

class PurchaseTest : public StoreFixture {};

// Takes a purchase through the whole path: the store reports it, a verification request goes out,
// and only the reply 800 leads to the event and to finishing the purchase with the store.
TEST_F(PurchaseTest, VerifiedAndroidPurchaseRaisesSuccessOnceAndFinishesIt) {
    readyModel("Android");
    model->purchaseProduct("1005");
    EXPECT_EQ(billing.purchasesStarted, (std::vector<std::string>{COINS}));
    billing.deliver();
    ASSERT_EQ(verifier.requests.size(), 1u);
    const auto& sent = verifier.requests[0];
    EXPECT_EQ(sent.platform, "Android");
    EXPECT_EQ(sent.product.id, "1005");
    EXPECT_EQ(sent.product.currency, "$");
    // The fake store numbers its orders, so the first purchase is GPA.fake-1. The receipt checked
    // next is JSON text that holds the same id.
    EXPECT_EQ(sent.purchase.orderId, "GPA.fake-1") << "the order id comes from the purchase data";
    EXPECT_EQ(json::parse(sent.purchase.receipt)["orderId"], "GPA.fake-1");
    EXPECT_EQ(sent.purchase.signature, "signature-of-GPA.fake-1");
    // Until the reply arrives the purchase is held as unfinished, which allows it to be verified
    // again if this attempt breaks off.
    EXPECT_EQ(model->unfinishedPurchases(), 1u);
    EXPECT_TRUE(notices.empty()) << "an event before the verification answered";

    // Remembered before the reply so that the reload can be counted as one additional query.
    std::size_t queries = billing.productQueries.size();
    verifier.answer(0, 800);
    // A repeated reply finds the purchase already settled. It must not raise a second event, which
    // a shop could take for a second purchase.
    verifier.answer(0, 800);  // the same answer twice
    billing.deliver();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, "paymentSuccess");
    EXPECT_EQ(notices[0].productId, "1005");
    EXPECT_EQ(billing.finished.size(), 1u);
    EXPECT_EQ(model->unfinishedPurchases(), 0u);
    // On Android the bought product is marked as owned until it is consumed, and this mark is what
    // makes the next purchase consume it first.
    EXPECT_TRUE(model->getProductById("1005")->owned);
    EXPECT_EQ(billing.productQueries.size(), queries + 1)
        << "no reload after the verified purchase";
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(records.empty());
}

// iOS purchases have no signature, so the field is sent empty, and the transaction id is used as
// the order id.
TEST_F(PurchaseTest, VerifiedIosPurchaseSendsTransactionIdAndReceipt) {
    readyModel("iOS");
    model->purchaseProduct("2005");
    billing.deliver();
    ASSERT_EQ(verifier.requests.size(), 1u);
    EXPECT_EQ(verifier.requests[0].platform, "iOS");
    EXPECT_EQ(verifier.requests[0].purchase.orderId, "GPA.fake-1");
    EXPECT_EQ(verifier.requests[0].purchase.signature, "");
    verifier.answer(0, 800);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentSuccess"}));
    EXPECT_EQ(billing.finished.size(), 1u);
    // iOS has no consumption step, so success leaves no owned mark here.
    EXPECT_FALSE(model->getProductById("2005")->owned);
}

// An owned product cannot be bought again until it is consumed. The order is consume, reload the
// products, then purchase, each step started by the answer to the one before.
TEST_F(PurchaseTest, OwnedAndroidProductIsConsumedBeforeTheNewPurchase) {
    readyModel("Android");
    model->getProductById("1005")->owned = true;
    billing.ownedPurchases = {FakeBilling::purchasedRecord(COINS, "GPA.old")};
    model->purchaseProduct("1005");
    EXPECT_EQ(billing.consumed, (std::vector<std::string>{COINS}));
    EXPECT_TRUE(billing.purchasesStarted.empty()) << "purchased before the consumption answered";
    // One delivery runs the whole chain: the consumption answer, the reload and the purchase
    // itself, up to the verification request.
    billing.deliver();
    EXPECT_FALSE(model->getProductById("1005")->owned);
    EXPECT_EQ(billing.purchasesStarted, (std::vector<std::string>{COINS}))
        << "the purchase must start after the reload of products";
    ASSERT_EQ(verifier.requests.size(), 1u);
    verifier.answer(0, 800);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentSuccess"}));
}

// The waiting purchase is released by a reload, but only by one that follows the consumption.
TEST_F(PurchaseTest, AReloadAskedForBeforeTheConsumptionDoesNotStartThePurchase) {
    readyModel("Android");
    model->getProductById("1005")->owned = true;
    model->purchaseProduct("1005");
    // The answer to a reload that the previous purchase's verification asked
    // for arrives while the consumption still runs.
    billing.listener().productsLoaded(billing.products);
    // An early reload answer must leave the purchase waiting, since the store would refuse the
    // product as already owned.
    EXPECT_TRUE(billing.purchasesStarted.empty())
        << "bought while the store still holds the owned copy";
    billing.deliver();
    EXPECT_EQ(billing.purchasesStarted, (std::vector<std::string>{COINS}));
    ASSERT_EQ(verifier.requests.size(), 1u);
    verifier.answer(0, 800);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentSuccess"}));
}

// Only one purchase can wait at a time. The older one is closed with its own failure event, so the
// shop that asked for it does not wait forever.
TEST_F(PurchaseTest, PurchaseReplacingOneThatWaitsForConsumptionEndsTheOlder) {
    readyModel("Android");
    model->getProductById("1005")->owned = true;
    model->purchaseProduct("1005");
    model->purchaseProduct("1004");
    // The failure is raised at once, before anything is delivered, and belongs to 1005.
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed"}));
    // The consumption of 1005 still completes, but must not bring its purchase back: only 1004 is
    // started.
    billing.deliver();
    EXPECT_EQ(billing.purchasesStarted,
              (std::vector<std::string>{"com.tarnwell.zivavozuraz.1004"}));
    ASSERT_EQ(verifier.requests.size(), 1u);
    verifier.answer(0, 800);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed", "paymentSuccess"}));
}

// The consumption works and the reload after it fails. The purchase waiting on that reload then
// has nothing left to start it, so it has to be ended here.
TEST_F(PurchaseTest, ReloadFailureWhileAPurchaseWaitsEndsItWithAFailure) {
    readyModel("Android");
    model->getProductById("1005")->owned = true;
    model->purchaseProduct("1005");
    billing.productsFail = true;
    billing.deliver();
    EXPECT_TRUE(billing.purchasesStarted.empty());
    // The order counts: the failed load is reported first, and the failed purchase follows from
    // it.
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"productsFailed", "paymentFailed"}));
}

// Every failure path: the event, the alert and the remote record it gives.
struct FailureCase {
    // Also becomes the name of the generated test, so it may hold only letters and digits and must
    // be unique in the table.
    const char* name;
    const char* platform;
    // What the billing service does with the purchase of 1005.
    std::optional<FakeBilling::Outcome> outcome;
    // The account still owns 1005 and its consumption fails.
    bool consumeFails;
    // How the verification request is answered, when one goes out.
    std::function<void(ScriptedVerifier&)> answer;
    // The product id expected in the failure event. Of the cases below, only the refused
    // verification names a product; the others leave it empty.
    std::string productId;
    std::string failureCode;
    // Empty means that no alert may be shown, as with a purchase the user cancelled.
    std::optional<int> alertCode;
    // Codes of the remote records in the order they were sent; an empty list means that none is
    // sent.
    std::vector<int> recordCodes;
    // Number of purchases handed back to the store as done. A purchase finished too early could
    // not be reported and verified again.
    std::size_t finished;
    // Number of purchases the model still holds after the failure, waiting for another
    // verification.
    std::size_t unfinished;
};

// Found by the test framework through the argument's type. Without it, a failing case would be
// printed as raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

// Runs a purchase as far as the billing service can take it. A verification request stays open
// afterwards, because its answer comes from the verifier and not from this delivery.
void buyAndDeliver(ProductsModel& model, FakeBilling& billing) {
    model.purchaseProduct("1005");
    billing.deliver();
}

using Outcome = FakeBilling::Outcome;

// In these cases 7002 goes with Android and 7001 with iOS for failures of the purchase itself. A
// refusal by the server finishes the purchase, 1 and 0, while an unusable reply keeps it, 0 and 1,
// so that it can be verified later. A cancellation or failure reported as a purchase state sends
// no record; one reported as an error does.
const FailureCase FAILURE_CASES[] = {
    {"CancelledStateAndroid",
     "Android",
     Outcome::CancelledState,
     false,
     {},
     "",
     "",
     std::nullopt,
     {},
     1,
     0},
    {"FailedStateAndroid", "Android", Outcome::FailedState, false, {}, "", "", 7002, {}, 1, 0},
    {"FailedStateIos", "iOS", Outcome::FailedState, false, {}, "", "", 7001, {}, 1, 0},
    {"UserCancelledAndroid",
     "Android",
     Outcome::UserCancelled,
     false,
     {},
     "",
     "",
     std::nullopt,
     {7002},
     0,
     0},
    {"ResponseCancelledIos",
     "iOS",
     Outcome::ResponseCancelled,
     false,
     {},
     "",
     "",
     std::nullopt,
     {7001},
     0,
     0},
    {"OtherErrorAndroidFinishesItsPurchase",
     "Android",
     Outcome::OtherError,
     false,
     {},
     "",
     "",
     std::nullopt,
     {7002},
     1,
     0},
    {"OtherErrorIosStillEndsThePurchase",
     "iOS",
     Outcome::OtherError,
     false,
     {},
     "",
     "",
     std::nullopt,
     {7001},
     1,
     0},
    {"AlreadyOwnedIosStillEndsThePurchase",
     "iOS",
     Outcome::ItemAlreadyOwned,
     false,
     {},
     "",
     "",
     std::nullopt,
     {7001},
     0,
     0},
    {"ConsumeFailure", "Android", std::nullopt, true, {}, "", "", 8001, {8001}, 0, 0},
    {"VerificationRefused",
     "Android",
     std::nullopt,
     false,
     [](ScriptedVerifier& verifier) { verifier.answer(0, 801); },
     "1005",
     "801",
     9801,
     {9801},
     1,
     0},
    {"VerificationNetworkFailure",
     "Android",
     std::nullopt,
     false,
     [](ScriptedVerifier& verifier) { verifier.fail(0); },
     "",
     "",
     9001,
     {9001},
     0,
     1},
    {"VerificationReplyNotJson",
     "Android",
     std::nullopt,
     false,
     [](ScriptedVerifier& verifier) { verifier.answerText(0, "<html>busy</html>"); },
     "",
     "",
     9001,
     {9001},
     0,
     1},
    {"VerificationReplyForAnotherOrder",
     "Android",
     std::nullopt,
     false,
     [](ScriptedVerifier& verifier) {
         // The status says success and the package fits, but the order is not GPA.fake-1. The
         // reply must be treated like a broken one, with 9001, and must not settle the purchase.
         verifier.answerText(
             0, json{{"transactionStatus", 800}, {"packageId", "1005"}, {"orderId", "GPA.other"}}
                    .dump());
     },
     "",
     "",
     9001,
     {9001},
     0,
     1},
};

// Joins the store fixture with the table, so each case gets a new model, billing service and
// verifier.
class FailurePaths : public StoreFixture, public testing::WithParamInterface<FailureCase> {};

// Each case runs through the same steps and must end in exactly one paymentFailed, whatever went
// wrong on the way.
TEST_P(FailurePaths, EndInOneFailureWithItsAlertAndRecord) {
    const FailureCase& failure = GetParam();
    readyModel(failure.platform);
    // Cases without an outcome let the purchase itself succeed or never reach it, and fail later
    // or earlier on.
    if (failure.outcome) {
        billing.failNextPurchase(*failure.outcome);
    }
    if (failure.consumeFails) {
        // The consumption takes place only for an owned product, so the mark has to be set for its
        // failure to occur.
        model->getProductById("1005")->owned = true;
        billing.consumeFails = true;
    }
    buyAndDeliver(*model, billing);
    if (failure.answer) {
        ASSERT_EQ(verifier.requests.size(), 1u);
        failure.answer(verifier);
    } else {
        EXPECT_TRUE(verifier.requests.empty()) << "a failed purchase was sent for verification";
    }
    // Delivers what the answer may have set off, so that a second event raised late would be
    // caught by the count below.
    billing.deliver();

    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed"}));
    // The check above does not stop the test when it fails, so an empty list must be kept from
    // being indexed here.
    if (!notices.empty()) {
        EXPECT_EQ(notices[0].productId, failure.productId);
        EXPECT_EQ(notices[0].failureCode, failure.failureCode);
    }
    if (failure.alertCode) {
        EXPECT_EQ(alertMessages(),
                  (std::vector<std::string>{ProductsModel::purchaseErrorText(*failure.alertCode)}));
    } else {
        // The message text is put together only when the check fails, that is, when there is an
        // alert, so front() is not called on an empty list.
        EXPECT_TRUE(alerts.empty()) << "unexpected alert " << alerts.front().dump();
    }
    EXPECT_EQ(recordCodes(), failure.recordCodes);
    EXPECT_EQ(billing.finished.size(), failure.finished) << "purchases finished";
    EXPECT_EQ(model->unfinishedPurchases(), failure.unfinished) << "purchases left unfinished";
}

// Makes one separately named test per table row, so a failure points to its case.
INSTANTIATE_TEST_SUITE_P(Store, FailurePaths, testing::ValuesIn(FAILURE_CASES),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return info.param.name;
                         });

// Compares the whole verification record, so an additional field would fail the test. The server's
// status 801 is kept beside the code 9801.
TEST_F(PurchaseTest, FailureRecordsCarryTheirTypeAndStatus) {
    readyModel("Android");
    buyAndDeliver(*model, billing);
    verifier.answer(0, 801);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0],
              (json{{"type", "Payment Verification Error"}, {"status", 801}, {"code", 9801}}));

    // Removes the first record so that index 0 below is the one from the cancelled purchase.
    records.clear();
    billing.failNextPurchase(FakeBilling::Outcome::UserCancelled);
    buyAndDeliver(*model, billing);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["type"], "IAB Purchase Failed");
    EXPECT_EQ(records[0]["code"], 7002);
    // The store's failure is put into the record as text, so the test searches for the reason
    // within it.
    EXPECT_NE(records[0]["errorData"].get<std::string>().find("userCancelled"), std::string::npos);
}

// After a network failure the purchase is neither lost nor finished. The store reports it again,
// and this starts a new verification.
TEST_F(PurchaseTest, NetworkFailedPurchaseIsVerifiedAgainWhenReportedAgain) {
    readyModel("Android");
    buyAndDeliver(*model, billing);
    verifier.fail(0);
    notices.clear();
    auto purchase = FakeBilling::purchasedRecord(COINS, "GPA.fake-1");
    // The same order id as the purchase that failed, so the model must recognise it and count it
    // once.
    billing.listener().purchasesUpdated({purchase});
    billing.listener().purchasesUpdated({purchase});  // reported twice while verifying
    // Three reports of one purchase, but only two requests: the first attempt and one retry. The
    // repeated report falls into the running verification and is dropped.
    ASSERT_EQ(verifier.requests.size(), 2u) << "a purchase being verified was sent again";
    EXPECT_EQ(model->unfinishedPurchases(), 1u);
    verifier.answer(1, 800);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentSuccess"}));
    EXPECT_EQ(model->unfinishedPurchases(), 0u);
}

// A notice raises an event only if it concerns the purchase that the shop is waiting for.
// Otherwise a shop would show a failure for something it never asked for.
TEST_F(PurchaseTest, NoticesForAPurchaseThisStoreDidNotStartRaiseNoEvent) {
    readyModel("Android");
    auto stranger = FakeBilling::purchasedRecord("com.tarnwell.zivavozuraz.1004", "GPA.stranger");
    stranger.state = PurchaseState::Cancelled;
    billing.listener().purchasesUpdated({stranger});
    stranger.state = PurchaseState::Failed;
    billing.listener().purchasesUpdated({stranger});
    // This failure names no purchase and none is running, so there is nothing it could end.
    billing.listener().purchaseFailed(
        PurchaseFailure{PurchaseErrorCode::UserCancelled, "late", {}});
    EXPECT_TRUE(notices.empty()) << "a notice for another purchase reached the shops";
    EXPECT_TRUE(alerts.empty());
    // The two reported states, cancelled and failed, are each finished with the store although no
    // event is raised for them.
    EXPECT_EQ(billing.finished.size(), 2u) << "the billing service keeps them unfinished";

    // While a purchase of 1005 runs, a cancellation of 1004 does not end it.
    model->purchaseProduct("1005");
    // The model has a purchase under way now, so the product must be compared: the notice concerns
    // 1004, not the running 1005.
    stranger.state = PurchaseState::Cancelled;
    billing.listener().purchasesUpdated({stranger});
    EXPECT_TRUE(notices.empty());
    billing.deliver();
    ASSERT_EQ(verifier.requests.size(), 1u);
    verifier.answer(0, 800);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentSuccess"}));
}

// Two purchases of the same product are being verified at once. The package id is equal in both,
// so only the order id can tell their replies apart.
TEST_F(PurchaseTest, ReplyForAnotherPurchaseDoesNotSettleIt) {
    readyModel("Android");
    buyAndDeliver(*model, billing);
    buyAndDeliver(*model, billing);
    ASSERT_EQ(verifier.requests.size(), 2u);
    // The first request's callback gets the reply meant for the second.
    verifier.requests[0].onReply(
        json{{"transactionStatus", 800}, {"packageId", "1005"}, {"orderId", "GPA.fake-2"}}.dump());
    // The wrong reply ends the first purchase with a failure and leaves it unfinished, while the
    // second stays open for its own answer.
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed"}));
    EXPECT_TRUE(billing.finished.empty()) << "a purchase was finished by another's reply";
    verifier.answer(1, 800);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed", "paymentSuccess"}));
    ASSERT_EQ(billing.finished.size(), 1u);
    // The finished purchase is the one whose reply fitted, not the first one that was made.
    EXPECT_EQ(billing.finished[0].transactionId, "GPA.fake-2");
}

// Two reasons to refuse a purchase before the store is involved: billing that is not ready, and an
// id that is not in the catalogue.
TEST_F(PurchaseTest, UnknownPackageOrUnreadyBillingFailsAtOnce) {
    makeModel("Android");
    configure();
    model->purchaseProduct("1005");  // billing not set up yet
    EXPECT_TRUE(billing.purchasesStarted.empty());
    readyModel("Android");
    // Billing is ready at this point, so the refusal is due to the unknown id alone. No delivery
    // is needed, as the event is raised within the call.
    model->purchaseProduct("7777");
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed"}));
    EXPECT_TRUE(billing.purchasesStarted.empty());
}

// The model cannot match this purchase to a product. It must not finish it, since that would close
// a purchase nobody has credited.
TEST_F(PurchaseTest, PurchaseOfAProductNotInTheCatalogueStaysUnfinished) {
    readyModel("Android");
    billing.listener().purchasesUpdated({FakeBilling::purchasedRecord("com.other.app.1", "GPA.x")});
    EXPECT_TRUE(verifier.requests.empty());
    EXPECT_TRUE(billing.finished.empty());
    EXPECT_TRUE(notices.empty());
}

// Only the alert depends on the app being rendered. The shop still has to learn the result, and
// the record still has to be sent.
TEST_F(PurchaseTest, AlertsWaitForNoRenderingButEventsAndRecordsGoOut) {
    readyModel("Android");
    rendering = false;
    buyAndDeliver(*model, billing);
    verifier.fail(0);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed"}));
    EXPECT_EQ(recordCodes(), (std::vector<int>{9001}));
    EXPECT_TRUE(alerts.empty()) << "an alert was shown while the app is in the background";
}

// Goes through several paths that write logs: a network failure, a repeated report, an unreadable
// reply and a store error. It then searches each line and record for the private parts of a
// purchase.
TEST_F(PurchaseTest, ReceiptsAndSignaturesNeverReachALog) {
    // Created before the model is made ready so that lines written during set-up are captured as
    // well.
    platform::debug::LogCapture capture;
    readyModel("Android");
    buyAndDeliver(*model, billing);
    verifier.fail(0);
    billing.listener().purchasesUpdated({FakeBilling::purchasedRecord(COINS, "GPA.fake-1")});
    billing.listener().purchasesUpdated({FakeBilling::purchasedRecord(COINS, "GPA.fake-1")});
    verifier.answerText(1, "not json");
    billing.failNextPurchase(FakeBilling::Outcome::OtherError);
    buyAndDeliver(*model, billing);
    // Built from the same product and order as the purchase above, so it gives the text that a
    // logged receipt would contain.
    std::string receipt = FakeBilling::purchasedRecord(COINS, "GPA.fake-1").originalMessage;
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.message.find("signature-of-"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(receipt), std::string::npos) << line.message;
    }
    for (const json& record : records) {
        EXPECT_EQ(record.dump().find("signature-of-"), std::string::npos) << record.dump();
        EXPECT_EQ(record.dump().find("purchaseToken"), std::string::npos) << record.dump();
    }
    // Makes sure that the loop above had something to check; with no records it would pass without
    // proving anything.
    EXPECT_FALSE(records.empty());
}

// The constructor refuses an incomplete set of ports, and its message has to name the one that is
// lacking.
TEST(ProductsModelPorts, AStoreWithoutARequiredPortIsNotBuiltAndTheErrorNamesIt) {
    platform::mvc::EventDispatcher dispatcher;
    struct Case {
        // Text that the error message must contain for the port taken away in this case.
        const char* named;
        std::function<void(services::store::StorePorts&)> withdraw;
    };
    const Case cases[] = {
        {"dispatcher", [](services::store::StorePorts& p) { p.dispatcher = nullptr; }},
        {"user id", [](services::store::StorePorts& p) { p.userId = nullptr; }},
        {"platform", [](services::store::StorePorts& p) { p.platform = nullptr; }},
        {"public key", [](services::store::StorePorts& p) { p.storePublicKey = nullptr; }},
    };
    // Each round starts with new, complete ports, so exactly one is missing at a time.
    for (const Case& c : cases) {
        services::store::StorePorts ports;
        ports.dispatcher = &dispatcher;
        ports.platform = [] { return std::string("Android"); };
        ports.userId = [] { return std::string("10001"); };
        ports.storePublicKey = [] { return std::string("public-key-setting"); };
        { ProductsModel complete(ports); }
        // A model was just built from the full set, so the exception below can only come from the
        // port withdrawn here.
        c.withdraw(ports);
        try {
            ProductsModel model(ports);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "a store without its " << c.named << " was built";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

// Answers from the server and the store can arrive after the shop's model is gone. Neither may
// touch the destroyed object or raise an event.
TEST_F(PurchaseTest, StoreDestroyedBeforeAnswersIgnoresThem) {
    readyModel("Android");
    buyAndDeliver(*model, billing);
    // Moved out before the model is destroyed, so the callback itself stays alive and can be
    // called late.
    auto reply = std::move(verifier.requests[0].onReply);
    model.reset();
    reply(
        json{{"transactionStatus", 800}, {"packageId", "1005"}, {"orderId", "GPA.fake-1"}}.dump());
    // The second late source: the billing service still has a listener to call, which must have no
    // effect now.
    billing.listener().purchasesUpdated({FakeBilling::purchasedRecord(COINS, "GPA.late")});
    EXPECT_TRUE(notices.empty());
}

// An answer of already owned ends the attempt but also teaches the model that the account holds
// the product. This is how the player gets out of the state by trying again.
TEST_F(PurchaseTest, AndroidAlreadyOwnedFailsAndTheNextAttemptConsumesFirst) {
    readyModel("Android");
    billing.failNextPurchase(FakeBilling::Outcome::ItemAlreadyOwned);
    buyAndDeliver(*model, billing);
    EXPECT_EQ(noticeTypes(), (std::vector<std::string>{"paymentFailed"}));
    EXPECT_EQ(recordCodes(), (std::vector<int>{7002}));
    // This attempt consumes first and then purchases. The store has seen two purchase starts by
    // the end, the refused one and this one.
    buyAndDeliver(*model, billing);
    EXPECT_EQ(billing.consumed, (std::vector<std::string>{COINS}))
        << "the purchase the account holds was never consumed";
    EXPECT_EQ(billing.purchasesStarted.size(), 2u);
}

// With no address to send to, the failure callback has to run, or the purchase would wait for a
// reply that cannot come.
TEST(CallsMapVerifierTest, WithoutAWebApiAddressFailsInsteadOfWaiting) {
    frame::context::SetupMap::resetDefaults();
    platform::http::FakeHttpClient http;
    services::web::CallsMap calls(http);
    services::store::CallsMapVerifier verifier(calls);
    int failures = 0;
    verifier.verifyPayment(
        {"1005", "$"}, {"GPA.1", "receipt", "signature"}, "Android",
        [](const std::string&) { ADD_FAILURE() << "a reply without a request"; },
        [&] { ++failures; });
    // Nothing is pumped between the call and this check, so the failure must be reported before
    // verifyPayment returns, and only once.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(http.sent().empty());
}

}  // namespace
}  // namespace services_store_test
