// The base of the result panels: the header with the mode's title, the
// reward rows bound to the model's experience and coin deltas, the finished
// game's bookkeeping, play again behind the cooldown, share and close back to
// the lobby. Online play opens the concrete panels; this one is never opened.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frame/models/GameModel.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Point.h"
#include "screens/shop/results/GpuResultPopupView.h"
#include "ui/controls/GpuButton.h"
#include "ui/panels/Panel.h"

namespace screens::shop::results {

class AbstractResultPanel : public ui::panels::Panel {
public:
    static constexpr const char* PHOTO_SIZE = "?width=100&height=100";

    explicit AbstractResultPanel(const std::string& assetName);

    // Forgets the cached texture of that name and its external assets.
    static void clean(const std::string& name);
    // Cleans the avatar plates of every user that has one cached.
    static void cleanAvatarAssets();

    GpuResultPopupView& view() const { return *view_; }
    const RewardSlots& rewards() const { return rewards_; }
    ui::controls::GpuButton* replayButton() const { return replayButton_.get(); }

    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;
    virtual void redraw();
    virtual void showRewards(const RewardSlots& rewards, platform::gpu::Point position,
                             int spacing = 150);
    void clickHandler(const std::string& key);
    virtual void playAgainClick();
    virtual void close();
    virtual void share();
    void setCoins(std::int32_t value);
    void setXp(std::int32_t value);
    virtual bool replayEnabled() { return true; }
    virtual std::int64_t timeToGo() { return 0; }
    virtual std::int64_t totalTime();
    virtual void replay() {}

protected:
    ui::controls::KeyCallback handler();
    frame::models::GameModel* gameModel() const { return gameModel_; }

    std::string titleKey = "you_win";
    std::string subtitleKey = "you_win";
    bool pvp = false;
    std::optional<std::string> sound;
    platform::gpu::Point headerOffset;
    RewardSlots rewards_;
    std::shared_ptr<ui::controls::GpuButton> replayButton_;

private:
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuResultPopupView> view_;
    platform::bind::SubscriptionBag watchers_;
    platform::bind::Subscription resize_;
};

}  // namespace screens::shop::results
