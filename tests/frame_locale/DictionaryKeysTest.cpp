// Every key the code can hand to the dictionary is in all twelve shipped
// dictionaries, or the player sees "[key]". The sources under src/ are read
// as text: the key constants of the localiser, and the string literals given
// to the calls and descriptor fields that take a key (translations, keyed
// texts and fields, headers, dialog buttons and their labels, the alerts'
// descriptors). A literal that starts a composed key ("lang_" + code) names a
// family: every dictionary has the same keys of that family as the English one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = GAME_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Skips a quoted literal that starts at i (a string or a character); returns
// the position after its closing quote.
std::size_t skipQuoted(const std::string& text, std::size_t i) {
    const char quote = text[i];
    std::size_t j = i + 1;
    while (j < text.size() && text[j] != quote) {
        j += text[j] == '\\' ? 2u : 1u;
    }
    return std::min(j + 1, text.size());
}

bool identifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The source without comments; raw strings become "" (no key is one), so
// nothing inside a literal or a comment is taken for code.
std::string withoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
        } else if (text.compare(i, 2, "R\"") == 0 && (i == 0 || !identifierChar(text[i - 1]))) {
            const std::size_t open = text.find('(', i);
            if (open == std::string::npos) {
                break;
            }
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = text.find(close, open);
            out += "\"\"";
            i = end == std::string::npos ? text.size() : end + close.size();
        } else if (text[i] == '"' ||
                   (text[i] == '\'' &&
                    (i == 0 || std::isalnum(static_cast<unsigned char>(text[i - 1])) == 0))) {
            // A quote after a digit is a digit separator (1'000).
            const std::size_t end = skipQuoted(text, i);
            out.append(text, i, end - i);
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The top-level arguments of the call whose argument list starts at i (just
// after its opening parenthesis).
std::vector<std::string> argumentsAt(const std::string& text, std::size_t i) {
    std::vector<std::string> arguments;
    int depth = 0;
    std::size_t start = i;
    for (std::size_t j = i; j < text.size(); ++j) {
        const char c = text[j];
        if (c == '"' || c == '\'') {
            j = skipQuoted(text, j) - 1;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) {
                arguments.push_back(text.substr(start, j - start));
                return arguments;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            arguments.push_back(text.substr(start, j - start));
            start = j + 1;
        }
    }
    return arguments;
}

enum class Kind { Key, Prefix };

struct Literal {
    std::string text;
    Kind kind;
};

// The string literals of an expression outside any inner call (both sides of
// a choice, a list of keys), not those that a call inside it takes for other
// purposes. A literal that a "+" follows starts a composed key; one that a
// "+" precedes ends one and is no key.
std::vector<Literal> literalsOf(const std::string& expression) {
    std::vector<Literal> found;
    int depth = 0;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        if (c == '"') {
            const std::size_t end = skipQuoted(expression, i);
            std::size_t before = i;
            while (before > 0 && std::isspace(static_cast<unsigned char>(expression[before - 1]))) {
                --before;
            }
            std::size_t after = end;
            while (after < expression.size() &&
                   std::isspace(static_cast<unsigned char>(expression[after]))) {
                ++after;
            }
            const bool composedAfter = after < expression.size() && expression[after] == '+';
            const bool composedBefore = before > 0 && expression[before - 1] == '+';
            if (depth == 0 && !composedBefore && end >= i + 2) {
                found.push_back({expression.substr(i + 1, end - i - 2),
                                 composedAfter ? Kind::Prefix : Kind::Key});
            }
            i = end - 1;
        } else if (c == '\'') {
            i = skipQuoted(expression, i) - 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
    }
    return found;
}

using KeyName = std::pair<std::string, Kind>;

class KeyWalker {
public:
    void add(const Literal& literal, const std::string& place) {
        if (!literal.text.empty()) {
            uses_[{literal.text, literal.kind}].insert(place);
        }
    }

    void walkSource(const fs::path& path, const std::string& file) {
        const std::string text = withoutComments(readFile(path));
        // Calls whose arguments at these positions are keys. A name that
        // starts with a letter must start a word.
        struct Call {
            const char* opener;
            std::vector<std::size_t> keyArguments;
        };
        static const std::vector<Call> CALLS = {
            {"translate(", {0}},
            {"::tr(", {0}},
            {"Loc::text(", {0}},
            {"hasText(", {0}},
            {"ofKey(", {0}},
            {"setKey(", {0}},
            {"textKey(", {0}},
            {"setHeader(", {0}},
            {"createBtn(", {0}},
            {"ButtonItem(", {0}},
            {"initButtons(", {0}},
            // (title, message, button label)
            {"Panels::alert(", {2}},
            // (title, message, button label, callbacks, design, close-button label)
            {"AlertPanel>(", {2, 6}},
        };
        for (const Call& call : CALLS) {
            const std::string opener = call.opener;
            for (std::size_t at = text.find(opener); at != std::string::npos;
                 at = text.find(opener, at + 1)) {
                if (std::isalpha(static_cast<unsigned char>(opener[0])) != 0 && at > 0 &&
                    identifierChar(text[at - 1])) {
                    continue;
                }
                const std::vector<std::string> arguments = argumentsAt(text, at + opener.size());
                for (std::size_t index : call.keyArguments) {
                    if (index < arguments.size()) {
                        for (const Literal& literal : literalsOf(arguments[index])) {
                            add(literal, file + " " + opener);
                        }
                    }
                }
            }
        }
        // Descriptor fields of dialogs: {"key", "..."}, {"button", "..."},
        // {"closeKey", "..."} and {"buttons", {"...", ...}}.
        for (const char* field : {"\"key\"", "\"button\"", "\"closeKey\"", "\"buttons\""}) {
            const std::string name = field;
            for (std::size_t at = text.find(name); at != std::string::npos;
                 at = text.find(name, at + 1)) {
                std::size_t before = at;
                while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1]))) {
                    --before;
                }
                if (before == 0 || text[before - 1] != '{') {
                    continue;
                }
                const std::vector<std::string> pair = argumentsAt(text, at);
                if (pair.size() == 2) {
                    for (const Literal& literal : literalsOf(pair[1])) {
                        add(literal, file + " descriptor " + name);
                    }
                }
            }
        }
        // Fields that hold a key: titleKey = "...", headerKey_ = "...".
        for (std::size_t at = text.find("Key"); at != std::string::npos;
             at = text.find("Key", at + 1)) {
            std::size_t i = at + 3;
            if (i < text.size() && text[i] == '_') {
                ++i;
            }
            while (i < text.size() && text[i] == ' ') {
                ++i;
            }
            if (i + 1 >= text.size() || text[i] != '=' || text[i + 1] == '=') {
                continue;
            }
            ++i;
            while (i < text.size() && text[i] == ' ') {
                ++i;
            }
            if (i < text.size() && text[i] == '"') {
                const std::size_t end = skipQuoted(text, i);
                add({text.substr(i + 1, end - i - 2), Kind::Key}, file + " key field");
            }
        }
    }

    // The localiser's key constants, all of them: any may be passed.
    void walkConstants(const fs::path& header) {
        const std::string text = withoutComments(readFile(header));
        static const std::regex CONSTANT(
            R"re(static constexpr const char\* (\w+) =\s*"([^"]*)")re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), CONSTANT);
             it != std::sregex_iterator(); ++it) {
            if ((*it)[1].str() != "CACHE_STORE") {
                add({(*it)[2].str(), Kind::Key}, "Loc::" + (*it)[1].str());
            }
        }
    }

    const std::map<KeyName, std::set<std::string>>& uses() const { return uses_; }
    std::set<std::string> names(Kind kind) const {
        std::set<std::string> found;
        for (const auto& [name, places] : uses_) {
            if (name.second == kind) {
                found.insert(name.first);
            }
        }
        return found;
    }

