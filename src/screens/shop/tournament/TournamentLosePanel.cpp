#include "screens/shop/tournament/TournamentLosePanel.h"

#include "frame/sound/Sounds.h"

namespace screens::shop::tournament {

TournamentLosePanel::TournamentLosePanel(TournamentShare& social,
                                         frame::core::utils::RandomSource& random, int numPlayers)
    : TournamentResultPanel(social, random, numPlayers, "tournamentLost") {
    subtitleKey = "you_lose";
    sound = frame::sound::Sounds::TOURNAMENT_LOSE;
    defaultTransitionType = TRANSITION_FADE;
}

std::shared_ptr<platform::gpu::Image> TournamentLosePanel::createMascot(
    const std::string& art, platform::gpu::Point position) {
    return TournamentResultPanel::createMascot(art, position);
}

std::shared_ptr<ui::controls::GpuButton> TournamentLosePanel::createBtn(const std::string& key) {
    // On the loser's popup the play-again button is the green one without a price.
    return view().initButtons({ui::popup::ButtonItem(key, "-1")}, handler());
}

}  // namespace screens::shop::tournament
