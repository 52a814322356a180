/*
 * Compares the player's list of open saloon ids with the model's saloons and opens those that
 * match and are still closed. The event's data decides whether this happens silently or with an
 * alert and a change of current saloon. The player must therefore be updated before this runs.
 */
#include "online/data/UpdateSaloonsCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/core/events/PanelRequest.h"
#include "frame/models/GameModel.h"
#include "online/data/SocialShare.h"

namespace online::data {

void UpdateSaloonsCommand::inject(const platform::mvc::Injector& injector) {
    frame::core::commands::AbstractWorldEngineCommand::inject(injector);
    ports_.inject(injector);
}

bool UpdateSaloonsCommand::announces(const platform::mvc::Event& event) {
    if (const auto* flag = event.dataAs<bool>()) {
        return *flag;
    }
    if (const auto* json = event.dataAs<nlohmann::json>()) {
        // A JSON object counts as a user record whatever it holds; JSON null, numbers and text do
        // not announce.
        return json->is_object() || (json->is_boolean() && json->get<bool>());
    }
    return false;
}

void UpdateSaloonsCommand::execute(platform::mvc::Event& event) {
    if (gameModel != nullptr && gameModel->player.get()) {
        frame::models::GameModel& model = *gameModel;
        const bool announce = announces(event);
        const std::vector<std::string> open = model.player.get()->saloons.get();
        // A copy, since making a saloon current may run listeners that replace the list.
        const std::vector<frame::vos::SaloonPtr> saloons = model.saloons.get();
        for (std::size_t index = 0; index < saloons.size(); ++index) {
            const frame::vos::SaloonPtr& saloon = saloons[index];
            // Skipping saloons already open means a repeated record raises no second alert.
            if (!saloon || saloon->opened.get() ||
                std::find(open.begin(), open.end(), saloon->id.get()) == open.end()) {
                continue;
            }
            saloon->opened = true;
            if (!announce) {
                continue;
            }
            SocialShare* share = ports_.share;
            // The position in the whole list, not among the newly opened; it is captured by value
            // because the button is pressed after the loop has moved on.
            const std::string indexText = std::to_string(index);
            frame::core::events::PanelRequest alert;
            alert.descriptor = {{"panel", "AlertPanel"},
                                {"title", textKey("saloon_unlocked_title")},
                                {"message", textKey("saloon_unlocked_body")},
                                {"buttons", {"share"}},
                                {"design", "alert_unlockCity"},
                                {"saloonId", saloon->id.get()}};
            alert.buttonCallback = [share, indexText] {
                if (share != nullptr) {
                    share->shareUnlockCity(indexText);
                }
            };
            alert.argument = saloon;
            addPanel(dispatcher, std::move(alert));
            // Has to precede the next assignment, which overwrites the previous saloon. If B and C
            // open in one pass while A is current, the pass ends with B as oldSaloon and C as
            // current.
            model.oldSaloon = model.currentSaloon.get();
            model.currentSaloon = saloon;
        }
    }
    // Runs even without a model or player, since the first-load chain relies on this callback to
    // reach its join.
    if (event.callback) {
        event.callback();
    }
}

}  // namespace online::data
