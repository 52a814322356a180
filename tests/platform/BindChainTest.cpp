// Property chains: a binding to a field of the record an observable value
// holds follows the record that is there now.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/bind/Chain.h"

namespace {

using platform::bind::Bindable;
using platform::bind::bindChain;

struct Wallet {
    explicit Wallet(int start) : cash(start) {}
    Bindable<int> cash;
};
using WalletPtr = std::shared_ptr<Wallet>;

TEST(BindChain, FollowsTheFieldOfTheCurrentRecordOnly) {
    auto first = std::make_shared<Wallet>(5);
    auto second = std::make_shared<Wallet>(9);
    Bindable<WalletPtr> holder(first);
    std::vector<int> seen;
    auto chain = bindChain(
        holder, &Wallet::cash, [&](const int& v) { seen.push_back(v); }, -1);
    EXPECT_EQ(seen, (std::vector<int>{5})) << "the site did not take the value at once";

    first->cash = 6;
    holder = second;  // the record replaced as a whole
    first->cash = 7;  // let go: no longer heard
    second->cash = 10;
    holder = nullptr;
    second->cash = 11;
    holder = first;
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 9, 10, -1, 7}));
    EXPECT_EQ(second->cash.listenerCount(), 0u) << "the let-go record is still watched";

    chain.reset();
    first->cash = 8;
    holder = second;
    EXPECT_EQ(seen.size(), 6u) << "an ended chain still calls its site";
    EXPECT_EQ(first->cash.listenerCount(), 0u);
    EXPECT_EQ(holder.listenerCount(), 0u);
}

// A chain whose host goes keeps following the last record's field; ending it
// after the host and the record have gone touches neither.
TEST(BindChain, OutlivesItsHostAndRecord) {
    auto wallet = std::make_shared<Wallet>(1);
    auto holder = std::make_unique<Bindable<WalletPtr>>(wallet);
    int calls = 0;
    auto chain = bindChain(*holder, &Wallet::cash, [&](const int&) { ++calls; });
    holder.reset();
    wallet->cash = 2;
    wallet.reset();
    chain.reset();
    EXPECT_EQ(calls, 2);
}

}  // namespace
