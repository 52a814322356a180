// The base of the leaderboard's and the friend board's full-screen views:
// the background picture of the orientation, mascot and header behind; the
// tabs, two lists of ranked rows and two cards of yesterday's winners in
// front; a note for a player without a rank and the modal spinner. It talks
// to no service: the owning panel feeds it users and hears the tab keys
// through one callback.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/vos/PlayerVO.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Point.h"
#include "platform/gpu/TextField.h"
#include "screens/shop/boards/ListView.h"
#include "screens/shop/boards/TopUserItem.h"
#include "screens/shop/boards/WaiterClip.h"
#include "ui/controls/GpuRadioButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::boards {

class GpuBoardView : public ui::gpu::GpuAbstractView {
public:
    static constexpr const char* TYPE_PERIOD = "periodButtons";
    static constexpr const char* TYPE_METRIC = "metricButtons";
    static constexpr const char* TYPE_MODIFIER = "modifierButtons";
    static constexpr const char* TYPE_VIEW = "bottomButtons";
    static constexpr float STEP = 100;

    using TabCallback = std::function<void(const std::string& key)>;

    GpuBoardView(TabCallback callBack, frame::vos::PlayerPtr player,
                 std::vector<std::string> locale = {});

    void fillList(int list, const std::vector<frame::vos::UserPtr>& users,
                  const std::string& metric, int firstRank, bool showMedal, bool showFrame,
                  float step, bool social = false);
    void clearList(int list);
    virtual void showTopItem(int slot, const frame::vos::UserPtr& user, const std::string& metric);
    virtual void noUserShow(bool show);
    void setWaiterShow(bool show);
    bool waiterShown() const { return waiter_ != nullptr && waiter_->parent() != nullptr; }
    virtual void setTypeOfView(const std::string& mode) { mode_ = mode; }
    const std::string& typeOfView() const { return mode_; }
    // Lays the view out for the stage's current orientation.
    virtual void setOrientation();
    virtual void clickRb(const std::string& key, const std::string& group);
    ui::controls::GpuRadioButton* addBtn(platform::gpu::Point position, const std::string& key,
                                         const std::string& art, const std::string& group,
                                         ui::controls::RadioOptions options);
    void destroy(bool flag = false) override;

    ListView* list(int index) const { return lists_[static_cast<std::size_t>(index)].get(); }
    TopUserItem* topItem(int slot) const { return topItems_[static_cast<std::size_t>(slot)].get(); }
    const std::vector<std::shared_ptr<ui::controls::GpuRadioButton>>& btns() const { return btns_; }
    ui::controls::GpuRadioButton* tab(const std::string& key) const;
    platform::gpu::Container* container() const { return container_.get(); }
    platform::gpu::Container* noUserClip() const { return noUserClip_.get(); }
    WaiterClip* waiter() const { return waiter_.get(); }
    platform::gpu::TextField* header() const { return header_.get(); }
    bool hasBackground() const { return background_ != nullptr; }
    const std::string& aspectType() const { return aspectType_; }
    // The list shown in portrait: 0 or 1, by the selected view tab.
    int viewIndex() const { return viewIndex_; }

protected:
    void onStage() override;
    // Shows both lists in landscape and the view tab's list in portrait.
    void showLists();
    void centre();
    void createLists(float width, float height, const std::string& artSuffix);

    TabCallback callBack_;
    frame::vos::PlayerPtr player_;
    std::vector<std::string> locale_;
    std::string headerKey_;
    std::string aspectType_ = "L";
    std::string mode_ = "leaderboard";
    std::shared_ptr<platform::gpu::Container> bg_;
    std::shared_ptr<platform::gpu::Container> container_;
    std::shared_ptr<platform::gpu::Image> background_;
    std::shared_ptr<platform::gpu::Image> mascot_;
    std::shared_ptr<platform::gpu::TextField> header_;
    std::vector<std::shared_ptr<ui::controls::GpuRadioButton>> btns_;
    std::array<std::shared_ptr<ListView>, 2> lists_;
    std::array<std::shared_ptr<TopUserItem>, 2> topItems_;
    std::shared_ptr<platform::gpu::Container> noUserClip_;
    std::shared_ptr<WaiterClip> waiter_;
    int viewIndex_ = 0;

private:
    void buildBackLayer();
    bool backgroundRequested_ = false;
};

}  // namespace screens::shop::boards
