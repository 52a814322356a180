/*
 * A cooldown popup that adds one line of text below the inherited message and whose only action is
 * to close.
 */
#include "screens/lobby/WaitForUnlockPanel.h"

#include "ui/gpu/TextContent.h"

namespace screens::lobby {

WaitForUnlockPanel::WaitForUnlockPanel()
    : CooldownPanel(CooldownMode::Bonus, "waitForUnlock", "cooldown_subtitle_bonus") {}

void WaitForUnlockPanel::setPanel() {
    CooldownPanel::setPanel();
    view().updateMessageSize({0, 130, 0, 90});
    const platform::gpu::Rectangle body = view().size();
    const float bodyY = view().baseView() != nullptr ? view().baseView()->y() : 0;
    // Places the note relative to the body's bottom edge: a body at y 40 with height 400 puts it
    // at 355.
    auto note = view().getTextField({0, bodyY + body.height - 85, body.width, 35}, 25, 0xFFFF33,
                                    ui::gpu::TextContent::ofKey("cooldown_subtitle2"));
    note->setName("subtitle2");
}

void WaitForUnlockPanel::refuse() {
    close();
}

void WaitForUnlockPanel::onPress(const std::string& key) {
    if (key == "close") {
        close();
    }
}

}  // namespace screens::lobby
