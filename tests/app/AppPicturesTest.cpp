// Photos and flags in the running app: the composition root's image loader
// brings a player's photo from the sandbox social network and a packaged
// flag onto the screen, a photo that cannot be had falls back to the
// packaged anonymous picture once, and a guest's share opens the connect
// prompt in the player's language.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "frame/assets/ExternalAssetManager.h"
#include "frame/core/events/PanelRequest.h"
#include "frame/core/events/UIEvent.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/vos/ConfigVO.h"
#include "online/challenge/ChallengeOffer.h"
#include "platform/gpu/TextField.h"
#include "screens/shop/results/PvPResultPanel.h"
#include "screens/shop/results/ResultAvatar.h"
#include "server/web/SandboxSocialNetwork.h"
#include "ui/controls/GpuAvatarTour.h"
#include "ui/panels/AlertPanel.h"
#include "ui/popup/GpuAlertView.h"

namespace {

namespace fs = std::filesystem;
using app_test::AppStartup;
using frame::core::events::UIEvent;
using platform::gpu::TextureSource;

// Walks the tree depth first, parent before children, and appends to found without clearing it.
// The starting node itself is not tested, and a match is still searched for matches inside it. The
// pointers are borrowed from the tree, so they hold no longer than their nodes do.
template <typename T>
void collect(const platform::gpu::Container& node, std::vector<T*>& found) {
    for (const auto& child : node.children()) {
        if (auto* match = dynamic_cast<T*>(child.get())) {
            found.push_back(match);
        }
        if (const auto* container = dynamic_cast<const platform::gpu::Container*>(child.get())) {
            collect(*container, found);
        }
    }
}

// Appends the text of each field below the node in tree order. Visibility is not checked, so a
// hidden field's text is listed too.
void collectTexts(const platform::gpu::Container& node, std::vector<std::string>& texts) {
    std::vector<platform::gpu::TextField*> fields;
    collect(node, fields);
    for (const auto* field : fields) {
        texts.push_back(field->text());
    }
}

// For failure messages: a decoded 100 by 100 photo reads "100x100", a composed texture of that
// size "100x100 render target", and a null source "none".
std::string sizeOf(const std::shared_ptr<TextureSource>& source) {
    return source ? std::to_string(source->width()) + "x" + std::to_string(source->height()) +
                        (source->isRenderTarget() ? " render target" : "")
                  : "none";
}

// Null equals nothing, not even another null, so a picture that failed to load or decode can never
// pass as a match. The sizes are compared as well because 50x200 and 100x100 hold equally many
// pixels.
bool samePixels(const std::shared_ptr<TextureSource>& a, const std::shared_ptr<TextureSource>& b) {
    return a && b && a->width() == b->width() && a->height() == b->height() &&
           a->pixels() == b->pixels();
}

// The app against the local servers, with a second web API server that
// knows the sandbox social network's test users and serves their pictures.
class AppPictures : public AppStartup {
protected:
    // The app has to go first: this class's members, the picture server among them, are destroyed
    // before the base class's, so without the reset the root would outlive the server it loads
    // photos from.
    ~AppPictures() override { root.reset(); }

