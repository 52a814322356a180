// A change of language in the whole app: Settings, another language, OK,
// and every text the lobby shows is in the new language at once; and back.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/ApplicationCore.h"
#include "frame/core/events/UIEvent.h"
#include "frame/locale/Loc.h"
#include "platform/controls/SpinnerList.h"
#include "platform/gpu/Stage.h"
#include "platform/gpu/TextField.h"
#include "screens/game/settings/GpuSettingsView.h"
#include "screens/game/settings/SettingsPanel.h"
#include "support/LobbyAppTest.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/UiContext.h"

namespace {

using test_support::LocalServers;

// Drives a language change through the running app and checks the lobby's texts against the locale
// files on disk. The test loads both dictionaries itself, picks a language in the settings popup,
// waits until translations come from that dictionary, and then walks the stage to compare the
// texts on screen. The order matters: a check made before the dictionary arrives would still meet
// the texts of the language before. The round is then repeated back to English with the two
// dictionaries swapping roles.
nlohmann::json dictionary(const std::string& language) {
    std::ifstream file(std::string(GAME_SOURCE_DIR) + "/assets/locales/" + language + ".json");
    // Exceptions are switched off, so a missing or malformed file gives a discarded value instead
    // of a throw. The is_object() assertion in the test catches that before any key is read.
    return nlohmann::json::parse(file, nullptr, false);
}

// A node's own flags are not enough: one hidden or fully transparent ancestor hides it too, so the
// walk goes up to the root. A visible chain that hangs on no stage still counts as not shown.
bool shownOnStage(const platform::gpu::Node& node) {
    for (const platform::gpu::Node* at = &node; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0) {
            return false;
        }
    }
    return node.stage() != nullptr;
}

// Walks depth first and does not look inside a text field. The collected pointers are not owning,
// so they hold only while the tree stays as it is; use them before any more turns run.
void collectTexts(const platform::gpu::Container& root,
                  std::vector<const platform::gpu::TextField*>& out) {
    for (const auto& child : root.children()) {
        if (const auto* field = dynamic_cast<const platform::gpu::TextField*>(child.get())) {
            if (shownOnStage(*field) && !field->text().empty()) {
                out.push_back(field);
            }
        } else if (const auto* container =
                       dynamic_cast<const platform::gpu::Container*>(child.get())) {
            collectTexts(*container, out);
        }
    }
}

class LobbyLanguageApp : public test_support::LobbyAppTest {
protected:
    LobbyLanguageApp() : LobbyAppTest(options()) {}
    // Static because the base class needs the result in its constructor, before this object's own
    // members exist.
    static test_support::AppHarnessOptions options() {
        test_support::AppHarnessOptions options;
        options.servers.returningGuest = true;
        return options;
    }

