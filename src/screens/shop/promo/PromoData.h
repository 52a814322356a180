// The cross-promotion rotation: the games of the cross-promotion file in
// their order, the current one, and one pair of pictures (landscape and
// portrait) per game, made when a game becomes current or next so that they
// have loaded before the popup shows them. The file is outside input: a game
// order that is not a list of known game ids leaves the rotation empty, and
// only https (or loopback) picture addresses are loaded.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tween/Owner.h"
#include "screens/shop/promo/PromoPicture.h"

namespace screens::shop::promo {

struct PicturePair {
    std::shared_ptr<PromoPicture> landscape;
    std::shared_ptr<PromoPicture> portrait;
};

class PromoData {
public:
    static constexpr double READY_DELAY = 1.0;
    static constexpr double PARK_DELAY = 0.25;
    static constexpr std::size_t MAX_GAMES = 50;

    // sizeName: "B", "M" or "S", which fixes the picture fields for the run.
    PromoData(const nlohmann::json& file, const std::string& sizeName);
    ~PromoData();

    bool isEmpty() const { return order_.empty(); }
    bool isReady() const { return ready_; }
    const std::string& currentId() const { return currentId_; }
    // The current game's record; null without one.
    const nlohmann::json& current() const { return current_; }
    const PicturePair* currentPair() const;
    const PicturePair* pairOf(const std::string& id) const;
    // The current game's store link for a platform ("Android": googleUrl, any other: iosUrl).
    std::string storeLink(const std::string& platform) const;
    // Makes the next game of the order current.
    void next();

private:
    void pickCurrent();
    void ensurePair(const std::string& id);

    std::vector<std::string> order_;
    nlohmann::json games_;
    std::string landscapeField_;
    std::string portraitField_;
    std::size_t nextIndex_ = 0;
    std::string currentId_;
    nlohmann::json current_;
    bool ready_ = false;
    std::map<std::string, PicturePair> pairs_;
    platform::tween::Owner owner_;
};

}  // namespace screens::shop::promo
