// The lobby panel, "SaloonsPanel": its content is the lobby view, it opens
// beside other panels, never dims what lies below it and leaves through the
// lobby view's own 0.2-s out-transition.
#pragma once

#include <memory>

#include "screens/lobby/LobbyServices.h"
#include "screens/lobby/SaloonsView.h"
#include "ui/panels/Panel.h"

namespace screens::lobby {

class SaloonsPanel : public ui::panels::Panel {
public:
    explicit SaloonsPanel(LobbyServices services);

    std::string_view className() const override { return "SaloonsPanel"; }
    void playCustomOutTransition(std::function<void()> done) override;

    SaloonsView& view() const { return *view_; }

private:
    std::shared_ptr<SaloonsView> view_;
};

}  // namespace screens::lobby
