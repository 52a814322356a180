/*
 * Composes card containers from atlas textures held in one process-wide state. init fills that
 * state, the create methods read it, and clean resets it, so init has to run before faces or backs
 * get their pictures. Big faces go through a cache keyed by value and suit and are flattened by a
 * delayed call, while small faces and backs are flattened before they are returned.
 */
#include "screens/game/cards/GpuCardSkin.h"

#include <algorithm>

#include "platform/assets/AssetManager.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/UiContext.h"

namespace screens::game::cards {

using engine::table::CardVO;
using platform::gpu::Container;
using platform::gpu::Image;
using platform::gpu::Texture;

namespace {

struct SkinState {
    bool initialised = false;
    // Set by init and used by createCard, so the engine must stay alive until clean or the next
    // init.
    platform::tween::TweenEngine* tweens = nullptr;  // not owned
    std::vector<Texture> backs;
    std::vector<Texture> suits;
    std::vector<Texture> smallSuits;
    std::vector<Texture> redPictures;
    std::vector<Texture> smallRed;
    std::vector<Texture> blackPictures;
    std::vector<Texture> smallBlack;
    Texture cardBg;
    Texture cardSmallBg;
    // Big faces by "value_suit". The shared pointers keep a face alive while no view shows it.
    std::map<std::string, std::shared_ptr<Container>> faces;
};

SkinState& state() {
    static SkinState skin;
    return skin;
}

// The leading frames of a prefix: "Red" also matches "RedSmall..." which sort
// after the frames of "Red" itself.
std::vector<Texture> frames(const platform::assets::AssetManager& assets, std::string_view prefix,
                            std::size_t count) {
    std::vector<Texture> list = assets.getTextures(prefix);
    // A count of 0 means no limit, which the deck backs use to take however many frames the atlas
    // has.
    if (count > 0 && list.size() > count) {
        list.resize(count);
    }
    return list;
}

void addPiece(Container& face, const std::vector<Texture>& list, std::size_t index, float x,
              float y, Image::Smoothing smoothing = Image::Smoothing::Bilinear) {
    // A missing frame leaves its piece out and the rest of the card is still built. A negative
    // number cast to std::size_t becomes huge and ends here too.
    if (index >= list.size()) {
        return;
    }
    auto image = Image::create(list[index]);
    image->setPosition(x, y);
    image->setSmoothing(smoothing);
    image->setTouchable(false);
    face.addChild(image);
}

bool isRed(int suit) {
    return suit == CardVO::HEARTS || suit == CardVO::DIAMONDS;
}

}  // namespace

void GpuCardSkin::init(platform::assets::AssetManager& assets,
                       platform::tween::TweenEngine& tweens) {
    SkinState& s = state();
    s.tweens = &tweens;
    s.backs = frames(assets, "Decks", 0);
    s.suits = frames(assets, "Suit", 4);
    s.smallSuits = frames(assets, "SuitSmall", 4);
    // Thirteen pictures by value plus the extra ace at index 13, hence 14 here and 13 for the
    // small lists.
    s.redPictures = frames(assets, "Red", 14);
    s.smallRed = frames(assets, "RedSmall", 13);
    s.blackPictures = frames(assets, "Black", 14);
    s.smallBlack = frames(assets, "BlackSmall", 13);
    s.cardBg = assets.getTexture("CardBg0000").value_or(Texture{});
    s.cardSmallBg = assets.getTexture("CardSmallBg0000").value_or(Texture{});
    // Cached faces were built from the previous textures, so they must not survive a reload.
    s.faces.clear();
    s.initialised = true;
}

bool GpuCardSkin::isInitialised() {
    return state().initialised;
}

// Examples: "s3" gives index 2 with five backs, but 1 with two backs. "s10" ends in 0 and gives 0.
// The early return for a count of 0 also keeps count - 1 from wrapping around.
std::size_t GpuCardSkin::backIndex(std::string_view saloonId, std::size_t count) {
    if (count == 0 || saloonId.empty()) {
        return 0;
    }
    char last = saloonId.back();
    if (last < '1' || last > '9') {
        return 0;
    }
    auto index = static_cast<std::size_t>(last - '1');
    return std::min(index, count - 1);
}

// The ace test has to come first, since the general rule would give every ace the same frame.
// Other values are clamped to 2..14 and map to 0..12, so a 10 gives 8.
std::size_t GpuCardSkin::bigPictureIndex(int value, int suit) {
    if (value == CardVO::ACE && suit % 2 == 1) {
        return 13;
    }
    return static_cast<std::size_t>(std::clamp(value, 2, 14) - 2);
}

std::shared_ptr<Container> GpuCardSkin::createDeck(std::string_view saloonId) {
    auto back = Container::create("shirt");
    const SkinState& s = state();
    if (!s.backs.empty()) {
        auto image = Image::create(s.backs[backIndex(saloonId, s.backs.size())]);
        image->setTouchable(false);
        back->addChild(image);
    }
    back->flatten();
    return back;
}

std::shared_ptr<Container> GpuCardSkin::createCard(const CardVO& card, bool cache) {
    SkinState& s = state();
    int value = card.value.get();
    int suit = card.suit.get();
    // The separator keeps keys distinct: value 1 with suit 12 gives "1_12", value 11 with suit 2
    // gives "11_2".
    std::string key = std::to_string(value) + "_" + std::to_string(suit);
    if (cache) {
        auto found = s.faces.find(key);
        if (found != s.faces.end()) {
            // The same container is handed out again, so position, visibility or parent changed
            // through one holder show for all holders.
            return found->second;
        }
    }
    bool red = isRed(suit);
    auto face = Container::create("skin");
    if (s.cardBg.valid()) {
        auto bg = Image::create(s.cardBg);
        bg->setPosition(-2, -2);
        // The background is the piece that takes touches; those added by addPiece are not
        // touchable.
        bg->setTouchable(true);
        face->addChild(bg);
    }
    // The jack's picture sits 10 units higher than the others.
    addPiece(*face, red ? s.redPictures : s.blackPictures, bigPictureIndex(value, suit), 7,
             value == CardVO::JACK ? 30 : 40);
    addPiece(*face, red ? s.smallRed : s.smallBlack,
             static_cast<std::size_t>(std::clamp(value, 2, 14) - 2), 5, 5);
    addPiece(*face, s.suits, static_cast<std::size_t>(suit), 68, 6);
    if (!s.faces.count(key)) {
        s.faces[key] = face;
    }
    if (s.tweens != nullptr) {
        // The weak pointer keeps the pending call from prolonging the face's life: if the cache
        // and all views drop it within 0.1 seconds, the call does nothing.
        std::weak_ptr<Container> weak = face;
        s.tweens->delayedCall(0.1, [weak] {
            if (auto baked = weak.lock()) {
                baked->flatten();
            }
        });
    }
    return face;
}

std::shared_ptr<Container> GpuCardSkin::createSmallCard(const CardVO& card) {
    const SkinState& s = state();
    int value = card.value.get();
    int suit = card.suit.get();
    auto face = Container::create("skin");
    if (s.cardSmallBg.valid()) {
        auto bg = Image::create(s.cardSmallBg);
        bg->setTouchable(false);
        face->addChild(bg);
    }
    addPiece(*face, isRed(suit) ? s.smallRed : s.smallBlack,
             static_cast<std::size_t>(std::clamp(value, 2, 14) - 2), 5, 5,
             Image::Smoothing::Trilinear);
    addPiece(*face, s.smallSuits, static_cast<std::size_t>(suit), 9, 30);
    // No delayed call is involved here, so small faces need no tween engine.
    face->flatten();
    return face;
}

std::shared_ptr<Image> GpuCardSkin::createBg() {
    auto image = Image::create(createEmpty());
    image->setWidth(AREA_WIDTH);
    image->setHeight(AREA_HEIGHT);
    // The texture is solid black, so zero alpha is what makes the image invisible.
    image->setAlpha(0);
    return image;
}

Texture GpuCardSkin::createEmpty() {
    return ui::gpu::UiContext::colorTexture(0xFF000000);
}

void GpuCardSkin::clean() {
    // Also clears the initialised flag and the engine pointer. Views that still hold a face keep
    // it alive through their own pointers.
    state() = SkinState{};
}

std::size_t GpuCardSkin::cachedFaces() {
    return state().faces.size();
}

std::size_t GpuCardSkin::backCount() {
    return state().backs.size();
}

}  // namespace screens::game::cards
