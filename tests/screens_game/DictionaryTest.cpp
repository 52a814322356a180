// The shipped dictionaries against what the game screen shows from them: the
// predefined chat lines the server's configuration lists must be translated
// in every language, or the chat shows their keys in brackets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

namespace {

namespace fs = std::filesystem;

// Reads the XML and JSON files straight from the source tree, with no game code involved. One
// helper splits the chat list of the server configuration into keys, the other parses a locale
// file, and both tests walk the locales folder with them. The first test holds each language
// against the configured chat keys, the second against the keys of en.json.
const fs::path SOURCE = GAME_SOURCE_DIR;

std::vector<std::string> predefinedChatKeys() {
    pugi::xml_document config;
    const fs::path path = SOURCE / "server" / "game" / "data" / "config.xml";
    EXPECT_TRUE(config.load_file(path.c_str())) << "cannot read " << path;
    std::vector<std::string> keys;
    // A missing node reads as empty text, so the list is then empty and the caller's check stops
    // the test. Entries are not trimmed: "a,b" gives "a" and "b", but "a, b" gives "a" and " b".
    std::stringstream list(config.select_node("//chat").node().text().as_string());
    for (std::string key; std::getline(list, key, ',');) {
        keys.push_back(key);
    }
    return keys;
}

nlohmann::json dictionary(const fs::path& path) {
    std::ifstream file(path);
    // With exceptions off, a missing or malformed file yields a discarded value. It is no object,
    // so the callers' is_object check reports it.
    return nlohmann::json::parse(file, nullptr, false);
}

TEST(Dictionaries, EveryLanguageTranslatesEveryPredefinedChatLine) {
    const std::vector<std::string> keys = predefinedChatKeys();
    ASSERT_FALSE(keys.empty()) << "the server configuration lists no chat lines";
    std::set<std::string> languages;
    for (const auto& entry : fs::directory_iterator(SOURCE / "assets" / "locales")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const std::string language = entry.path().stem().string();
        languages.insert(language);
        const nlohmann::json words = dictionary(entry.path());
        ASSERT_TRUE(words.is_object()) << language << ".json is not a JSON object";
        for (const std::string& key : keys) {
            auto text = words.find(key);
            ASSERT_TRUE(text != words.end() && text->is_string()) << language << " lacks " << key;
            const std::string& line = text->get_ref<const std::string&>();
            EXPECT_FALSE(line.empty()) << language << " has an empty " << key;
            EXPECT_NE(line, key) << language << " shows the key " << key << " itself";
        }
    }
    // Only .json files were counted, so adding a language means raising this number too.
    EXPECT_EQ(languages.size(), 12u) << "the twelve languages are not all shipped";
}

TEST(Dictionaries, EveryLanguageHasTheKeysOfTheEnglishOne) {
    const nlohmann::json english = dictionary(SOURCE / "assets" / "locales" / "en.json");
    ASSERT_TRUE(english.is_object());
    for (const auto& entry : fs::directory_iterator(SOURCE / "assets" / "locales")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const nlohmann::json words = dictionary(entry.path());
        ASSERT_TRUE(words.is_object()) << entry.path();
        for (const auto& [key, text] : english.items()) {
            // Compared one way: a key that only another language has passes.
            EXPECT_TRUE(words.contains(key)) << entry.path().stem() << " lacks " << key;
        }
    }
}

}  // namespace
