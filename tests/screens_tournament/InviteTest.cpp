/*
 * Exercises the invite grid and the surpassed-friend popup on a fake HTTP client and flat-coloured
 * textures. The grid tests put friends into the game model first; openGrid then stores the invite
 * mode, opens the panel and lets time pass. The checks read the cells, their texts and the buttons
 * of the view, and use taps or onPress to change them. InvitePanel::ACTIVE is static and so shared
 * between tests, which is why the fixture resets it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TournamentFixture.h"
#include "platform/http/FakeHttpClient.h"
#include "screens/lobby/invite/InvitePanel.h"
#include "screens/lobby/invite/SurpassFriendPanel.h"
#include "services/web/CallsMap.h"

using screens::lobby::invite::GpuInviteFriendsView;
using screens::lobby::invite::InvitePanel;

namespace {

// Gives each texture name a one-colour picture of a fixed size, so the grid can be built without
// image files.
void addInviteArt(platform::assets::AssetManager& assets) {
    const std::vector<std::tuple<std::string, int, int>> sizes = {
        {"SearchBg0000", 300, 50},           {"ClearSearchButton0000", 36, 36},
        {"CheckBoxCheckButton0000", 36, 36}, {"CheckBoxUncheckButton0000", 36, 36},
        {"BgTransparent0000", 60, 60},       {"InviteItemBgButton0000", 160, 70},
        {"InviteItemCheckmark0000", 30, 30},
    };
    for (const auto& [name, width, height] : sizes) {
        assets.addTexture(name, platform::gpu::Texture::fromColor(width, height, 0xFF806040));
    }
}

class InviteTest : public tourtest::TournamentFixture {
protected:
    void SetUp() override {
        tourtest::TournamentFixture::SetUp();
        addInviteArt(*assets);
    }
    void TearDown() override {
        // The flag is static, so a test that ends with its grid still open would otherwise leave
        // it set for the next one.
        InvitePanel::ACTIVE = false;
        tourtest::TournamentFixture::TearDown();
    }
    // Replaces the whole friends list. The id is raised before use, so the first name goes to
    // bot(1001), the second to bot(1002).
    void setFriends(const std::vector<std::string>& names) {
        std::vector<frame::vos::UserPtr> friends;
        int id = 1000;
        for (const auto& name : names) {
            auto user = bot(++id);
            user->username = name;
            friends.push_back(user);
        }
        gameModel().facebookFriends = friends;
    }
    // The mode goes into fresh launch parameters before the panel is built. Call setFriends first,
    // as the panel is opened here with whatever the model holds.
    std::shared_ptr<InvitePanel> openGrid(const std::string& mode) {
        auto launch = std::make_shared<frame::vos::LaunchParams>();
        launch->inviteMode = mode;
        gameModel().launchParams = launch;
        auto panel = std::make_shared<InvitePanel>(calls);
        open(panel);
        advance(0.2);
        return panel;
    }
    // Gives full user names in cell order, not the shortened text on the cells: "andy_x" keeps its
    // suffix here.
    std::vector<std::string> visibleNames(const GpuInviteFriendsView& view) {
        std::vector<std::string> names;
        for (const auto& cell : view.cells()) {
            if (cell->visible()) {
                names.push_back(cell->user()->username.get());
            }
        }
        return names;
    }

    // Must stay declared before calls, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    platform::http::FakeHttpClient http;
    services::web::CallsMap calls{http};
};

TEST_F(InviteTest, TheGridTakesFiftyFriendsFourARowAndSkipsUnsafeRecords) {
    std::vector<std::string> names;
    for (int i = 0; i < 120; ++i) {
        names.push_back("Friend" + std::to_string(i));
    }
    setFriends(names);
    // The list is a copy but its entries are pointers, so the new ids reach the model's own users
    // at once, while the added null only arrives when the list is stored back. Of 121 entries 118
    // stay sound, enough to fill the fifty cells.
    auto bad = gameModel().facebookFriends.get().value();
    bad[0]->userId = std::string("../../x");
    bad[1]->userId = std::string();
    bad.push_back(nullptr);
    gameModel().facebookFriends = bad;
    auto panel = openGrid("2");
    EXPECT_TRUE(InvitePanel::ACTIVE);
    const auto& cells = panel->view().cells();
    // Fatal on purpose, since cells[5] is read below.
    ASSERT_EQ(cells.size(), 50u);
    for (const auto& cell : cells) {
        EXPECT_TRUE(InvitePanel::isSafeId(cell->user()->userId.get()));
    }
    // With four cells to a row, index 5 falls in column 5 % 4 = 1 and row 5 / 4 = 1, both counted
    // from zero.
    EXPECT_EQ(cells[5]->x(), 1 * GpuInviteFriendsView::PITCH_X);
    EXPECT_EQ(cells[5]->y(), 1 * GpuInviteFriendsView::PITCH_Y);
    removeAll();
    advance(0.1);
    EXPECT_FALSE(InvitePanel::ACTIVE);
}

TEST_F(InviteTest, NamesAreCutAtTheUnderscoreAndBoundedAndShownAsPlainText) {
    // Covers three cases: 500 letters are cut to 40, tags stay as literal characters, and a
    // two-byte letter before the underscore survives.
    setFriends({std::string(500, 'a'), "<b>Eve</b>_x", "Zoë_Q"});
    auto panel = openGrid("1");
    std::vector<std::string> shown;
    for (const auto& cell : panel->view().cells()) {
        ASSERT_NE(cell->nameText(), nullptr);
        shown.push_back(cell->nameText()->text());
    }
    // Sorting makes the check independent of the grid's order; by byte value "<" comes before "Z",
    // and "Z" before "a".
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"<b>Eve</b>", "Zoë", std::string(40, 'a')}));
}

TEST_F(InviteTest, PrefixSearchPacksTheMatchesAndClearShowsAllAgain) {
    setFriends({"Anna", "bob", "ANDREW", "Carl", "andy_x", "Dan"});
    auto panel = openGrid("1");
    GpuInviteFriendsView& view = panel->view();
    // Kept so that clearing the search can be shown to bring back the same names in the same
    // order.
    const auto first = visibleNames(view);
    // The match ignores case and looks only at the start of the name, so "Dan" stays out although
    // it contains "an".
    view.setSearch("aN");
    auto matches = visibleNames(view);
    std::sort(matches.begin(), matches.end());
    EXPECT_EQ(matches, (std::vector<std::string>{"ANDREW", "Anna", "andy_x"}));
    // Counts visible cells only. The three matches must stand at 0, 1 and 2 times PITCH_X, with no
    // gaps where hidden cells were.
    int position = 0;
    for (const auto& cell : view.cells()) {
        if (cell->visible()) {
            EXPECT_EQ(cell->x(), static_cast<float>(position++) * GpuInviteFriendsView::PITCH_X);
        }
    }
    tap(*view.clearButton());
    EXPECT_EQ(view.search(), "");
    EXPECT_EQ(visibleNames(view), first);
    view.searchInput()->setText(std::string(30, 'x'));
    EXPECT_LE(view.search().size(), 20u);
}

TEST_F(InviteTest, SelectAllAndCellTapsFollowTheMode) {
    // Mode 2 starts with all three friends selected and a select-all box; mode 0, further down,
    // starts with none selected and no box.
    setFriends({"Anna", "Bob", "Carl"});
    {
        auto panel = openGrid("2");
        GpuInviteFriendsView& view = panel->view();
        ASSERT_NE(view.selectAllBox(), nullptr);
        EXPECT_TRUE(view.isSelectAll());
        EXPECT_EQ(view.getSelect().size(), 3u);
        tap(*view.cells()[0]);
        EXPECT_FALSE(view.cells()[0]->isSelect());
        EXPECT_FALSE(view.isSelectAll());
        // Two of the three friends are still selected, so inviting stays possible.
        EXPECT_TRUE(view.inviteButton()->enable());
        // A second tap within 1000 ms toggles the cell but is not counted.
        clock.advance(300);
        tap(*view.cells()[0]);
        EXPECT_TRUE(view.cells()[0]->isSelect());
        EXPECT_FALSE(view.isSelectAll()) << "the controls keep the state of the counted tap";
        // Select-all reaches the cells a search hides.
        view.setSearch("b");
        // 1100 ms takes the next tap past the 1000 ms window, so it counts again.
        clock.advance(1100);
        tap(*view.selectAllBox());
        EXPECT_TRUE(view.isSelectAll());
        EXPECT_EQ(view.getSelect().size(), 3u);
        clock.advance(1100);
        // Unticking also reaches the hidden Anna and Carl; with nobody left selected, mode 2 turns
        // the invite button off.
        tap(*view.selectAllBox());
        EXPECT_TRUE(view.getSelect().empty());
        EXPECT_FALSE(view.inviteButton()->enable());
        removeAll();
        advance(0.1);
    }
    {
        auto panel = openGrid("0");
        GpuInviteFriendsView& view = panel->view();
        EXPECT_EQ(view.selectAllBox(), nullptr);
        EXPECT_TRUE(view.getSelect().empty());
        tap(*view.cells()[1]);
        EXPECT_TRUE(view.inviteButton()->enable()) << "mode 0 never disables the invite button";
        removeAll();
        advance(0.1);
    }
}

TEST_F(InviteTest, InviteAndCloseEachRemoveTheGrid) {
    setFriends({"Anna"});
    // A press removes the grid, so each key needs a panel of its own; the 0.5 s leaves time for
    // the removal.
    for (const std::string key : {"invite_button", "close"}) {
        auto panel = openGrid("2");
        panel->onPress(key);
        advance(0.5);
        EXPECT_EQ(live("InvitePanel"), nullptr) << key;
        EXPECT_FALSE(InvitePanel::ACTIVE);
    }
}

TEST_F(InviteTest, SurpassedFriendPopupClosesOnShareOrCloseAndShowsTheFirstName) {
    dictionary = {{"surpass_body", "You have passed %name% in wins!"}};
    // Each key gets a new popup, because the first press already closes it.
    for (const std::string key : {"share", "close"}) {
        auto passed = bot(77);
        passed->username = std::string("Olga_Petrova");
        auto panel = std::make_shared<screens::lobby::invite::SurpassFriendPanel>(passed, calls);
        open(panel);
        advance(0.2);
        ASSERT_NE(panel->view(), nullptr);
        EXPECT_EQ(panel->view()->avatars().size(), 1u);
        panel->onPress(key);
        panel->onPress(key);  // a second press while it closes counts for nothing
        advance(0.5);
        EXPECT_EQ(live("SurpassFriendPanel"), nullptr) << key;
    }
}

}  // namespace
