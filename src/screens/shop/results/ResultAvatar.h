// One player's card on a result panel: the silver card, or the gold card of
// the winner with the medal on its outer side, the name, the picture and,
// for a finished game, the score and the win mark. Its picture is cached in
// the asset manager under "b" + the user id for later cards of that user.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "ui/controls/PhotoLoad.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::results {

struct ResultUser {
    std::string uid;
    std::string name;
    std::string photo;
    std::optional<std::int32_t> score;
    std::optional<bool> win;
};

class ResultAvatar : public ui::gpu::GpuAbstractView {
public:
    static constexpr float AREA_WIDTH = 122;
    static constexpr float AREA_HEIGHT = 113;
    static constexpr const char* ANONYMOUS = ui::controls::PhotoLoad::ANONYMOUS;

    // gold: 0 silver without medal; 1 gold with the medal on the left; 2 on the right.
    ResultAvatar(int gold, ResultUser user);

    int gold() const { return gold_; }
    const ResultUser& user() const { return user_; }
    const std::string& assetName() const { return assetName_; }
    platform::gpu::TextField* nameText() const { return nameText_.get(); }
    platform::gpu::TextField* scoreText() const { return scoreText_.get(); }
    platform::gpu::Image* medal() const { return medal_.get(); }
    platform::gpu::Image* winMark() const { return winMark_.get(); }
    platform::gpu::Image* picture() const { return picture_.get(); }

    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    void showPicture(const platform::gpu::Texture& texture);

    int gold_;
    ResultUser user_;
    std::string assetName_;
    std::shared_ptr<platform::gpu::TextField> nameText_;
    std::shared_ptr<platform::gpu::TextField> scoreText_;
    std::shared_ptr<platform::gpu::Container> area_;
    std::shared_ptr<platform::gpu::Image> medal_;
    std::shared_ptr<platform::gpu::Image> winMark_;
    std::shared_ptr<platform::gpu::Image> picture_;
    ui::controls::PhotoLoad photo_;
};

}  // namespace screens::shop::results
