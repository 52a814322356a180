// The framework's language bundles. The account keeps its locale equal to
// the user's; the game's texts come from Loc, not from here.
#pragma once

#include <string>
#include <utility>

namespace frame::locale {

class LangManager {
public:
    const std::string& locale() const { return locale_; }
    void setLocale(std::string locale) { locale_ = std::move(locale); }

private:
    std::string locale_ = "en";
};

}  // namespace frame::locale