    std::string pictureBase(const std::string& userId) const { return social.pictureOf(userId); }
    // The full address, with the same 100 by 100 that expectedPicture draws. Tests hand out
    // pictureBase instead where the view adds the size itself.
    std::string pictureOf(const std::string& userId) const {
        return pictureBase(userId) + "?width=100&height=100";
    }
    // What the app shows for that user's picture, decoded as the app does.
    std::shared_ptr<TextureSource> expectedPicture(const std::string& userId) const {
        // The bytes are made here directly, without a request to the server, so the expected
        // picture does not depend on the loading under test.
        return decoder.decodeBytes(server::web::SandboxSocialNetwork::picturePng(userId, 100, 100));
    }
    std::shared_ptr<TextureSource> packaged(const std::string& path) const {
        // Decodes the file afresh on each call, so the result shares no object with the app's own
        // copy and has to be compared by pixels.
        return decoder.decodeFile(fs::path(GAME_BINARY_DIR) / path);
    }
    // Searches the whole stage as it is now. Views come and go between turns, so a waiting
    // predicate calls this again on each turn instead of keeping earlier pointers.
    template <typename T>
    std::vector<T*> onScreen() {
        std::vector<T*> found;
        collect(root->gpuStage(), found);
        return found;
    }
    // Draws the current stage once more into an offscreen renderer of the stage's size and saves
    // it under test-output for a person to look at; the picture is compared with nothing. A fatal
    // failure here ends just this helper, hence the ASSERT_NO_FATAL_FAILURE around its calls.
    void screenshot(const std::string& name) {
        platform::gpu::Stage& stage = root->gpuStage();
        auto fonts = std::make_shared<platform::sdl::FontLibrary>(fs::path(GAME_BINARY_DIR) /
                                                                  "assets/fonts/DejaVuSans.ttf");
        auto offscreen = platform::sdl::OffscreenRenderer::create(
            static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()), fonts);
        ASSERT_NE(offscreen, nullptr);
        stage.render(*offscreen);
        const fs::path dir = fs::path(GAME_BINARY_DIR) / "test-output";
        fs::create_directories(dir);
        EXPECT_TRUE(offscreen->savePng(dir / name));
    }
    // What the result cards on screen show and what the asset manager loads,
    // for a failure message.
    std::string describeCards() {
        std::string text;
        for (auto* card : onScreen<screens::shop::results::ResultAvatar>()) {
            text += "card " + card->user().uid + " photo \"" + card->user().photo + "\" " +
                    (card->picture() ? "with" : "without") + " picture; ";
        }
        // The manager may not exist yet when an early wait fails, and the message must still be
        // built then.
        if (auto* external = frame::assets::ExternalAssetManager::instance()) {
            for (const auto& [name, asset] : external->getAssets()) {
                text += "asset " + name + " " + std::to_string(asset->percent()) + "% " +
                        (asset->data().has_value() ? "loaded; " : "empty; ");
            }
        }
        for (const auto& [name, view] : root->core()->views().getViews()) {
            text += "view " + name + "; ";
        }
        return text;
    }
    // A first start opens the language and country popup; the panels under
    // test come after it has gone.
    void startAsGuestWithoutPopups() {
        ASSERT_NO_FATAL_FAILURE(startAsGuest());
        // The removal is requested by name and then awaited, since the view may stay registered
        // for some turns after the event.
        auto close = UIEvent::withNames(UIEvent::REMOVE_PANEL, {"SettingsPanel"});
        root->core()->dispatchEvent(close);
        ASSERT_TRUE(runUntil([&] { return !root->core()->views().hasView("SettingsPanel"); }));
    }
    void openPanel(frame::core::events::PanelRequest request) {
        UIEvent event(UIEvent::ADD_PANEL, std::move(request));
        root->core()->dispatchEvent(event);
    }
    // Counts turns of the loop, not milliseconds.
    void turns(int count) {
        for (int i = 0; i < count; ++i) {
            turn();
        }
    }

    // Mutable because the const helpers above decode through it and decoding is not a const
    // operation.
    mutable platform::sdl::SdlImageDecoder decoder;
    test_support::SandboxPictureServer social;
};

// Looks at the packaged files alone and never starts the app. A country without a path ends the
// test, as there is nothing to dereference, while a missing file is reported and the loop goes on
// to name the others.
TEST_F(AppPictures, EveryCountryOfTheTableHasItsPackagedFlag) {
    for (const auto& country : frame::vos::ConfigVO::flags()) {
        const auto path = ui::controls::GpuAvatarGame::flagPath(std::string(country.Code));
        ASSERT_TRUE(path.has_value()) << country.Code;
        EXPECT_TRUE(fs::exists(fs::path(GAME_BINARY_DIR) / *path)) << *path;
    }
    EXPECT_TRUE(fs::exists(fs::path(GAME_BINARY_DIR) / "assets/img/anonymous.png"));
    EXPECT_TRUE(fs::exists(fs::path(GAME_BINARY_DIR) / "assets/img/tutor.png"));
}

