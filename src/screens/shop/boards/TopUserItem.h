// Yesterday's winner card of the hall of fame: the card art with the slot's
// icon, the title, the winner's name up to its first "_", the value and a
// small avatar. It has no rank, medal or frame.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "screens/shop/boards/UserItem.h"

namespace screens::shop::boards {

class TopUserItem : public UserItem {
public:
    TopUserItem(frame::vos::UserPtr user, std::string metric, int slot);

    int slot() const { return slot_; }
    platform::gpu::TextField* titleText() const { return title_.get(); }
    platform::gpu::TextField* winnerName() const { return winnerName_.get(); }
    platform::gpu::TextField* winnerValue() const { return winnerValue_.get(); }

protected:
    void drawScreen() override;

private:
    int slot_;
    std::shared_ptr<platform::gpu::TextField> title_;
    std::shared_ptr<platform::gpu::TextField> winnerName_;
    std::shared_ptr<platform::gpu::TextField> winnerValue_;
};

}  // namespace screens::shop::boards
