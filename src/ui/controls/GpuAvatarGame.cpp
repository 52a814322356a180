/*
 * Composes a player's framed photo, flag and medal in a container that is not on screen, then
 * draws it once into the texture of the image that is. init() settles the frame, the medal and the
 * cache name, and either shows a texture already cached under that name or starts the photo and
 * flag loads. Their answers pass through onPhoto() and onFlag() to setReady(), and the second one
 * triggers draw(), which caches the result for users with an id. Until then the image shows a
 * plain coloured placeholder. destroy() stops the loads at once but may release the display
 * objects later.
 */
#include "ui/controls/GpuAvatarGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/assets/AssetManager.h"
#include "platform/debug/Log.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/RenderTexture.h"
#include "platform/tween/TweenEngine.h"
#include "ui/gpu/ImageLoader.h"
#include "ui/gpu/UiContext.h"

namespace ui::controls {

using ui::gpu::UiContext;

// Numbers the avatars that have no user id; GpuAvatarSimple draws its names from the same counter.
int GpuAvatarGame::counter = 0;
// Gets an id at each draw() of an avatar with one, so an id can appear more than once.
std::vector<std::string> GpuAvatarGame::PLAYERS_IDS;

namespace {

constexpr float FLAG_WIDTH = 20;
constexpr float FLAG_HEIGHT = 14;
constexpr double DESTROY_RETRY_SECONDS = 0.1;

// The position of a label in the list is the index of its texture, so the order must match what
// the asset manager returns for the frame name.
struct FrameLabels {
    const char* frame;
    std::vector<std::string> labels;
};

// The frame pictures drawn with a frame per side, their frames in order.
const std::vector<FrameLabels>& labelledFrames() {
    static const std::vector<FrameLabels> FRAMES = {
        {"TournamentPlayerAvatar", {"player_right", "opp_left", "player_left"}},
    };
    return FRAMES;
}

}  // namespace

// The larger of the two ratios makes both sides reach the box. A 100x200 texture in a 50x50 box
// gives max(0.5, 0.25) = 0.5, so the image is 50x100 and sits at (0, -25), with 25 pixels over at
// the top and bottom.
std::shared_ptr<platform::gpu::Image> GpuAvatarGame::coverImage(
    const platform::gpu::Texture& texture, float width, float height) {
    auto image = platform::gpu::Image::create(texture);
    // The floor of 1 keeps an empty texture from causing a division by zero.
    const float textureWidth = std::max(1.0f, texture.width());
    const float textureHeight = std::max(1.0f, texture.height());
    const float scale = std::max(width / textureWidth, height / textureHeight);
    image->setWidth(std::round(textureWidth * scale));
    image->setHeight(std::round(textureHeight * scale));
    image->setPosition(std::round((width - image->width()) / 2),
                       std::round((height - image->height()) / 2));
    image->setSmoothing(platform::gpu::Image::Smoothing::Bilinear);
    return image;
}

// For "TournamentPlayerAvatar", "opp_left" gives 1.
std::optional<std::size_t> GpuAvatarGame::labelFrame(const std::string& frame,
                                                     const std::string& label) {
    for (const FrameLabels& entry : labelledFrames()) {
        if (frame == entry.frame) {
            for (std::size_t i = 0; i < entry.labels.size(); ++i) {
                if (entry.labels[i] == label) {
                    return i;
                }
            }
        }
    }
    return std::nullopt;
}

GpuAvatarGame::GpuAvatarGame(AvatarUser user, std::uint32_t color, int width, int height,
                             std::string frame, bool showFlag, bool showMedal)
    : user_(std::move(user)),
      width_(width),
      height_(height),
      frame_(frame.empty() ? std::string(TABLE_VIEW) : std::move(frame)),
      showFlag_(showFlag),
      showMedal_(showMedal) {
    // The frame picture (its art when there is one, else a frame the size of
    // the photo box) with the photo inside it, the flag plate and the medal.
    picture_ = platform::gpu::Container::create(frame_);
    auto frameArt = UiContext::texture(frame_ + "0000");
    float inset = 0;
    if (frameArt) {
        frameArt_ = platform::gpu::Image::create(*frameArt);
        picture_->addChild(frameArt_);
        // Centres the photo box in wider art: art 60 wide around a box of 50 gives 5, used for
        // both axes. Art narrower than the box gives 0.
        inset = std::max(0.0f, (frameArt->width() - static_cast<float>(width_)) / 2);
    } else {
        // The quad is invisible but gives the picture a size, from which the flag corner and the
        // placeholder are measured below.
        picture_
            ->addChild(platform::gpu::Quad::create(static_cast<float>(width_),
                                                   static_cast<float>(height_), 0xFFFFFF))
            .setAlpha(0);
    }
    photoHolder_ = platform::gpu::Container::create("container_mc");
    photoHolder_->setPosition(inset, inset);
    photoHolder_->setClipRect(
        platform::gpu::Rectangle{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    picture_->addChild(photoHolder_);
    flagHolder_ = platform::gpu::Container::create("flag_mc");
    // Bottom right corner of the picture: at 50x50 the plate sits at (30, 36). Measured before the
    // flag holder becomes a child.
    flagHolder_->setPosition(picture_->width() - FLAG_WIDTH, picture_->height() - FLAG_HEIGHT);
    flagHolder_->setVisible(showFlag_);
    flagHolder_->setClipRect(platform::gpu::Rectangle{0, 0, FLAG_WIDTH, FLAG_HEIGHT});
    picture_->addChild(flagHolder_);
    if (auto* assets = UiContext::services().assets) {
        medalFrames_ = assets->getTextures("AvatarMedal");
    }
    if (!medalFrames_.empty()) {
        medal_ = platform::gpu::Image::create(medalFrames_.front());
        medal_->setName("medal_mc");
        medal_->setVisible(false);
        picture_->addChild(medal_);
    }
    // draw() takes the size of its render target from this placeholder, so a 50x50 picture is
    // drawn into 55x55.
    image_ = platform::gpu::Image::create(platform::gpu::Texture::fromColor(
        static_cast<int>(picture_->width()) + 5, static_cast<int>(picture_->height()) + 5, color));
    addChild(image_);
}

GpuAvatarGame::~GpuAvatarGame() {
    // A flag answer that arrives later finds its watch ended and does not touch this object.
    alive_.end();
}

std::optional<std::string> GpuAvatarGame::flagPath(const std::string& countryCode) {
    // The casts matter: the character functions are undefined for negative char values. "DE"
    // passes and becomes "assets/flags/de.jpg".
    if (countryCode.size() != 2 || !std::isalpha(static_cast<unsigned char>(countryCode[0])) ||
        !std::isalpha(static_cast<unsigned char>(countryCode[1]))) {
        return std::nullopt;
    }
    std::string code;
    for (char c : countryCode) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return "assets/flags/" + code + ".jpg";
}

// Empty when the user has neither id; draw() then keeps the texture out of the cache.
std::string GpuAvatarGame::id() const {
    return !user_.uid.empty() ? user_.uid : user_.userId;
}

void GpuAvatarGame::init(const std::string& frameLabel) {
    if (destroying_) {
        return;
    }
    if (!frameLabel.empty() && frameArt_) {
        std::vector<platform::gpu::Texture> frames;
        if (auto* assets = UiContext::services().assets) {
            frames = assets->getTextures(frame_);
        }
        const std::optional<std::size_t> index = labelFrame(frame_, frameLabel);
        // Art with a single frame stays as it is without a warning; an unknown label also keeps
        // the current art.
        if (frames.size() > 1 && index && *index < frames.size()) {
            frameArt_->setTexture(frames[*index]);
        } else if (frames.size() > 1) {
            platform::debug::Log::warn("GpuAvatarGame",
                                       "frame " + frame_ + " has no label " + frameLabel);
        }
    }
    if (started_) {
        // Built again (a tournament avatar given its frame after a first
        // init): what the first run asked for is dropped, so an answer of
        // it can neither count towards this drawing nor draw it early.
        photo_.cancel();
        // Must run before assetName_ is set again below, since the pending flag load is known by
        // the old name.
        if (ui::gpu::ImageLoader* loader = UiContext::services().images) {
            loader->forget(assetName_ + "flag");
        }
        alive_.renew();
        ready_ = 0;
    }
    started_ = true;
    if (user_.medalId && *user_.medalId != 0) {
        // Medal 3 gives frame 4, and anything from 5 up gives frame 6. An absent or zero medal
        // leaves the initial frame 1.
        medalFrame_ = std::clamp(*user_.medalId + 1, 1, 6);
    }
    if (medal_) {
        // Frame 1 shows no medal.
        size_t index = std::min(static_cast<size_t>(medalFrame_ - 1), medalFrames_.size() - 1);
        medal_->setTexture(medalFrames_[index]);
        medal_->setVisible(showMedal_ && medalFrame_ > 1);
    }
    if (!user_.uid.empty()) {
        // clean() rebuilds these names from the same prefixes, so the two must change together.
        assetName_ = "n" + user_.uid;
    } else if (!user_.userId.empty()) {
        assetName_ = "nb" + user_.userId;
    } else {
        assetName_ = "n_" + std::to_string(counter++);
    }
    if (showCached()) {
        return;
    }
    // An empty photo address loads nothing: the avatar keeps its placeholder.
    photo_.start(
        {assetName_ + "name", user_.photo, assetName_ + "named", "", false},
        [this](std::optional<platform::gpu::Texture> texture) { onPhoto(std::move(texture)); });
    std::optional<std::string> flag = flagPath(user_.flag);
    if (!flag) {
        // A missing flag still counts as an answer; otherwise the photo alone would never lead to
        // a drawing.
        onFlag(std::nullopt);
        return;
    }
    ui::gpu::ImageLoader* loader = UiContext::services().images;
    if (loader == nullptr) {
        platform::debug::Log::error("GpuAvatarGame", "no image loader installed: no flag");
        onFlag(std::nullopt);
        return;
    }
    // The callback holds a raw pointer, so it checks the watch first. destroy(), the destructor
    // and a repeated init() all end it.
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    loader->load(assetName_ + "flag", *flag,
                 [this, alive](std::optional<platform::gpu::Texture> texture) {
                     if (alive) {
                         onFlag(std::move(texture));
                     }
                 });
}

bool GpuAvatarGame::showCached() {
    if (!image_) {
        return false;
    }
    auto* assets = UiContext::services().assets;
    if (assets == nullptr) {
        return false;
    }
    auto cached = assets->getTexture(assetName_);
    if (!cached) {
        return false;
    }
    image_->setTexture(*cached);
    // The cached texture may differ in size from the placeholder.
    image_->readjustSize();
    drawn_ = true;
    return true;
}

void GpuAvatarGame::onPhoto(std::optional<platform::gpu::Texture> texture) {
    // Another avatar of this user may have filled the cache during the load. Returning without
    // setReady() keeps the count below 2, so this avatar does not draw again.
    if (destroying_ || showCached()) {
        return;
    }
    // Without a texture even the packaged picture is missing: the avatar is
    // drawn without a photo.
    if (texture) {
        auto photo = coverImage(*texture, static_cast<float>(width_), static_cast<float>(height_));
        photoHolder_->addChildAt(photo, 0);
    }
    setReady();
}

void GpuAvatarGame::onFlag(std::optional<platform::gpu::Texture> texture) {
    if (destroying_) {
        return;
    }
    if (texture) {
        flagHolder_->addChild(coverImage(*texture, FLAG_WIDTH, FLAG_HEIGHT));
    }
    setReady();
}

void GpuAvatarGame::setReady() {
    // Two answers are awaited, photo and flag, in either order. The test for equality keeps a
    // further call from drawing twice.
    if (++ready_ == 2) {
        draw();
    }
}

void GpuAvatarGame::draw() {
    auto* assets = UiContext::services().assets;
    const std::string userId = id();
    if (!userId.empty()) {
        PLAYERS_IDS.push_back(userId);
        // The cache is asked once more because the entry may have appeared between the photo's
        // answer and the flag's.
        if (assets != nullptr && assets->getTexture(assetName_)) {
            showCached();
            return;
        }
    }
    auto target = platform::gpu::RenderTexture::create(static_cast<int>(image_->width()),
                                                       static_cast<int>(image_->height()));
    target->draw(*picture_);
    if (!userId.empty() && assets != nullptr) {
        assets->addTexture(assetName_, target->texture());
    } else {
        // Without a user id or an asset manager the texture is not shared.
        ownsTexture_ = true;
    }
    image_->setTexture(target->texture());
    image_->setSmoothing(platform::gpu::Image::Smoothing::Bilinear);
    drawn_ = true;
}

// Changes only the picture that draw() copies from, so an image already drawn keeps its look.
void GpuAvatarGame::setShowMedal(bool show) {
    showMedal_ = show;
    if (medal_) {
        medal_->setVisible(show && medalFrame_ > 1);
    }
}

void GpuAvatarGame::clean(const std::string& id) {
    auto* assets = UiContext::services().assets;
    ui::gpu::ImageLoader* loader = UiContext::services().images;
    // The id alone does not tell which prefix was used, so "12" clears "n12", "nb12" and "n_12",
    // each with its photo and flag loads.
    for (const std::string& name : {"n" + id, "nb" + id, "n_" + id}) {
        if (assets != nullptr) {
            assets->removeTexture(name);
        }
        if (loader != nullptr) {
            for (const char* suffix : {"name", "named", "flag"}) {
                loader->forget(name + suffix);
            }
        }
    }
}

void GpuAvatarGame::resetStatics() {
    counter = 0;
    PLAYERS_IDS.clear();
}

// May run several times: destroying_ limits the stopping of loads to the first call, while each
// retry comes back to test the display again.
void GpuAvatarGame::destroy() {
    if (destroyed_) {
        return;
    }
    destroyRetry_.cancel();
    if (!destroying_) {
        destroying_ = true;
        alive_.end();
        photo_.cancel();
        if (ui::gpu::ImageLoader* loader = UiContext::services().images;
            loader && !assetName_.empty()) {
            loader->forget(assetName_ + "flag");
        }
    }
    // Textures are not let go while the display is stopped (the app in the
    // background); the rest of the destroy waits for it to run again.
    auto* tweens = UiContext::services().tweens;
    if (!UiContext::isRendering() && tweens != nullptr) {
        // A weak reference lets the avatar be freed while the retry is waiting; the retry then
        // does nothing.
        std::weak_ptr<platform::gpu::Node> weak = weak_from_this();
        destroyRetry_ = tweens->delayedCall(DESTROY_RETRY_SECONDS, [weak] {
            if (auto self = std::static_pointer_cast<GpuAvatarGame>(weak.lock())) {
                self->destroy();
            }
        });
        return;
    }
    finishDestroy();
}

// Runs once, guarded by destroyed_ in destroy(), because image_ is null afterwards.
void GpuAvatarGame::finishDestroy() {
    destroyed_ = true;
    // A texture of its own goes with the image; a cached one stays cached.
    image_->removeFromParent();
    image_.reset();
    picture_.reset();
    frameArt_.reset();
    photoHolder_.reset();
    flagHolder_.reset();
    // Kept last, as the parent may hold the last reference to this avatar and no member is used
    // after it.
    removeFromParent();
}

}  // namespace ui::controls
