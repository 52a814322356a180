/*
 * Drives the static localiser through a fixture that answers for each of its services: a store in
 * memory, a fetcher whose requests stay open, plain members for the asset path, the revision and
 * the rendering flag, and a list of delayed calls. A test either installs a dictionary directly or
 * asks for a language and answers the open request itself, then reads the outcome through tr(),
 * text() or a bound field. Loc keeps its state between tests, so the fixture resets it on both
 * sides of each one and configures it before the body runs. The TextUtil test needs none of this
 * and uses a classic field alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "frame/locale/Loc.h"
#include "frame/locale/TextUtil.h"
#include "platform/classic/Stage.h"
#include "platform/classic/TextField.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "platform/store/LocalStore.h"

using frame::locale::Loc;
using nlohmann::json;

namespace {

// Fetches answered when the test says, as the asset queue would later.
struct FakeFetcher {
    // Requests in the order they were made, each a path with its callback. Answered ones stay in
    // the list, so an index keeps its meaning and size() counts the requests made so far.
    std::vector<std::pair<std::string, std::function<void(std::optional<json>)>>> open;
    Loc::Fetcher fetcher() {
        // The function returned holds a pointer to this fetcher, which must therefore stay in
        // place for as long as Loc may fetch.
        return [this](const std::string& path, std::function<void(std::optional<json>)> done) {
            open.emplace_back(path, std::move(done));
        };
    }
    // std::nullopt plays a failed fetch. An index with no request behind it makes at() throw,
    // which fails the test instead of passing silently.
    void answer(size_t index, std::optional<json> object) {
        open.at(index).second(std::move(object));
    }
};

class LocTest : public ::testing::Test {
protected:
    // The service lambdas read the fixture's members at the time of the call, so a test can change
    // revision or rendering halfway and Loc sees the new value without another configure().
    void SetUp() override {
        Loc::reset();
        store = platform::store::LocalStore::openInMemory();
        Loc::Services services;
        services.cache = [this] { return store.get(); };
        services.assetPath = [this] { return assetPath; };
        services.dataRevision = [this] { return revision; };
        services.fetch = fetch.fetcher();
        services.renderingStarted = [this] { return rendering; };
        // Delayed calls are only recorded with their delay; nothing waits, and a test runs them by
        // hand.
        services.callLater = [this](int ms, std::function<void()> f) {
            later.emplace_back(ms, std::move(f));
        };
        Loc::configure(services);
    }
    // GoogleTest calls this before it destroys the fixture, so Loc is reset while the members its
    // services point to still exist.
    void TearDown() override { Loc::reset(); }

    std::unique_ptr<platform::store::LocalStore> store;
    FakeFetcher fetch;
    // The closing slash belongs to the value: the expected request is this text followed directly
    // by "assets/locales_mobile/de.json".
    std::string assetPath = "http://127.0.0.1:9/";
    std::string revision = "7";
    bool rendering = true;
    std::vector<std::pair<int, std::function<void()>>> later;
};

}  // namespace

TEST_F(LocTest, MissingOrEmptyKeyShowsInBrackets) {
    // An empty translation counts as missing, so a gap in a dictionary is as visible on screen as
    // an absent key.
    Loc::installDictionary(json{{"empty", ""}, {"ok", "OK"}});
    EXPECT_EQ(Loc::tr("ok"), "OK");
    EXPECT_EQ(Loc::tr("absent"), "[absent]");
    EXPECT_EQ(Loc::tr("empty"), "[empty]");
}

TEST_F(LocTest, PlaceholderFillingReplacesOnlyTheFirstOccurrence) {
    struct Case {
        const char* text;
        json params;
        const char* expected;
    };
    // Beyond the repeated name, the cases cover numbers, a parameter that the text doesn't use,
    // and no parameters at all. In "%a%%b%" the two placeholders touch, and 2.0 is written as "2",
    // so the result is "12" and not "12.0".
    const Case cases[] = {
        {"%name% and %name%", json{{"name", "Ann"}}, "Ann and %name%"},
        {"Level %level%", json{{"level", 5}}, "Level 5"},
        {"Level %level%", json{{"other", 5}}, "Level %level%"},
        {"no placeholder", json{{"x", 1}}, "no placeholder"},
        {"%a%%b%", json{{"a", "1"}, {"b", 2.0}}, "12"},
        {"%a%", nullptr, "%a%"},
    };
    for (const Case& c : cases) {
        Loc::installDictionary(json{{"k", c.text}});
        EXPECT_EQ(Loc::tr("k", c.params), c.expected) << c.text;
    }
}

TEST_F(LocTest, LanguageIsFetchedFromTheAssetPathAndCachedByRevision) {
    int loaded = 0;
    Loc::setOnLoadDictionaryCallback([&] { ++loaded; });
    Loc::setCurrentLanguage("de");
    ASSERT_EQ(fetch.open.size(), 1u);
    EXPECT_EQ(fetch.open[0].first, "http://127.0.0.1:9/assets/locales_mobile/de.json");
    EXPECT_EQ(loaded, 0) << "the callback waits for the fetch";
    fetch.answer(0, json{{"ok", "Gut"}});
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Loc::tr("ok"), "Gut");

    // Same revision: the cache answers at once, without a request.
    Loc::setOnLoadDictionaryCallback([&] { ++loaded; });
    Loc::setCurrentLanguage("de");
    EXPECT_EQ(fetch.open.size(), 1u);
    EXPECT_EQ(loaded, 2);

    // A new revision fetches again and replaces the stored one.
    revision = "8";
    Loc::setCurrentLanguage("de");
    ASSERT_EQ(fetch.open.size(), 2u);
    fetch.answer(1, json{{"ok", "Gut 8"}});
    // The stored record carries the revision it was fetched for, next to the dictionary. It must
    // move from "7" to "8" with the new texts, or the comparison with dataRevision would go wrong
    // on the next request.
    EXPECT_EQ(store->load(Loc::CACHE_STORE)["rev"], "8");
    EXPECT_EQ(Loc::tr("ok"), "Gut 8");
}

TEST_F(LocTest, FailedFetchDoesNotLeaveStartUpWaiting) {
    Loc::installDictionary(json{{"ok", "OK"}});
    bool loaded = false;
    Loc::setOnLoadDictionaryCallback([&] { loaded = true; });
    Loc::setCurrentLanguage("fr");
    // The load callback has to run on failure too, since whoever set it is waiting for it.
    fetch.answer(0, std::nullopt);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Loc::tr("ok"), "OK") << "the previous dictionary stays";
}

TEST_F(LocTest, SlowFetchOfAnEarlierLanguageIsNotShown) {
    Loc::setCurrentLanguage("fr");
    Loc::setCurrentLanguage("it");
    // The answers arrive in reverse: index 1 is Italian, the language asked for last, and French
    // at index 0 comes after it. If the late answer were installed, tr() would give "D'accord".
    fetch.answer(1, json{{"ok", "Va bene"}});
    fetch.answer(0, json{{"ok", "D'accord"}});
    EXPECT_EQ(Loc::tr("ok"), "Va bene");
}

TEST_F(LocTest, BoundGpuFieldsFollowTheDictionaryUntilTheyLeaveTheStage) {
    auto stage = platform::gpu::Stage::create(1024, 768);
    auto field = platform::gpu::TextField::create(200, 40);
    stage->addChild(field);
    Loc::translate("ok", field);
    // Binding the same field again replaces its key, so the next dictionary needs to hold only
    // "cancel".
    Loc::translate("cancel", field);
    EXPECT_EQ(Loc::bindingCount(), 1u) << "rebinding keeps one binding";
    EXPECT_EQ(field->text(), "[cancel]") << "no dictionary yet: the bracketed key shows";

    Loc::installDictionary(json{{"cancel", "Cancel"}});
    EXPECT_EQ(field->text(), "Cancel");

    // Leaving the stage ends the binding but doesn't touch the text, so the field keeps "Cancel"
    // through the next install.
    field->removeFromParent();
    EXPECT_EQ(Loc::bindingCount(), 0u);
    Loc::installDictionary(json{{"cancel", "Abbrechen"}});
    EXPECT_EQ(field->text(), "Cancel") << "a field off the stage no longer follows the language";
}

TEST_F(LocTest, EmptyKeyLeavesTheGpuFieldText) {
    // The third argument is the field's first text. An empty key must leave it alone and not show
    // "[]".
    auto field = platform::gpu::TextField::create(200, 40, "before");
    Loc::translate("", field);
    EXPECT_EQ(field->text(), "before");
}

TEST_F(LocTest, ClassicBindingEndsWhenAnAncestorLeavesTheStage) {
    platform::classic::Stage stage;
    auto parent = std::make_shared<platform::classic::DisplayObjectContainer>();
    auto field = std::make_shared<platform::classic::TextField>(100, 30, 12);
    parent->addChild(field);
    stage.addChild(parent);
    Loc::translate("ok", field);
    Loc::installDictionary(json{{"ok", "OK"}});
    EXPECT_EQ(field->text(), "OK");
    // The field is still a child of parent here; only parent leaves the stage. A binding that
    // watched just the field's own removal would stay and the count would be 1.
    parent->removeFromParent();
    EXPECT_EQ(Loc::bindingCount(), 0u);
}

TEST_F(LocTest, RenderingWaitsUntilTheDisplayRenders) {
    rendering = false;
    auto field = platform::gpu::TextField::create(200, 40);
    // While nothing renders, the install and the translate call together may leave only one
    // delayed call behind, and the field stays empty.
    Loc::installDictionary(json{{"ok", "OK"}});
    Loc::translate("ok", field);
    EXPECT_EQ(field->text(), "");
    ASSERT_EQ(later.size(), 1u) << "one retry at a time";
    EXPECT_EQ(later[0].first, 100);
    // The flag goes up before the recorded call runs, because the retry fills the field only once
    // rendering has started.
    rendering = true;
    later[0].second();
    EXPECT_EQ(field->text(), "OK");
}

TEST_F(LocTest, ConstantsResolveByName) {
    EXPECT_EQ(Loc::keyOfConstant("PLAYER_GIVE_UP_TITLE_LOST"), "player_give_up_title_lost");
    EXPECT_EQ(Loc::keyOfConstant("OPPONENT_GIVE_UP_BODY"), "opponent_give_up_body");
    // This key isn't the constant's name in lower case, so the lookup has to use the constant's
    // value. An unknown name gives no key at all.
    EXPECT_EQ(Loc::keyOfConstant("LEADERBOARD_YESTERDAYS_WINNER"),
              "lbd_hallOfFame_yesterdaysWinner");
    EXPECT_EQ(Loc::keyOfConstant("NOT_A_CONSTANT"), std::nullopt);
    EXPECT_STREQ(Loc::ADD_CASH, "add_tickets");
}

TEST(TextUtil, ShrinksToFitAndGrowsBackForAShorterText) {
    platform::classic::TextField field(100, 30, 20);
    field.setY(10);
    frame::locale::TextUtil::setText(&field, "a rather long line of text");
    EXPECT_LT(field.fontSize(), 20);
    // The field moves down by half of the size it lost. At a font size of 14, for example, shrunk
    // is 6 and y becomes 13. The text must fit in 96, which is 4 less than the field's width.
    float shrunk = 20 - field.fontSize();
    EXPECT_FLOAT_EQ(field.y(), 10 + shrunk * 0.5f);
    EXPECT_LE(field.textSize().width, 96);

    // The second text has to be measured from the original size 20 and y 10, not from the shrunken
    // values, or the field would stay small and low after one long text.
    frame::locale::TextUtil::setText(&field, "short");
    EXPECT_FLOAT_EQ(field.fontSize(), 20);
    EXPECT_FLOAT_EQ(field.y(), 10);
    EXPECT_FALSE(field.multiline());
}

TEST_F(LocTest, InstallListenersHearEveryDictionaryUntilTheirSubscriptionEnds) {
    int heard = 0;
    std::optional<std::string> seen;
    // The returned subscription has to be kept, as the listener lasts only until it is reset.
    // Reading the text inside the listener shows that the new dictionary is already in place when
    // it is called.
    platform::bind::Subscription listening = Loc::onDictionaryInstalled([&] {
        ++heard;
        seen = Loc::text("ok");
    });
    Loc::installDictionary(json{{"ok", "OK"}});
    Loc::installDictionary(json{{"ok", "Oui"}});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(seen, std::optional<std::string>("Oui")) << "the listener ran before the install";
    // text() reports an absent key as no value, where tr() would give the key in brackets.
    EXPECT_EQ(Loc::text("absent"), std::nullopt);
    listening.reset();
    Loc::installDictionary(json{{"ok", "OK"}});
    EXPECT_EQ(heard, 2) << "an ended subscription was still called";
}
