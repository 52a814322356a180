// The avatars of the boards through the whole app against the local servers:
// a board row and a winner card show the user's photo when its address
// serves one, the packaged anonymous picture when the photo fails or the
// user has none, and the user's flag. Each check looks at what was drawn
// into the avatar's texture. The photos come from a sandbox social network
// of the test's own.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BoardsAppFixture.h"
#include "frame/vos/UserVO.h"
#include "platform/gpu/TextureSource.h"
#include "screens/shop/boards/FriendsView.h"
#include "screens/shop/boards/Leaderboard.h"
#include "screens/shop/boards/TopUserItem.h"
#include "server/web/SandboxSocialNetwork.h"
#include "ui/controls/GpuAvatarGame.h"
#include "ui/controls/GpuRadioButton.h"

namespace boardsapp {
namespace {

namespace fs = std::filesystem;
using platform::gpu::TextureSource;
using screens::shop::boards::FriendsView;
using screens::shop::boards::Leaderboard;
using screens::shop::boards::ListView;
using screens::shop::boards::UserItem;
using ui::controls::GpuAvatarGame;

// Players no social network knows: the picture address a board makes for
// them serves no picture.
constexpr const char* STRANGER = "700002";
constexpr const char* RICH_STRANGER = "700003";
// In seconds: 24 * 3600. Subtracted from NOW to date the seeded records.
constexpr std::int64_t DAY = 86400;

// Both tests follow one path: set up the players, reach the lobby as a guest, open a panel, run
// the app until the avatars report themselves drawn, then look for expected pictures in them. The
// expected pictures are decoded here, apart from the app, so a match has to rest on pixels and not
// on shared texture objects.
class BoardAvatarsApp : public BoardsAppFixture {
protected:
    // The app goes first, while the decoder and the picture server below are still alive: members
    // of this class are destroyed only after this body has run.
    ~BoardAvatarsApp() override { root.reset(); }

    // A sandbox user's picture address, as a friend record names it.
    std::string pictureOf(const std::string& userId) const {
        // The size asked for here has to agree with the one in photoOf, or the loaded photo and
        // the expected one would differ in size and never match.
        return social.pictureOf(userId) + "?width=100&height=100";
    }
    // The expected photo comes straight from the generator, with no request to the server, so it
    // stays independent of the loading under test.
    std::shared_ptr<TextureSource> photoOf(const std::string& userId) {
        return decoder.decodeBytes(server::web::SandboxSocialNetwork::picturePng(userId, 100, 100));
    }
    // The path is relative to the build directory, as in "assets/flags/de.jpg".
    std::shared_ptr<TextureSource> packaged(const std::string& path) {
        return decoder.decodeFile(fs::path(GAME_BINARY_DIR) / path);
    }
    // A null on either side counts as no match, so a picture that failed to decode cannot pass for
    // a drawn one. The sizes are compared as well because 100x50 and 50x100 hold equally many
    // pixels.
    static bool samePixels(const std::shared_ptr<TextureSource>& a,
                           const std::shared_ptr<TextureSource>& b) {
        return a && b && a->width() == b->width() && a->height() == b->height() &&
               a->pixels() == b->pixels();
    }
    // Whether the avatar's texture was drawn from that picture.
    static bool drew(const GpuAvatarGame& avatar, const std::shared_ptr<TextureSource>& picture) {
        if (avatar.image() == nullptr || !avatar.image()->texture().source()) {
            return false;
        }
        // One avatar texture is built from several draw commands, and a single matching one is
        // enough. That is how the same avatar can be asked for its photo and then for its flag.
        for (const auto& command : avatar.image()->texture().source()->commands()) {
            if (samePixels(command.texture, picture)) {
                return true;
            }
        }
        return false;
    }
    // Text for a failed check: the photo address, the drawn state and the size of each command's
    // texture, for example: photo "", drawn, pictures: 100x100 none. A command without a texture
    // reads "none".
    static std::string describe(const GpuAvatarGame& avatar) {
        std::string text = "photo \"" + avatar.user().photo + "\", " +
                           (avatar.isDrawn() ? "drawn" : "not drawn") + ", pictures:";
        if (avatar.image() != nullptr && avatar.image()->texture().source()) {
            for (const auto& command : avatar.image()->texture().source()->commands()) {
                text += command.texture ? " " + std::to_string(command.texture->width()) + "x" +
                                              std::to_string(command.texture->height())
                                        : " none";
            }
        }
        return text;
    }
    // Gives the first row of that user, or null when the list has none. The list keeps ownership,
    // so the pointer is good only while the row stays in it.
    static UserItem* rowOf(ListView* list, const std::string& userId) {
        for (const auto& row : list->rows()) {
            if (row->user()->userId.get() == userId) {
                return row.get();
            }
        }
        return nullptr;
    }
    static bool allDrawn(ListView* list) {
        for (const auto& row : list->rows()) {
            if (row->avatar() == nullptr || !row->avatar()->isDrawn()) {
                return false;
            }
        }
        // An empty list is not yet drawn; otherwise a wait could end before the rows exist and the
        // row lookups after it would fail.
        return !list->rows().empty();
    }
    // Names the rows that hold up allDrawn, with their photo addresses. It is also empty for a
    // list without rows, so a blank in the failure message can mean that no row ever came.
    static std::string undrawn(ListView* list) {
        std::string text;
        for (const auto& row : list->rows()) {
            if (row->avatar() == nullptr || !row->avatar()->isDrawn()) {
                text += " " + row->user()->userId.get() + " (photo \"" + row->user()->photo.get() +
                        "\")";
            }
        }
        return text;
    }
    // Yesterday's results: from a first record to these totals.
    void seedYesterday(const std::string& id, const std::string& name, const std::string& language,
                       std::int64_t wins, std::int64_t coins) {
        // The first record, an hour before the second, is the starting point of 0 wins and 500
        // coins; a player's gain is what the totals add to it.
        servers.boards->record(id, name, language, 0, 500, NOW - DAY - 3600);
        servers.boards->record(id, name, language, wins, coins, NOW - DAY);
    }

