/*
 * Checks the cross-promotion file and steps through its games, keeping a landscape and a portrait
 * picture for the games reached so far. The constructor filters the list and picks the first game;
 * next() moves on and wraps at the end. A pick also prepares the game that follows, so its
 * pictures exist before its turn. When the file is refused order_ stays empty, and picking does
 * nothing. Delayed calls are registered under owner_, which the destructor destroys.
 */
#include "screens/shop/promo/PromoData.h"

#include <regex>

#include "platform/debug/Log.h"
#include "platform/gpu/Container.h"
#include "platform/tween/TweenEngine.h"
#include "screens/shop/boards/BoardRecords.h"
#include "ui/gpu/UiContext.h"

namespace screens::shop::promo {

using nlohmann::json;
using ui::gpu::UiContext;

namespace {

constexpr const char* MODULE = "promo";
const char* const FIELDS[] = {"googleUrl", "iosUrl",  "picBig",   "picLgW",
                              "picMed",    "picMedW", "picSmall", "picSmW"};

// All eight fields must be strings of at most 2048 bytes. An empty string passes, while one
// missing field rejects the game even if the chosen size would not read it.
bool validGame(const json& record) {
    if (!record.is_object()) {
        return false;
    }
    for (const char* field : FIELDS) {
        auto found = record.find(field);
        if (found == record.end() || !found->is_string() ||
            found->get<std::string>().size() > 2048) {
            return false;
        }
    }
    return true;
}

}  // namespace

PromoData::PromoData(const json& file, const std::string& sizeName) {
    // The size fixes one landscape and one portrait field for the object's life; any name other
    // than B or M falls to the small pair.
    if (sizeName == "B") {
        landscapeField_ = "picLgW";
        portraitField_ = "picBig";
    } else if (sizeName == "M") {
        landscapeField_ = "picMedW";
        portraitField_ = "picMed";
    } else {
        landscapeField_ = "picSmW";
        portraitField_ = "picSmall";
    }
    if (!file.is_object()) {
        return;
    }
    auto order = file.find("gamesOrder");
    auto games = file.find("gamesList");
    if (order == file.end() || !order->is_array() || order->empty()) {
        return;  // cross-promotion is off for the run
    }
    // More than MAX_GAMES entries refuse the whole file; the list is not cut to fit.
    if (games == file.end() || !games->is_object() || order->size() > MAX_GAMES) {
        platform::debug::Log::warn(MODULE, "ignored the cross-promotion file: no game list");
        return;
    }
    static const std::regex id("[A-Za-z0-9_-]{1,64}");
    // A game whose id or record is off is left out; the others still rotate.
    std::vector<std::string> checked;
    for (const json& entry : *order) {
        // The order of the tests matters: get<std::string>() throws on an entry that is not a
        // string, so is_string() comes first. An id absent from the list yields a null record,
        // which validGame() rejects.
        if (!entry.is_string() || !std::regex_match(entry.get<std::string>(), id) ||
            !validGame(games->value(entry.get<std::string>(), json()))) {
            platform::debug::Log::warn(
                MODULE, "left out a cross-promotion game: " + entry.dump().substr(0, 80));
            continue;
        }
        checked.push_back(entry.get<std::string>());
    }
    if (checked.empty()) {
        return;
    }
    // Set only after the filtering, so each id in order_ has a checked record in games_.
    order_ = std::move(checked);
    games_ = *games;
    pickCurrent();
    // Without a tween engine no delayed call could set the flag, so the data is ready at once.
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(READY_DELAY, [this] { ready_ = true; }, {&owner_});
    } else {
        ready_ = true;
    }
}

PromoData::~PromoData() {
    owner_.destroy();
}

// With three games and nextIndex_ at 2, the third becomes current, nextIndex_ becomes 3, and 3 % 3
// = 0 prepares the first; the following call wraps to 0. With a single game both ensurePair()
// calls name the same id and the second returns at once.
void PromoData::pickCurrent() {
    if (order_.empty()) {
        return;
    }
    if (nextIndex_ >= order_.size()) {
        nextIndex_ = 0;
    }
    currentId_ = order_[nextIndex_];
    current_ = games_[currentId_];
    ++nextIndex_;
    ensurePair(currentId_);
    ensurePair(order_[nextIndex_ % order_.size()]);
}

void PromoData::ensurePair(const std::string& id) {
    // A pair once made is kept, so a game's later turns reuse its pictures.
    if (pairs_.count(id) > 0) {
        return;
    }
    auto address = [&](const std::string& field) {
        // An address that isSafePictureUrl() refuses becomes an empty string; the picture object
        // is still made, so a pair has both its members.
        std::string url = games_[id].value(field, "");
        return boards::BoardRecords::isSafePictureUrl(url) ? url : std::string();
    };
    PicturePair pair{std::make_shared<PromoPicture>("promo_" + id + "_L", address(landscapeField_)),
                     std::make_shared<PromoPicture>("promo_" + id + "_P", address(portraitField_))};
    // The pictures wait, invisible, at the bottom of the GPU root.
    std::weak_ptr<PromoPicture> landscape = pair.landscape;
    std::weak_ptr<PromoPicture> portrait = pair.portrait;
    // The weak pointers keep the delayed call from holding the pictures alive. A picture that
    // already has a parent by then, such as one in an open popup, stays where it is.
    auto park = [landscape, portrait] {
        platform::gpu::Container* root = UiContext::services().root;
        if (root == nullptr) {
            return;
        }
        for (const auto& weak : {portrait, landscape}) {
            if (auto picture = weak.lock(); picture && picture->image()->parent() == nullptr) {
                root->addChildAt(picture->image(), 0);
            }
        }
    };
    if (auto* tweens = UiContext::services().tweens) {
        tweens->delayedCall(PARK_DELAY, park, {&owner_});
    }
    pairs_[id] = std::move(pair);
}

const PicturePair* PromoData::pairOf(const std::string& id) const {
    auto found = pairs_.find(id);
    return found == pairs_.end() ? nullptr : &found->second;
}

const PicturePair* PromoData::currentPair() const {
    return pairOf(currentId_);
}

// Any platform name but "Android" gets the iosUrl field. value() throws on anything but an object,
// so the check covers the time before a game is picked.
std::string PromoData::storeLink(const std::string& platform) const {
    if (!current_.is_object()) {
        return {};
    }
    return current_.value(platform == "Android" ? "googleUrl" : "iosUrl", "");
}

void PromoData::next() {
    pickCurrent();
}

}  // namespace screens::shop::promo
