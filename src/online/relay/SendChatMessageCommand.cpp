#include "online/relay/SendChatMessageCommand.h"

#include <algorithm>
#include <cmath>

#include "frame/locale/Loc.h"
#include "frame/models/GameModel.h"
#include "platform/debug/Log.h"

namespace online::relay {
namespace {

std::vector<double> matrixValues(const std::string& matrix) {
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= matrix.size()) {
        std::size_t comma = matrix.find(',', start);
        std::string item =
            matrix.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        double value = std::strtod(item.c_str(), &end);
        values.push_back(end != item.c_str() && std::isfinite(value) ? value : 0.0);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return values;
}

}  // namespace

void SendChatMessageCommand::inject(const platform::mvc::Injector& injector) {
    AbstractPvPGameCommand::inject(injector);
    delayedCalls = injector.get<engine::support::DelayedCalls>();
    randomSource = injector.get<frame::core::utils::RandomSource>();
}

void SendChatMessageCommand::execute(platform::mvc::Event& event) {
    const auto* line = event.dataAs<std::string>();
    if (line == nullptr || gameModel == nullptr || line->empty()) {
        return;
    }
    if (line->size() > MAX_LINE) {
        platform::debug::Log::warn("relay", "chat line too long; not sent");
        return;
    }
    if (gameModel->pvp.get() && !gameModel->isVirtual.get()) {
        if (inRoom() && room) {
            room->sendChatMessage(*line, gameModel->opponentId.get(), roomId());
        }
        return;
    }
    botAnswer(*line);
}

int SendChatMessageCommand::pickAnswer(const std::string& matrix, std::size_t n, std::size_t i,
                                       double r) {
    const std::vector<double> values = matrixValues(matrix);
    if (n == 0 || i >= n || values.size() < (i + 1) * n) {
        return -1;
    }
    double sum = 0;
    for (std::size_t j = 0; j < n; ++j) {
        sum += values[i * n + j];
        if (r <= sum) {
            return static_cast<int>(j);
        }
    }
    return -1;
}

void SendChatMessageCommand::botAnswer(const std::string& line) {
    frame::models::GameModel& model = *gameModel;
    const double chance = model.botChatChance.get();
    if (!(chance > 0)) {
        return;
    }
    frame::core::utils::RandomSource& random =
        randomSource != nullptr ? *randomSource : frame::core::utils::RandomSource::general();
    if (random.next() > model.botAnswerChance.get()) {
        return;
    }
    const std::vector<std::string>& lines = model.chatMessages.get();
    auto at = std::find(lines.begin(), lines.end(), line);
    if (at == lines.end()) {
        return;
    }
    const int answer = pickAnswer(model.chatMatrix.get(), lines.size(),
                                  static_cast<std::size_t>(at - lines.begin()), random.next());
    if (answer < 0 || delayedCalls == nullptr) {
        return;
    }
    const std::string key = lines[static_cast<std::size_t>(answer)];
    frame::models::GameModel* target = gameModel;
    delayedCalls->delayedCall(1 + 5 * random.next(), [target, key] {
        target->chatMessage = std::make_shared<frame::vos::ChatMessageVO>(
            frame::vos::ChatMessageVO::OPPONENT, frame::locale::Loc::tr(key));
    });
}

}  // namespace online::relay
