// One playing card. Cards are shared objects with identity: a deck, a table
// and a transition request hold the same card; a snapshot holds clones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bind/Bindable.h"

namespace engine::table {

class CardVO;
using CardPtr = std::shared_ptr<CardVO>;
using CardList = std::vector<CardPtr>;

class CardVO {
public:
    static constexpr std::int32_t TWO = 2;
    static constexpr std::int32_t THREE = 3;
    static constexpr std::int32_t FOUR = 4;
    static constexpr std::int32_t FIVE = 5;
    static constexpr std::int32_t SIX = 6;
    static constexpr std::int32_t SEVEN = 7;
    static constexpr std::int32_t EIGHT = 8;
    static constexpr std::int32_t NINE = 9;
    static constexpr std::int32_t TEN = 10;
    static constexpr std::int32_t JACK = 11;
    static constexpr std::int32_t QUEEN = 12;
    static constexpr std::int32_t KING = 13;
    // The ace is numbered above the king although it is the lowest card in
    // play: it starts a foundation and nothing is ever put on it in a column.
    static constexpr std::int32_t ACE = 14;

    static constexpr std::int32_t HEARTS = 0;
    static constexpr std::int32_t DIAMONDS = 1;
    static constexpr std::int32_t CLUBS = 2;
    static constexpr std::int32_t SPADES = 3;

    static constexpr std::string_view RED = "red";
    static constexpr std::string_view BLACK = "black";

    CardVO(std::int32_t value, std::int32_t suit, bool visible = false);
    CardVO(const CardVO&) = delete;
    CardVO& operator=(const CardVO&) = delete;

    static CardPtr create(std::int32_t value, std::int32_t suit, bool visible = false) {
        return std::make_shared<CardVO>(value, suit, visible);
    }

    platform::bind::Bindable<std::int32_t> value;
    platform::bind::Bindable<std::int32_t> suit;
    // Face up. The card view turns the card over on a change.
    platform::bind::Bindable<bool> visible;
    // Set by the joker's card search: true when the collected card was face up.
    platform::bind::Bindable<bool> wasOpen;

    // "red" for hearts and diamonds, "black" for clubs and spades.
    std::string_view color() const;
    bool isRed() const { return color() == RED; }
    // Value name then suit sign, such as "10♥" or "A♠"; the game screen keys
    // card positions by it.
    std::string cardName() const;
    // "[Card: 10♥]", for logs.
    std::string toString() const;

    // Same value, suit and face; wasOpen starts false.
    CardPtr clone() const;
    // Same suit and value; the face is ignored.
    bool equals(const CardVO& other) const;
    bool equals(const CardPtr& other) const { return other && equals(*other); }

    // The two face-up cards that a column would take on this card: one value
    // lower, of the other colour (hearts then diamonds on a black card, spades
    // then clubs on a red one). Empty for a two, and for an ace, on which a
    // column takes nothing.
    CardList cardsThatFit() const;

    static std::string_view suitColor(std::int32_t suit);
    static std::string valueName(std::int32_t value);
    static std::string_view suitSign(std::int32_t suit);
};

}  // namespace engine::table