    // Settings, the language by its code, OK.
    void chooseLanguage(const std::string& code) {
        frame::core::events::UIEvent open(frame::core::events::UIEvent::ADD_PANEL,
                                          nlohmann::json{{"panel", "SettingsPanel"}});
        root->core()->dispatchEvent(open);
        // Declared outside the wait so that the panel found by the last poll stays held for the
        // steps below.
        std::shared_ptr<screens::game::settings::SettingsPanel> settings;
        ASSERT_TRUE(runUntil([&] {
            settings = panel<screens::game::settings::SettingsPanel>("SettingsPanel");
            // The panel can exist before its view has built any buttons, and the OK search below
            // needs them, so both are awaited.
            return settings != nullptr && !settings->view().buttons().empty();
        })) << "no settings popup";
        runFor(500);
        const auto* entries = settings->view().entries(0);
        ASSERT_NE(entries, nullptr);
        // Stays -1 when no entry has the code, and the assertion below then stops before a bad
        // index reaches the list.
        int index = -1;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            if ((*entries)[i].data == code) {
                index = static_cast<int>(i);
            }
        }
        ASSERT_GE(index, 0) << "the settings offer no " << code;
        settings->view().list(0)->setSelectedIndex(index);
        ui::controls::GpuButton* ok = nullptr;
        for (const auto& button : settings->view().buttons()) {
            // OK is recognised as the button that is not "close"; if there were several, the last
            // would win.
            if (button->type() != "close") {
                ok = button.get();
            }
        }
        ASSERT_NE(ok, nullptr) << "the settings have no OK";
        tap(*ok);
        ASSERT_TRUE(runUntil([&] { return panel("SettingsPanel") == nullptr; }));
        runFor(500);
        // This proves only that the choice was taken. The texts may lag behind it, which is why
        // waitForDictionary follows.
        ASSERT_EQ(frame::locale::Loc::currentLanguage(), code);
    }

    // The dictionary comes from the web API over a real connection, so it may
    // arrive a few turns after the choice.
    void waitForDictionary(const nlohmann::json& wanted) {
        ASSERT_TRUE(runUntil([&] {
            // One key serves as the probe, so "play" must be worded differently in the two
            // languages; with equal wording the wait would end at once and prove nothing. The
            // dictionary must also hold the key, since a const lookup does not create it.
            return ui::gpu::UiContext::translate("play", {}) == wanted["play"].get<std::string>();
        })) << "the chosen dictionary never arrived";
        runFor(100);
    }

    // Every text of the lobby on screen: a text bound to a key shows that
    // key's text in the current dictionary, and no text shows a text of the
    // other language that this one words differently.
    void expectEveryTextIn(const nlohmann::json& current, const nlohmann::json& other) {
        // Maps a text of the other language to its key. Texts worded alike in both languages are
        // left out, and so are those of up to two bytes, such as "OK", which could match by
        // chance. If two keys share a text the later one stays, which alters only the failure
        // message.
        std::map<std::string, std::string> stale;
        for (const auto& [key, value] : other.items()) {
            if (value.is_string() && current.contains(key) && current[key] != value &&
                value.get<std::string>().size() > 2) {
                stale[value.get<std::string>()] = key;
            }
        }
        std::vector<const platform::gpu::TextField*> texts;
        collectTexts(root->gpuStage(), texts);
        // Without this an empty stage would pass, as the loop below would have nothing to compare.
        ASSERT_FALSE(texts.empty());
        std::size_t keyed = 0;
        for (const auto* field : texts) {
            if (!field->key().empty()) {
                ++keyed;
                // Translates again with the field's own parameters, so a text with filled-in
                // values is compared in its final form.
                EXPECT_EQ(field->text(),
                          ui::gpu::UiContext::translate(field->key(), field->params()))
                    << "the text of \"" << field->key() << "\" did not follow the language";
            }
            // Also covers fields without a key, but only by whole text: a sentence with values
            // filled in does not equal its dictionary entry and is left to the check above.
            const auto found = stale.find(field->text());
            EXPECT_TRUE(found == stale.end())
                << "\"" << field->text() << "\" (\"" << (found == stale.end() ? "" : found->second)
                << "\") is still in the language before";
        }
        EXPECT_GT(keyed, 5u) << "hardly any text of the lobby is bound to a key";
    }
};

TEST_F(LobbyLanguageApp, EveryTextOfTheLobbyFollowsTheLanguageThereAndBack) {
    // An ASSERT inside a helper leaves only that helper. The wrapper ends the test as well, so
    // later steps never run on a lobby that did not open.
    ASSERT_NO_FATAL_FAILURE(enterLobby(Login::Guest, LocalServers::RETURNING_GUEST));
    const nlohmann::json english = dictionary("en");
    const nlohmann::json french = dictionary("fr");
    ASSERT_TRUE(english.is_object() && french.is_object());
    ASSERT_NO_FATAL_FAILURE(chooseLanguage("fr"));
    ASSERT_NO_FATAL_FAILURE(waitForDictionary(french));
    expectEveryTextIn(french, english);
    // Compared with the file directly, so this check does not lean on translate() as the loop in
    // expectEveryTextIn does.
    EXPECT_EQ(salon().pvpBtn->label()->text(), french["head_to_head"].get<std::string>());
    screenshot("lobby_french");
    ASSERT_NO_FATAL_FAILURE(chooseLanguage("en"));
    ASSERT_NO_FATAL_FAILURE(waitForDictionary(english));
    expectEveryTextIn(english, french);
    EXPECT_EQ(salon().pvpBtn->label()->text(), english["head_to_head"].get<std::string>());
}

}  // namespace
