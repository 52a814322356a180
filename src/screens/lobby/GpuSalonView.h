// The lobby's GPU view: the carousel area with its two arrows and swipe area,
// the three mode buttons with their cooldown clocks and tooltips, and the
// bottom row. It reports every press as a key through one of two callbacks
// and decides nothing; it hosts the GPU carousel and the tutorial overlay.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/gesture/SwipeRecognizer.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "screens/lobby/TutorOverlay.h"
#include "screens/lobby/intro/LobbyTutorHost.h"
#include "ui/controls/GpuButton.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::lobby {

class GpuCarouselView;

class GpuSalonView : public ui::gpu::GpuAbstractView, public intro::LobbyTutorHost {
public:
    using Key = ui::controls::KeyCallback;
    static constexpr float SLOT_WIDTH = 160;
    // Bottom-row icons are shrunk to this width when their art is wider.
    static constexpr float SLOT_ICON_WIDTH = 150;

    // fbConnected decides the bottom row's first slot for the view's life.
    GpuSalonView(Key onNavigate, Key onButtons, bool fbConnected);

    // Shows the mode button's clock with the seconds left, or hides it.
    void updateAdditionalText(ui::controls::GpuButton& button, std::int64_t secondsLeft,
                              bool available);
    // The clock of a mode button (its last child).
    static platform::gpu::TextField* clockOf(const ui::controls::GpuButton& button);
    void redraw();
    // Puts the GPU carousel at the bottom of the carousel area and starts
    // recognising swipes there.
    void addCarousel(std::shared_ptr<GpuCarouselView> carousel);
    GpuCarouselView* carouselView() const { return carouselView_.get(); }
    void setCarouselView(std::shared_ptr<GpuCarouselView> carousel) {
        carouselView_ = std::move(carousel);
    }
    TutorOverlay* tutor() const { return tutor_.get(); }
    void setTutor(std::shared_ptr<TutorOverlay> tutor);
    // Tutorial hooks: the bonus button lifted into a new container on top,
    // and put back into the mode row.
    std::shared_ptr<platform::gpu::Container> getBtns() override;
    void btnToPlace() override;
    // The selected saloon card's button, and putting it back (the carousel's).
    ui::controls::GpuButton* getCurrentBtn() const override;
    void currentToPlace() override;

    void destroy(bool flag = false) override;

    // The controls, for the lobby view.
    std::shared_ptr<ui::controls::GpuButton> prevBtn, nextBtn;
    std::shared_ptr<ui::controls::GpuButton> bonusGameBtn, tournamentBtn, pvpBtn;
    std::shared_ptr<ui::controls::GpuButton> slBtn;
    std::array<std::shared_ptr<ui::controls::GpuButton>, 4> bottomButtons;
    std::shared_ptr<platform::gpu::Container> cardsContainer, btnsContainer, btnsBotContainer;
    platform::gpu::Image* swipeArea() const { return swipeArea_.get(); }
    // Called with every recognised swipe; tests drive it without touches.
    void onSwipe(const platform::gesture::Swipe& swipe);

protected:
    void drawScreen() override;

private:
    std::shared_ptr<ui::controls::GpuButton> modeButton(const std::string& art,
                                                        const std::string& label,
                                                        const std::string& key,
                                                        const std::string& tooltip, float x);
    std::shared_ptr<ui::controls::GpuButton> bottomButton(const std::string& art,
                                                          const std::string& label,
                                                          const std::string& key, float x);

    Key onNavigate_;
    Key onButtons_;
    bool fbConnected_;
    std::shared_ptr<platform::gpu::Image> swipeArea_;
    std::unique_ptr<platform::gesture::SwipeRecognizer> swipe_;
    std::shared_ptr<GpuCarouselView> carouselView_;
    std::shared_ptr<TutorOverlay> tutor_;
};

}  // namespace screens::lobby
