/*
 * Computes where each seat of the bracket goes and builds them all in the constructor, with
 * connector art in a container behind them. The two sides mirror each other: each further column
 * halves the seats and doubles the row pitch, towards the final pair in the middle. Seats are kept
 * in a map by name, which is how the view and the screen address them.
 */
#include "screens/lobby/tournament/PlayersClip.h"

#include <cmath>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/Image.h"
#include "ui/gpu/UiContext.h"

namespace screens::lobby::tournament {

namespace {

std::optional<platform::gpu::Texture> texture(const std::string& name) {
    if (auto* assets = ui::gpu::UiContext::services().assets) {
        return assets->getTexture(name);
    }
    return std::nullopt;
}

}  // namespace

// lastX_ is the x of the outermost right column. Its initializer reads playersCnt_, which the
// class declares first and which is therefore already set.
PlayersClip::PlayersClip(int playersCnt)
    : playersCnt_(playersCnt == 8 ? 8 : 4), lastX_(playersCnt_ == 8 ? 612 : 440) {
    setName("PlayersClip");
    setTouchable(false);
    build();
}

std::string PlayersClip::seatName(std::size_t column, std::size_t index) {
    return std::to_string(column) + "_" + std::to_string(index);
}

// Seats per side halve down to one: 4, 2, 1 is three columns and 8, 4, 2, 1 is four.
std::size_t PlayersClip::columnsFor(int playersCnt) {
    return playersCnt == 8 ? 4 : 3;
}

void PlayersClip::build() {
    std::vector<platform::gpu::Texture> textures;
    if (auto* assets = ui::gpu::UiContext::services().assets) {
        textures = assets->getTextures("TourUserBg8");
    }
    const float seatHeight = textures.empty() ? 84 : static_cast<float>(textures.front().height());
    const std::size_t columns = columnsFor(playersCnt_);
    // Connectors and the centre piece lie behind the seats.
    auto back = Container::create("paths");
    addChild(back);
    std::vector<std::shared_ptr<GpuTourPlayer>> seats;
    for (std::size_t c = 0; c < columns; ++c) {
        const bool last = c + 1 == columns;
        // With P = 4, column 1 has half = 2 and pitch = 170, and seats 84 high get top = 43, which
        // centres each on the two seats that feed it.
        const std::size_t half = static_cast<std::size_t>(playersCnt_) >> c;
        const float pitch = CELL * static_cast<float>(1 << c);
        const float top = c == 0 ? 0 : std::trunc((pitch - seatHeight) / 2);
        const float leftX = c == 0 ? 0 : CELL * static_cast<float>(c) - 1;
        float rightX = c == 0 ? lastX_ : lastX_ - CELL * static_cast<float>(c);
        if (last) {
            rightX += playersCnt_ == 4 ? 5 : 4;
        }
        auto path = texture("TourPath" + std::to_string(c) + "0000");
        for (std::size_t i = 0; i < 2 * half; ++i) {
            // Indices run down the left side, then down the right: 0 to 3 and 4 to 7 in the first
            // column for P = 4.
            const bool right = i >= half;
            const std::size_t row = right ? i - half : i;
            auto seat = ui::gpu::GpuAbstractView::make<GpuTourPlayer>(textures, last);
            seat->setName(seatName(c, i));
            seat->setPosition(right ? rightX : leftX, top + pitch * static_cast<float>(row));
            players_[seat->name()] = seat;
            seats.push_back(seat);
            // One connector serves a pair of seats and is hung on the upper one; the final pair
            // has none.
            if (!last && row % 2 == 0 && path) {
                auto connector = platform::gpu::Image::create(*path);
                const float middle = seat->y() + seat->background().height() / 2;
                if (right) {
                    // A scale of -1 draws the art leftwards from its x, so it starts 11 inside the
                    // seat's left edge.
                    connector->setScaleX(-1);
                    connector->setPosition(seat->x() + 11, middle);
                } else {
                    connector->setPosition(seat->x() + seat->background().width() - 14, middle);
                }
                back->addChild(connector);
                ++connectors_;
            }
            if (last && !right) {
                if (auto centre = texture("TourCenter0000")) {
                    auto piece = platform::gpu::Image::create(*centre);
                    piece->setPosition(seat->x(), seat->y() - (playersCnt_ == 4 ? 4 : 2));
                    back->addChild(piece);
                }
            }
        }
    }
    // Seats are added column by column; going through players_ instead would follow name order,
    // where "0_10" comes before "0_2".
    for (auto& seat : seats) {
        addChild(seat);
    }
}

GpuTourPlayer* PlayersClip::getPlayer(const std::string& name) const {
    auto found = players_.find(name);
    return found == players_.end() ? nullptr : found->second.get();
}

// Clearing players_ makes getPlayer() return null from here on, so late calls for a seat find
// nothing.
void PlayersClip::destroy() {
    for (auto& [name, seat] : players_) {
        seat->destroy();
    }
    players_.clear();
    removeChildren();
    removeFromParent();
}

}  // namespace screens::lobby::tournament
