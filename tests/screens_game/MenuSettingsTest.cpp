/*
 * Drives the in-game menu and the settings panel through their own view classes on the shared game
 * fixture, with lambdas standing in for outside services. The menu tests build a MenuView over a
 * GPU container, trigger or tap its buttons, let time pass with run(), and then read item
 * positions, model flags and recorded events. The settings tests prepare a player language and a
 * dictionary, open the panel, click it by button name, and compare the languages applied, the
 * stored locale and the callback count. The base SetUp runs first and the base TearDown last,
 * because the code between them uses the fixture's roots and core.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "frame/core/events/WorldEvent.h"
#include "frame/sound/SoundModel.h"
#include "frame/storage/StorageManager.h"
#include "frame/vos/ConfigVO.h"
#include "platform/controls/SpinnerList.h"
#include "screens/game/menu/GpuMenuView.h"
#include "screens/game/menu/MenuView.h"
#include "screens/game/settings/GpuSettingsView.h"
#include "screens/game/settings/SettingsPanel.h"
#include "ui/controls/GpuButton.h"
#include "ui/controls/GpuToggleButton.h"
#include "ui/panels/ExitRequestPanel.h"

namespace {

using frame::core::events::WorldEvent;
using screens::game::menu::GpuMenuView;
using screens::game::menu::MenuView;
using screens::game::settings::SettingsPanel;

class MenuTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        gametest::GameFixture::SetUp();
        // The Exit item's art: a button without art has no size to tap.
        addArt("CloseGameButton0000", 100, 100);
        host = platform::gpu::Container::create("panel");
        gpuRoot->addChild(host);
        // Addresses the menu asks to open are collected in a vector, so no browser is started.
        services_.openUrl = [this](const std::string& url) { opened.push_back(url); };
        services_.isFBConnected = [] { return false; };
        services_.callsMap = [] { return nullptr; };
        services_.privacyUrl = "https://example.test/privacy/ALL/PrivacyPolicyW_ALL.html";
    }
    void TearDown() override {
        // If a test stops before build(), menu is still null, and a menu already taken off the
        // stage has no parent. Both cases skip the removal.
        if (menu && menu->parent() != nullptr) {
            menu->removeFromParent();
        }
        menu.reset();
        removeAll();
        // One second of run() lets delayed work finish while the fixture is still up.
        run(1);
        gametest::GameFixture::TearDown();
    }
    // Call this once per test: a second call would replace the held pointer but leave the first
    // menu on the stage, where TearDown no longer reaches it.
    GpuMenuView& build(const char* type) {
        menu = std::make_shared<MenuView>(*host, services_, false, type);
        stage.addChild(menu);
        return *menu->view();
    }

    std::shared_ptr<platform::gpu::Container> host;
    std::shared_ptr<MenuView> menu;
    screens::game::menu::MenuServices services_;
    std::vector<std::string> opened;
};

TEST_F(MenuTest, TheGameMenuFansOutItsFourItemsAndADimTapFoldsWithoutAction) {
    GpuMenuView& view = build(MenuView::TYPE_GAME);
    ASSERT_NE(view.menuButton(), nullptr);
    view.menuButton()->onTriggeredHandler();
    run(0.5);
    EXPECT_TRUE(view.isOpen());
    EXPECT_FLOAT_EQ(view.item(GpuMenuView::AUTO_PLAY)->x(), 150);
    EXPECT_FLOAT_EQ(view.item(GpuMenuView::EXIT)->x(), 225);
    // Settings is not among the game type's items, so it has to stay at the folded position while
    // Auto Play and Exit move out.
    EXPECT_FLOAT_EQ(view.item(GpuMenuView::SETTINGS)->x(), GpuMenuView::FOLD_X)
        << "the game menu fanned out Settings";
    // Recording starts after the menu has opened, so the list can hold just what the tap on the
    // dim layer causes.
    auto& seen = record(WorldEvent::TOGGLE_SOUND);
    // A press scale of 1 keeps the layer at full size while it is held down.
    EXPECT_FLOAT_EQ(view.dimButton()->button().scaleWhenDown(), 1)
        << "the dim layer shrinks while pressed";
    tap(*view.dimButton());
    run(0.5);
    EXPECT_FALSE(view.isOpen());
    EXPECT_TRUE(seen.empty());
    EXPECT_FLOAT_EQ(view.item(GpuMenuView::EXIT)->x(), GpuMenuView::FOLD_X);
}

TEST_F(MenuTest, AutoPlayFlipsTheModel200MsAfterItsTapAndExitAsksFirst) {
    GpuMenuView& view = build(MenuView::TYPE_GAME);
    auto& model = *core->gameModel();
    ASSERT_TRUE(model.autoPlayEnabled.get());
    view.menuButton()->onTriggeredHandler();
    run(0.5);
    // item() does not expose the toggle's handler, hence the cast. It is unchecked and holds as
    // long as the AUTO_PLAY item is a GpuToggleButton.
    static_cast<ui::controls::GpuToggleButton*>(view.item(GpuMenuView::AUTO_PLAY))
        ->onTriggeredHandler();
    // The two checks bracket the delay: 0.1 s after the tap the flag is unchanged, and at 0.1 +
    // 0.2 = 0.3 s it has flipped.
    run(0.1);
    EXPECT_TRUE(model.autoPlayEnabled.get()) << "the model changed before 200 ms";
    run(0.2);
    EXPECT_FALSE(model.autoPlayEnabled.get());
    run(0.5);
    EXPECT_FALSE(view.isOpen()) << "an item tap left the menu open";

    auto& wins = record(WorldEvent::OPPONENT_WIN);
    // The Auto Play tap folded the menu, so it must be opened again before Exit can be tapped.
    view.menuButton()->onTriggeredHandler();
    run(0.5);
    tap(*view.item(GpuMenuView::EXIT));
    run(0.5);
    EXPECT_TRUE(wins.empty()) << "Exit gave the game up without asking";
    EXPECT_NE(live("ExitRequestPanel"), nullptr);
}

class SettingsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        gametest::GameFixture::SetUp();
        storage = std::make_unique<frame::storage::StorageManager>("", nullptr, nullptr);
        services_.setLanguage = [this](const std::string& code) { languages.push_back(code); };
        services_.isFBConnected = [this] { return facebook; };
        // Hands out a raw pointer while the unique_ptr stays the owner. TearDown removes the
        // panels before the storage member is destroyed.
        services_.storage = [this] { return storage.get(); };
        services_.callsMap = [] { return nullptr; };
        auto& model = *core->gameModel();
        model.locales = std::vector<std::string>{"en", "de", "fr"};
        model.player.get()->language = std::string("de_AT");
        // Names two of the three locales; "fr" has no entry here.
        dictionary = {{"lang_en", "English"}, {"lang_de", "Deutsch"}};
    }
    void TearDown() override {
        removeAll();
        run(1);
        gametest::GameFixture::TearDown();
    }
    std::shared_ptr<SettingsPanel> openSettings() {
        auto panel = std::make_shared<SettingsPanel>(services_, [this] { ++callbacks; });
        open(panel);
        run(0.2);
        return panel;
    }

    screens::game::settings::SettingsServices services_;
    std::unique_ptr<frame::storage::StorageManager> storage;
    std::vector<std::string> languages;
    bool facebook = false;
    int callbacks = 0;
};

// The language "de_AT" is split into "de" and a lower-case "at", which preselect the two lists. OK
// joins them again, so the player and the storage both end up with "de_at".
TEST_F(SettingsTest, OkAppliesTheCurrentChoicesAndAGuestsLocaleIsStored) {
    auto panel = openSettings();
    EXPECT_EQ(panel->lang(), "de");
    EXPECT_EQ(panel->country(), "at");
    EXPECT_EQ(panel->view().getSelectionBy(0), "de") << "the player's language is not preselected";
    EXPECT_EQ(panel->view().getSelectionBy(1), "at");
    // Item 0 is the first locale, "en", shown by its dictionary name from "lang_en".
    EXPECT_EQ(panel->view().list(0)->items().at(0), "English");
    panel->onClick("ok");
    EXPECT_EQ(languages, std::vector<std::string>{"de"});
    EXPECT_EQ(core->gameModel()->player.get()->language.get(), "de_at");
    EXPECT_EQ(storage->data().value("loc", ""), "de_at");
    EXPECT_EQ(callbacks, 1);
    run(0.2);
    EXPECT_EQ(live("SettingsPanel"), nullptr);
}

TEST_F(SettingsTest, CloseChangesNothingAndAnUnknownCountryPreselectsTheFirst) {
    // "ZZ" matches no country in the list, so the selection falls back to the first one, "af".
    core->gameModel()->player.get()->language = std::string("en_ZZ");
    facebook = true;
    auto panel = openSettings();
    EXPECT_EQ(panel->view().getSelectionBy(1), "af") << "the first country is not preselected";
    panel->onClick("close");
    // The second click reaches a panel that was already closed. It must neither apply a language
    // nor run the callback again, so the count stays at 1.
    panel->onClick("ok");
    EXPECT_TRUE(languages.empty()) << "close applied the choice";
    EXPECT_EQ(callbacks, 1) << "the callback did not run exactly once";
    EXPECT_FALSE(storage->data().contains("loc"));
}

}  // namespace
