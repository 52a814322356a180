// The corner menu's controller: it makes the GPU view of its type over the
// host panel and runs the action of each item key.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/panels/ViewBase.h"

namespace frame::models {
class GameModel;
}
namespace frame::sound {
class SoundModel;
}
namespace platform::gpu {
class Container;
}
namespace services::web {
class CallsMap;
}

namespace screens::game::menu {

class GpuMenuView;

// What the menu's items reach outside the core: the mail and privacy
// links, the call catalogue of the contact item and the login kind.
struct MenuServices {
    std::function<void(const std::string& url)> openUrl;
    std::function<bool()> isFBConnected;
    std::function<services::web::CallsMap*()> callsMap;
    std::string privacyUrl;
};

class MenuView : public ui::panels::ViewBase {
public:
    static constexpr const char* TYPE_GAME = "type.game";
    static constexpr const char* TYPE_SIMPLE = "type.simple";

    MenuView(platform::gpu::Container& host, const MenuServices& services, bool ignored = false,
             std::string type = TYPE_SIMPLE);
    ~MenuView() override;

    std::string_view className() const override { return "MenuView"; }
    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    void onRemovedFromStage() override;

    GpuMenuView* view() const { return view_.get(); }
    void onClickControl(const std::string& key);

private:
    MenuServices services_;
    frame::models::GameModel* gameModel_ = nullptr;
    frame::sound::SoundModel* soundModel_ = nullptr;
    std::shared_ptr<GpuMenuView> view_;
};

}  // namespace screens::game::menu