    platform::sdl::SdlImageDecoder decoder;
    test_support::SandboxPictureServer social;
};

TEST_F(BoardAvatarsApp, LeaderboardRowsAndWinnerCardsShowTheAnonymousPictureForAFailedPhoto) {
    servers.seed(RETURNING_GUEST, "Guest", "en_US", 6, 900);
    servers.seed(STRANGER, "Stranger_2", "de_DE", 9, 1400);
    servers.seed(RICH_STRANGER, "Rich_3", "fr_FR", 3, 600);
    // Yesterday one stranger won the most games, the other gained the most coins.
    seedYesterday(STRANGER, "Stranger_2", "de_DE", 4, 600);
    // Gains over the starting point: STRANGER 4 wins and 100 coins, RICH_STRANGER 2 wins and 4500
    // coins. Each leads in one count, so the two winner cards must show different users.
    seedYesterday(RICH_STRANGER, "Rich_3", "fr_FR", 2, 5000);
    ASSERT_NO_FATAL_FAILURE(startAsGuestToLobby());
    runFor(1000);
    openPanel("Leaderboard");
    std::shared_ptr<Leaderboard> board;
    // The board is looked up anew on each pass, since the panel may not be live at once. The
    // shared pointer outlives the lambda and serves the failure message and the checks below.
    ASSERT_TRUE(runUntil([&] {
        board = live<Leaderboard>("Leaderboard");
        return board && board->view() && allDrawn(board->view()->list(0));
    })) << "the daily board's rows never drew their avatars:"
        << (board && board->view() ? undrawn(board->view()->list(0)) : std::string(" no board"));

    const auto anonymous = packaged(GpuAvatarGame::ANONYMOUS);
    ASSERT_NE(anonymous, nullptr);
    UserItem* row = rowOf(board->view()->list(0), STRANGER);
    ASSERT_NE(row, nullptr);
    // For STRANGER this is the configured base followed by "/700002/picture". Checking it first
    // shows that the anonymous picture below stands in for a failed load and not for a missing
    // address.
    EXPECT_EQ(
        row->avatar()->user().photo,
        developmentSettings().at("graphApiBase").get<std::string>() + "/" + STRANGER + "/picture")
        << "the row does not load the picture address the board made";
    EXPECT_TRUE(drew(*row->avatar(), anonymous))
        << "a row whose photo fails does not show the anonymous picture: "
        << describe(*row->avatar());
    // The flag follows the seeded language, de_DE. A flag file that cannot be decoded gives null
    // and fails the check too.
    EXPECT_TRUE(drew(*row->avatar(), packaged("assets/flags/de.jpg")))
        << "the row does not show the German flag: " << describe(*row->avatar());
    runFor(400);
    screenshot("boards-avatars-leaderboard");

    // The hall of fame: yesterday's coins winner on card 0, the wins winner on card 1.
    ui::controls::GpuRadioButton* hallOfFame = nullptr;
    for (const auto& tab : board->view()->btns()) {
        if (tab->type() == "lbd_hallOfFame") {
            hallOfFame = tab.get();
        }
    }
    ASSERT_NE(hallOfFame, nullptr);
    tap(*hallOfFame);
    // The cards may be missing until the tab has switched, hence the null checks before their
    // avatars are asked.
    ASSERT_TRUE(runUntil([&] {
        auto* coins = board->view()->topItem(0);
        auto* wins = board->view()->topItem(1);
        return coins != nullptr && wins != nullptr && coins->avatar()->isDrawn() &&
               wins->avatar()->isDrawn();
    })) << "the winner cards never drew their avatars";
    auto* coinsCard = board->view()->topItem(0);
    auto* winsCard = board->view()->topItem(1);
    EXPECT_EQ(coinsCard->user()->userId.get(), RICH_STRANGER);
    EXPECT_EQ(winsCard->user()->userId.get(), STRANGER);
    for (auto* card : {coinsCard, winsCard}) {
        EXPECT_TRUE(drew(*card->avatar(), anonymous))
            << card->user()->userId.get() << ": " << describe(*card->avatar());
    }
    runFor(400);
    screenshot("boards-avatars-hall-of-fame");
}

TEST_F(BoardAvatarsApp, FriendBoardRowsShowTheFriendsPhotoOrForNoneTheAnonymousPicture) {
    // Without a listening server the friend's photo could not load, and the test would fail later
    // with a less telling message.
    ASSERT_NE(social.port, 0);
    ASSERT_NO_FATAL_FAILURE(startAsGuestToLobby());
    runFor(1000);
    // The two friends lead in opposite counts, 100 wins against 50 and 1 coin against 2000. Rows
    // are found by user id, so the checks below do not depend on their order.
    auto pictured = std::make_shared<frame::vos::UserVO>();
    pictured->userId = SOCIAL_FRIEND;
    pictured->username = "Bo_Rival";
    pictured->photo = pictureOf(SOCIAL_FRIEND);
    pictured->language = "fr_FR";
    pictured->wins = 100;
    pictured->coins = 1;
    // A playing friend whose record came without a picture address.
    auto bare = std::make_shared<frame::vos::UserVO>();
    bare->userId = "700004";
    bare->username = "Bare_4";
    bare->language = "it_IT";
    bare->wins = 50;
    bare->coins = 2000;
    // Set before the panel opens, so that the board finds exactly these two friends.
    model().playingFriends = std::vector<frame::vos::UserPtr>{pictured, bare};
    openPanel("FriendsView");
    std::shared_ptr<FriendsView> board;
    ASSERT_TRUE(runUntil([&] {
        board = live<FriendsView>("FriendsView");
        return board && board->view() && allDrawn(board->view()->list(0)) &&
               allDrawn(board->view()->list(1));
    })) << "the friend board's rows never drew their avatars:"
        << (board && board->view()
                ? undrawn(board->view()->list(0)) + " /" + undrawn(board->view()->list(1))
                : std::string(" no board"));

    const auto anonymous = packaged(GpuAvatarGame::ANONYMOUS);
    const auto photo = photoOf(SOCIAL_FRIEND);
    ASSERT_NE(photo, nullptr);
    // Both friends must appear in both lists, each with the right picture and flag.
    for (int list = 0; list < 2; ++list) {
        UserItem* withPhoto = rowOf(board->view()->list(list), SOCIAL_FRIEND);
        UserItem* without = rowOf(board->view()->list(list), "700004");
        ASSERT_NE(withPhoto, nullptr) << "list " << list;
        ASSERT_NE(without, nullptr) << "list " << list;
        EXPECT_TRUE(drew(*withPhoto->avatar(), photo))
            << "list " << list << ": " << describe(*withPhoto->avatar());
        // The photo has to replace the anonymous picture, not lie over it: a command still drawing
        // the latter would be found here even if hidden.
        EXPECT_FALSE(drew(*withPhoto->avatar(), anonymous)) << "list " << list;
        EXPECT_TRUE(drew(*withPhoto->avatar(), packaged("assets/flags/fr.jpg"))) << "list " << list;
        EXPECT_TRUE(drew(*without->avatar(), anonymous))
            << "list " << list << ": " << describe(*without->avatar());
        EXPECT_TRUE(drew(*without->avatar(), packaged("assets/flags/it.jpg"))) << "list " << list;
        EXPECT_EQ(without->user()->photo.get(), "") << "the friend's record stays as it was";
    }
    runFor(400);
    screenshot("boards-avatars-friend-board");
}

}  // namespace
}  // namespace boardsapp
