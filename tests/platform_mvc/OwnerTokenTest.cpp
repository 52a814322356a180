/*
 * Checks the guard that lets a stored callback find out whether its owner still lives. The owner
 * hands out watches from its token, and a watch goes dead when the token is destroyed, ended or
 * renewed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/mvc/OwnerToken.h"

namespace {

using platform::mvc::OwnerToken;

struct Owner {
    // The callback holds a bare pointer to its owner, so it has to test the watch before touching
    // a member.
    std::function<void()> later() {
        OwnerToken::Watch watch = token.watch();
        return [this, watch] {
            if (watch) {
                ++calls;
            }
        };
    }
    int calls = 0;
    OwnerToken token;
};

TEST(OwnerToken, ACallbackDoesNothingOnceItsOwnerIsGone) {
    auto owner = std::make_unique<Owner>();
    std::function<void()> reply = owner->later();
    reply();
    EXPECT_EQ(owner->calls, 1);
    OwnerToken::Watch watch = owner->token.watch();
    owner.reset();
    EXPECT_FALSE(watch.alive());
    reply();  // would write into freed memory without the watch
}

TEST(OwnerToken, ACopiedOwnerAndARenewalStartLivesOfTheirOwn) {
    Owner first;
    std::function<void()> reply = first.later();
    {
        // The copy starts a life of its own, so its end at the closing brace leaves the original's
        // watches alone.
        Owner copy = first;
        OwnerToken::Watch copied = copy.token.watch();
        EXPECT_TRUE(copied.alive());
    }
    reply();
    EXPECT_EQ(first.calls, 1) << "the copy's end must not end the original's watches";
    first.token.renew();
    reply();
    EXPECT_EQ(first.calls, 1) << "a renewal ends the watches given out before it";
    first.later()();
    EXPECT_EQ(first.calls, 2);
}

// After end(), new watches are dead from birth. Renewing starts a fresh life, but watches from
// before stay dead.
TEST(OwnerToken, AnEndedTokenEndsTheWatchesGivenOutBeforeAndAfterUntilRenewed) {
    Owner owner;
    std::function<void()> before = owner.later();
    owner.token.end();
    before();
    std::function<void()> after = owner.later();
    after();
    EXPECT_EQ(owner.calls, 0) << "an owner being destroyed heard a callback";
    owner.token.renew();
    after();
    EXPECT_EQ(owner.calls, 0) << "a renewal revived a watch of the ended life";
    owner.later()();
    EXPECT_EQ(owner.calls, 1);
}

}  // namespace