private:
    std::map<KeyName, std::set<std::string>> uses_;
};

std::map<std::string, nlohmann::json> dictionaries() {
    std::map<std::string, nlohmann::json> found;
    for (const auto& entry : fs::directory_iterator(SOURCE / "assets" / "locales")) {
        if (entry.path().extension() == ".json") {
            found[entry.path().stem().string()] =
                nlohmann::json::parse(readFile(entry.path()), nullptr, false);
        }
    }
    return found;
}

std::set<std::string> family(const nlohmann::json& words, const std::string& prefix) {
    std::set<std::string> keys;
    for (const auto& [key, text] : words.items()) {
        if (key.rfind(prefix, 0) == 0) {
            keys.insert(key);
        }
    }
    return keys;
}

KeyWalker walkSources() {
    KeyWalker walker;
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE / "src")) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
            walker.walkSource(entry.path(), fs::relative(entry.path(), SOURCE).generic_string());
        }
    }
    walker.walkConstants(SOURCE / "src" / "frame" / "locale" / "Loc.h");
    return walker;
}

TEST(DictionaryKeys, EveryKeyTheCodeCanShowIsInEveryDictionary) {
    const KeyWalker walker = walkSources();
    const std::map<std::string, nlohmann::json> words = dictionaries();
    ASSERT_EQ(words.size(), 12u) << "the twelve languages are not all shipped";
    for (const auto& [language, dictionary] : words) {
        ASSERT_TRUE(dictionary.is_object()) << language << ".json is not a JSON object";
    }
    const nlohmann::json& english = words.at("en");
    for (const auto& [name, places] : walker.uses()) {
        const std::string& key = name.first;
        std::string shownFrom;
        for (const std::string& place : places) {
            shownFrom += "\n    " + place;
        }
        for (const auto& [language, dictionary] : words) {
            if (name.second == Kind::Key) {
                auto text = dictionary.find(key);
                EXPECT_TRUE(text != dictionary.end() && text->is_string() &&
                            !text->get_ref<const std::string&>().empty())
                    << language << " has no text for \"" << key << "\", shown from:" << shownFrom;
            } else {
                EXPECT_FALSE(family(english, key).empty())
                    << "no key starts with \"" << key << "\", composed in:" << shownFrom;
                EXPECT_EQ(family(dictionary, key), family(english, key))
                    << language << " differs from English in the keys that start with \"" << key
                    << "\", composed in:" << shownFrom;
            }
        }
    }
    // The walk itself: it finds the constants and the keys that calls name.
    const std::set<std::string> keys = walker.names(Kind::Key);
    EXPECT_GT(keys.size(), 183u) << "the walk found fewer keys than the localiser's constants";
    for (const char* expected :
         {"Ok", "err_server", "game_load_failed", "end_game_refuse", "yes"}) {
        EXPECT_EQ(keys.count(expected), 1u) << "the walk missed \"" << expected << "\"";
    }
    EXPECT_EQ(walker.names(Kind::Prefix).count("lang_"), 1u) << "the walk missed \"lang_\"";
}

