// The base of every screen and popup. A panel lives in both display trees:
// this classic half carries its logic (injection, content, transitions, its
// registry name) and owns its GPU half, a GpuPanel, which draws and takes
// touches. Panels are opened and closed only through UIEvent requests on the
// core dispatcher; the panel manager (AddPanelCommand, RemovePanelCommand)
// keeps one live panel per class name (pname).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/classic/DisplayObjectContainer.h"
#include "platform/mvc/Disposable.h"
#include "platform/mvc/EventDispatcher.h"
#include "platform/tween/Owner.h"
#include "platform/tween/Tweenable.h"
#include "ui/popup/GpuPanel.h"

namespace ui::panels {

class Panel : public platform::classic::DisplayObjectContainer,
              public platform::mvc::Disposable,
              public platform::tween::Tweenable {
public:
    static constexpr int TRANSITION_NONE = 0;
    static constexpr int TRANSITION_FADE = 1;
    static constexpr int TRANSITION_DROP = 2;
    static constexpr int TRANSITION_CUSTOM = 3;

    Panel();
    ~Panel() override;

    std::string_view className() const override { return "Panel"; }
    // The registry and display-object name: the class name.
    std::string pname() const { return std::string(className()); }

    platform::mvc::EventDispatcher* dispatcher = nullptr;
    int priority = 1;
    bool isCascadeAllowed = false;
    bool isQueueAllowed = true;
    bool isStatic = false;
    bool isHUD = false;
    bool isAlwaysOnTop = false;
    bool isOverEverything = false;
    bool drawBackground = false;
    bool disableBackground = false;
    int defaultTransitionType = TRANSITION_NONE;
    std::shared_ptr<platform::classic::DisplayObject> asset;
    std::shared_ptr<ui::popup::GpuPanel> gpuView;

    void inject(const platform::mvc::Injector& injector) override;
    void initialize() override;
    virtual void transitIn(int type = 0);
    virtual void playCustomInTransition() {}
    virtual void removePanel(int type = 0);
    virtual void playCustomOutTransition(std::function<void()> done) { done(); }
    void dispose() override;
    virtual void onRemovedFromStage();
    virtual void setPanel() {}
    virtual void setShow(bool show);
    virtual bool isAlert() const { return false; }
    // The classic half never takes the pointer (its GpuPanel takes the
    // touches), so it stays inert whatever value a screen asks for.
    void setMouseChildrenEnabled(bool) {
        setMouseEnabled(false);
        setMouseChildren(false);
    }

    // The classic half's opacity and vertical position, which transitions move.
    float alpha() const { return alpha_; }
    float y() const { return y_; }
    bool tweenGet(std::string_view name, double& out) const override;
    bool tweenSet(std::string_view name, double value) override;

    // Whether the removal notice has been sent.
    bool hasSentNotice() const { return noticeSent_; }

protected:
    // What the panel's tweens and delayed calls belong to.
    platform::tween::Owner& owner() { return owner_; }
    // Asks the panel manager to close panels of these class names.
    void requestRemoval(std::vector<std::string> names);
    // Asks the panel manager to open a panel.
    void requestOpen(std::shared_ptr<Panel> panel);

private:
    void onAddedToStage();
    void playOutTransition(int type);
    void sendNotice();

    platform::tween::Owner owner_;
    platform::mvc::ListenerId addedListener_ = 0;
    platform::mvc::ListenerId removedListener_ = 0;
    float alpha_ = 1;
    float y_ = 0;
    bool noticeSent_ = false;
};

}  // namespace ui::panels