// The head-to-head result: the opponent's card shows the photo the social
// network served; the guest has no photo, so its address is refused and its
// card shows the anonymous picture, asked for once.
TEST_F(AppPictures, TheResultCardsShowTheOpponentsPhotoAndTheAnonymousPictureOnce) {
    ASSERT_NO_FATAL_FAILURE(startAsGuestWithoutPopups());
    // The outcome is written straight into the model, so the panel can be opened without playing a
    // match.
    frame::models::GameModel& model = *root->gameModel();
    model.opponentFbId.set("10002");
    model.opponentName.set("Bo_2");
    // The card asks for the picture at its size.
    model.opponentPhoto.set(pictureBase("10002"));
    model.opponentFlag.set("de");
    model.victory.set(true);
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "PvPResultPanel"}, {"logout", false}};
    openPanel(std::move(request));

    screens::shop::results::ResultAvatar* opponent = nullptr;
    screens::shop::results::ResultAvatar* player = nullptr;
    ASSERT_TRUE(runUntil([&] {
        // Both are cleared on each turn so that a card which has left the stage is not remembered.
        // Any card whose uid is not "10002" counts as the player's, which covers the guest without
        // knowing the minted id.
        opponent = player = nullptr;
        for (auto* card : onScreen<screens::shop::results::ResultAvatar>()) {
            (card->user().uid == "10002" ? opponent : player) = card;
        }
        return opponent && player && opponent->picture() && player->picture();
    })) << "the result cards never showed both pictures: "
        << describeCards();

    EXPECT_TRUE(samePixels(opponent->picture()->texture().source(), expectedPicture("10002")))
        << "the opponent's card does not show the social network's photo: it shows "
        << sizeOf(opponent->picture()->texture().source()) << ", the photo is "
        << sizeOf(expectedPicture("10002")) << "; " << describeCards();
    EXPECT_TRUE(
        samePixels(player->picture()->texture().source(), packaged("assets/img/anonymous.png")))
        << "the guest's card does not show the anonymous picture";

    // Once: the anonymous picture's load stays the one asset, and nothing
    // loads the guest's picture again.
    auto* external = frame::assets::ExternalAssetManager::instance();
    ASSERT_NE(external, nullptr);
    // The fallback is stored under the card's own asset name with "named" appended, apart from the
    // entry for the refused photo.
    const std::string name = player->assetName();
    auto fallback = external->getAssetByName(name + "named");
    ASSERT_NE(fallback, nullptr) << "the anonymous picture was not loaded under " << name;
    EXPECT_TRUE(fallback->data().has_value());
    // Gives a repeated request plenty of turns to show itself. The check after it compares the
    // asset object, not its picture, because a second load of the same file would look identical.
    turns(2000);
    EXPECT_EQ(external->getAssetByName(name + "named"), fallback)
        << "the anonymous picture was asked for again";
    ASSERT_NO_FATAL_FAILURE(screenshot("app-pictures-result.png"));
}

// A guest's share at the end of the window opens the connect prompt: its
// texts in English, its button starting the social login.
TEST_F(AppPictures, AGuestsShareOpensTheTranslatedConnectPrompt) {
    ASSERT_NO_FATAL_FAILURE(startAsGuestWithoutPopups());
    frame::models::GameModel& model = *root->gameModel();
    model.opponentFbId.set("10003");
    model.opponentName.set("Cai");
    model.opponentPhoto.set(pictureBase("10003"));
    model.victory.set(true);
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "PvPResultPanel"}, {"logout", false}};
    openPanel(std::move(request));

    std::shared_ptr<screens::shop::results::PvPResultPanel> result;
    int seen = 0;
    ASSERT_TRUE(runUntil([&] {
        result = std::dynamic_pointer_cast<screens::shop::results::PvPResultPanel>(
            root->core()->views().getView<ui::panels::Panel>("PvPResultPanel"));
        // Counts the turns on which the panel existed, so a failure message can tell a panel that
        // never opened (0) from one that opened and went away.
        seen += result ? 1 : 0;
        return result && result->shareButton() != nullptr && result->shareButton()->visible();
    })) << "the winner was never offered the share: "
        << (result ? "status \"" + (result->statusTxt() ? result->statusTxt()->text() : "") +
                         "\", timer \"" + (result->timerTxt() ? result->timerTxt()->text() : "") +
                         "\"" + (result->shareButton() ? ", share button" : "")
                   : "no panel, seen " + std::to_string(seen) + " turns; " + describeCards());
    turns(1100);
    tap(*result->shareButton());

    std::shared_ptr<ui::panels::AlertPanel> prompt;
    ASSERT_TRUE(runUntil([&] {
        prompt = std::dynamic_pointer_cast<ui::panels::AlertPanel>(
            root->core()->views().getView<ui::panels::Panel>("AlertPanel"));
        // The panel can be registered before its view is on the stage; the null test comes first
        // because the lookup finds nothing until the prompt opens.
        return prompt != nullptr && prompt->view().stage() != nullptr;
    })) << "the guest's share opened no connect prompt";
    turns(500);
    EXPECT_EQ(prompt->view().alertKey(), "alert_fb_connect");
    std::vector<std::string> texts;
    collectTexts(prompt->view(), texts);
    // The expected wording is read from the locale table at run time, so rewording a text does not
    // break the test. Each one must be the whole text of some field; a part of a longer text does
    // not count.
    for (const char* key : {"connect_to_fb_title", "connect_to_fb_body", "ok"}) {
        const std::optional<std::string> translated = frame::locale::Loc::text(key);
        ASSERT_TRUE(translated.has_value()) << key << " has no English text";
        const std::string& text = *translated;
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end())
            << "the prompt does not show " << key << " as \"" << text << "\"";
    }
    ASSERT_NO_FATAL_FAILURE(screenshot("app-pictures-connect-prompt.png"));

    bool login = false;
    // Listening starts before the tap, otherwise a login event sent during the tap would be
    // missed. The test ends at this event and does not follow the login further.
    auto heard = root->core()->listen(frame::core::events::WorldEvent::RE_LOGIN,
                                      [&login](platform::mvc::Event&) { login = true; });
    ui::controls::GpuButton* ok = nullptr;
    for (const auto& button : prompt->view().buttons()) {
        // Found by type, not by label, so the choice does not depend on the language.
        if (button->type() == "ok") {
            ok = button.get();
        }
    }
    ASSERT_NE(ok, nullptr);
    tap(*ok);
    ASSERT_TRUE(runUntil([&] { return login; })) << "the prompt's button started no login";
}