// The reader of the sources, on a small piece of code: the keys passed in
// the ways the walk knows, and none of the literals that are no keys.
TEST(DictionaryKeys, TheWalkReadsKeysFromCallsAndDescriptorsOnly) {
    const fs::path folder = fs::path(GAME_BINARY_DIR) / "test-output" / "dictionary-keys";
    fs::create_directories(folder);
    const fs::path file = folder / "Sample.cpp";
    std::ofstream(file) << R"code(
        // translate("in_a_comment")
        /* ofKey("in_a_block") */
        int big = 1'000'000;
        auto a = UiContext::translate(count > 0 ? "friends" : "invite");
        auto b = TextContent::ofKey("coins", {{"n", "not_a_key"}});
        auto c = Panels::alert({{"key", "err_title"}}, "Plain text", "Ok");
        auto d = UiContext::translate("lang_" + code);
        view.initButtons({ButtonItem(key, "-1")}, handler);
        view.initButtons({"yes", "no"}, handler);
        titleKey = "tourney";
        auto e = std::string("not_a_key_either") + UiContext::translate(key);
        auto f = R"(translate("in_a_raw_string"))";
    )code";
    KeyWalker walker;
    walker.walkSource(file, "Sample.cpp");
    EXPECT_EQ(walker.names(Kind::Key),
              (std::set<std::string>{"friends", "invite", "coins", "err_title", "Ok", "yes", "no",
                                     "tourney"}));
    EXPECT_EQ(walker.names(Kind::Prefix), std::set<std::string>{"lang_"});
}

}  // namespace
