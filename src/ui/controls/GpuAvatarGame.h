// A player's photo in a frame with the country flag and the saloon medal,
// drawn once into a texture that is cached per user in the shared asset
// manager, so every avatar of a user shows the same picture until a screen
// cleans the entry.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/mvc/OwnerToken.h"
#include "platform/tween/Handle.h"
#include "ui/controls/PhotoLoad.h"

namespace ui::controls {

// What the avatars read of a user.
struct AvatarUser {
    std::string uid;
    std::string userId;
    std::string username;
    std::string photo;
    std::string flag;
    std::optional<int> medalId;
};

class GpuAvatarGame : public platform::gpu::Container {
public:
    static constexpr const char* TABLE_VIEW = "TablePlayerAvatar";
    static constexpr const char* LB_VIEW = "LbPlayerAvatar";
    static constexpr const char* ANONYMOUS = PhotoLoad::ANONYMOUS;

    static int counter;
    static std::vector<std::string> PLAYERS_IDS;

    GpuAvatarGame(AvatarUser user, std::uint32_t color = 0, int width = 50, int height = 50,
                  std::string frame = TABLE_VIEW, bool showFlag = true, bool showMedal = true);
    ~GpuAvatarGame() override;

    // Builds the avatar; the owner calls it after construction. Calling it
    // again starts over. A frame picture with frames for several sides
    // shows the one of that label.
    void init(const std::string& frameLabel = "");
    void setShowMedal(bool show);
    // Stops the loads at once; the rest waits while the display is not
    // rendering, retried every 100 ms.
    virtual void destroy();

    // A photo in a box of width x height: scaled to cover the box with its
    // sides in proportion, centred on it and snapped to whole pixels; what
    // lies outside the box is for the box's clip to cut.
    static std::shared_ptr<platform::gpu::Image> coverImage(const platform::gpu::Texture& texture,
                                                            float width, float height);
    // The frame of a side of a frame picture, by its label; none for a
    // picture without labelled frames or a label it does not have.
    static std::optional<std::size_t> labelFrame(const std::string& frame,
                                                 const std::string& label);

    // The packaged flag of a two-letter country code; nothing for any other
    // text, so outside input never reaches a path.
    static std::optional<std::string> flagPath(const std::string& countryCode);
    // Forgets the cached pictures of a user id and their loads. What is on
    // screen keeps its texture until its avatar is destroyed.
    static void clean(const std::string& id);
    static void resetStatics();

    const AvatarUser& user() const { return user_; }
    const std::string& assetName() const { return assetName_; }
    // The shown picture; none after destroy.
    platform::gpu::Image* image() const { return image_.get(); }
    int medalFrame() const { return medalFrame_; }
    bool isDrawn() const { return drawn_; }
    bool ownsTexture() const { return ownsTexture_; }
    bool isDestroyed() const { return destroyed_; }
    // The frame picture's art as shown (the labelled frame after init).
    platform::gpu::Image* frameArt() const { return frameArt_.get(); }
    platform::gpu::Container* photoHolder() const { return photoHolder_.get(); }

protected:
    virtual void setReady();

private:
    void onPhoto(std::optional<platform::gpu::Texture> texture);
    void onFlag(std::optional<platform::gpu::Texture> texture);
    void draw();
    bool showCached();
    std::string id() const;
    void finishDestroy();

    AvatarUser user_;
    int width_;
    int height_;
    std::string frame_;
    bool showFlag_;
    bool showMedal_;
    std::string assetName_;
    int ready_ = 0;
    bool started_ = false;
    int medalFrame_ = 1;
    bool drawn_ = false;
    bool ownsTexture_ = false;
    bool destroyed_ = false;
    bool destroying_ = false;
    platform::tween::Handle destroyRetry_;
    std::shared_ptr<platform::gpu::Container> picture_;
    std::shared_ptr<platform::gpu::Image> frameArt_;
    std::shared_ptr<platform::gpu::Container> photoHolder_;
    std::shared_ptr<platform::gpu::Container> flagHolder_;
    std::shared_ptr<platform::gpu::Image> medal_;
    std::vector<platform::gpu::Texture> medalFrames_;
    std::shared_ptr<platform::gpu::Image> image_;
    PhotoLoad photo_;
    platform::mvc::OwnerToken alive_;
};

}  // namespace ui::controls
