// Sends a chat line: to the human opponent as a private message within the
// game room, or, against a bot, lets the bot answer a predefined line from
// the chat matrix after 1 to 6 seconds.
#pragma once

#include "engine/support/DelayedCalls.h"
#include "frame/core/utils/RandomSource.h"
#include "online/relay/AbstractPvPGameCommand.h"

namespace online::relay {

class SendChatMessageCommand : public AbstractPvPGameCommand {
public:
    static constexpr std::size_t MAX_LINE = 1024;

    void inject(const platform::mvc::Injector& injector) override;
    void execute(platform::mvc::Event& event) override;

    // The answer's position among n lines for a sent line at position i and
    // a draw r, from the chat matrix; -1 for no answer.
    static int pickAnswer(const std::string& matrix, std::size_t n, std::size_t i, double r);

protected:
    std::string command() const override { return "chat"; }

private:
    void botAnswer(const std::string& line);

    engine::support::DelayedCalls* delayedCalls = nullptr;     // not owned
    frame::core::utils::RandomSource* randomSource = nullptr;  // not owned
};

}  // namespace online::relay