// A friend's challenge: the friend's tournament avatar composes the photo
// from the social network and the packaged flag of the friend's country.
TEST_F(AppPictures, AChallengersAvatarShowsThePhotoAndTheFlag) {
    ASSERT_NO_FATAL_FAILURE(startAsGuestWithoutPopups());
    auto challenger = std::make_shared<frame::vos::UserVO>();
    challenger->userId.set("10003");
    challenger->username.set("Cai_3");
    challenger->photo.set(pictureOf("10003"));
    // The part after the underscore is the country: "en_de" must lead to assets/flags/de.jpg, the
    // file compared below.
    challenger->language.set("en_de");
    frame::core::events::PanelRequest request;
    request.descriptor = {{"panel", "ChallengeRequestPanel"}};
    // The descriptor names the panel, while the offer itself travels as the request's argument.
    request.argument =
        online::challenge::ChallengeOffer{challenger, root->gameModel()->currentSaloon.get(), 0};
    openPanel(std::move(request));

    ui::controls::GpuAvatarTour* avatar = nullptr;
    ASSERT_TRUE(runUntil([&] {
        avatar = nullptr;
        for (auto* shown : onScreen<ui::controls::GpuAvatarTour>()) {
            // Other avatars may be on the stage as well, so the challenger's is picked by its
            // photo address, and it counts once it has been drawn and has an image.
            if (shown->user().photo == pictureOf("10003") && shown->isDrawn() &&
                shown->image() != nullptr) {
                avatar = shown;
            }
        }
        return avatar != nullptr;
    })) << "the challenger's avatar was never drawn";

    const auto photo = expectedPicture("10003");
    const auto flag = packaged("assets/flags/de.jpg");
    // Without this a flag file that cannot be decoded would be reported as a flag missing from the
    // avatar.
    ASSERT_NE(flag, nullptr);
    bool photoDrawn = false;
    bool flagDrawn = false;
    // The avatar's texture is composed from draw commands, each with the texture it drew. Looking
    // for the photo and the flag among these inputs proves that both were used, but says nothing
    // of their place, scale or overlap.
    for (const auto& command : avatar->image()->texture().source()->commands()) {
        photoDrawn = photoDrawn || samePixels(command.texture, photo);
        flagDrawn = flagDrawn || samePixels(command.texture, flag);
    }
    // Lists the size of each drawn texture for the failure message, such as "100x100; " for a
    // photo and "none; " for a command without a texture.
    std::string drawn;
    for (const auto& command : avatar->image()->texture().source()->commands()) {
        drawn += sizeOf(command.texture) + "; ";
    }
    EXPECT_TRUE(photoDrawn) << "the avatar's texture holds no photo: " << drawn << describeCards();
    EXPECT_TRUE(flagDrawn) << "the avatar's texture holds no flag";
    turns(600);
    ASSERT_NO_FATAL_FAILURE(screenshot("app-pictures-challenge.png"));
}

}  // namespace
