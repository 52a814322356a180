// The cup block of a tournament result: the winner's title, cup and gold
// card, or the loser's, with the size badge of the tournament. Its origin is
// the popup's horizontal centre and top; the result panels animate its parts.
#pragma once

#include <memory>
#include <string>

#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "screens/shop/results/ResultAvatar.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::results {

class TournamentBlock : public ui::gpu::GpuAbstractView {
public:
    TournamentBlock(std::string design, ResultUser user, int entrants);

    bool isWinner() const { return design_ == "tournamentResult"; }
    platform::gpu::TextField* titleTxt() const { return titleTxt_.get(); }
    platform::gpu::Image* cupImg() const { return cupImg_.get(); }
    platform::gpu::Image* countImg() const { return countImg_.get(); }
    platform::gpu::Container* avaClip() const { return avaClip_.get(); }

    // The panels' layout step; the block keeps its own layout.
    void redraw() {}
    void destroy(bool flag = false) override;

protected:
    void onStage() override;

private:
    std::string design_;
    ResultUser user_;
    int entrants_;
    std::shared_ptr<platform::gpu::TextField> titleTxt_;
    std::shared_ptr<platform::gpu::Image> cupImg_;
    std::shared_ptr<platform::gpu::Image> countImg_;
    std::shared_ptr<ResultAvatar> avaClip_;
};

}  // namespace screens::shop::results
