// One player's card on the opponent search screen: name, picture and stake
// on the silver card. The empty opponent card shows the placeholder picture;
// update(nullopt) runs the search animation over it and update(card) shows
// the opponent that was found.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "platform/tween/Handle.h"
#include "ui/controls/PhotoLoad.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby::pvp {

// The data of one player card; a card without uid is the empty opponent card.
struct SearchCard {
    std::optional<std::string> uid;
    std::string name;
    std::string photo;
    std::int32_t bet = 0;
};

class SearchAvatar : public ui::gpu::GpuAbstractView {
public:
    static constexpr float AREA_WIDTH = 122;
    static constexpr float AREA_HEIGHT = 113;

    explicit SearchAvatar(SearchCard card);

    // The part of a user name the screens show: up to its first "_".
    static std::string shownName(const std::string& name);

    const SearchCard& card() const { return card_; }
    const std::string& assetName() const { return assetName_; }
    platform::gpu::TextField* nameText() const { return nameText_.get(); }
    platform::gpu::TextField* betText() const { return betText_.get(); }
    platform::gpu::Container* pictureArea() const { return area_.get(); }
    bool isSearching() const { return searchImage_ != nullptr; }
    bool hasPicture() const { return picture_ != nullptr; }

    void update(const std::optional<SearchCard>& card);
    // Back to the empty opponent card, after a search that did not start.
    void showEmpty();
    void setBet(std::int32_t bet);
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    void loadPicture();
    void showPicture(const platform::gpu::Texture& texture);
    void stopSearch();

    SearchCard card_;
    std::string assetName_;
    std::shared_ptr<platform::gpu::TextField> nameText_;
    std::shared_ptr<platform::gpu::TextField> betText_;
    std::shared_ptr<platform::gpu::Container> area_;
    std::shared_ptr<platform::gpu::Image> placeholder_;
    std::shared_ptr<platform::gpu::Image> picture_;
    std::shared_ptr<platform::gpu::Image> searchImage_;
    platform::tween::Handle searchTween_;
    ui::controls::PhotoLoad photo_;
};

}  // namespace screens::lobby::pvp
