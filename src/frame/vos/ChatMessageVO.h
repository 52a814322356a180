// One chat line as the in-game chat shows it.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace frame::vos {

struct ChatMessageVO;
using ChatMessagePtr = std::shared_ptr<ChatMessageVO>;

struct ChatMessageVO {
    static constexpr const char* SYSTEM = "system";
    static constexpr const char* PLAYER = "player";
    static constexpr const char* OPPONENT = "opponent";

    ChatMessageVO(std::string type, std::string text)
        : type(std::move(type)), text(std::move(text)) {}

    std::string type;
    // Already localised.
    std::string text;
};

}  // namespace frame::vos
