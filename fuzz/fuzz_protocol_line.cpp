// One line of the game-server protocol as the client receives it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/debug/Log.h"
#include "platform/net/GameClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::debug::LogCapture* quiet = new platform::debug::LogCapture();
    quiet->clear();
    static platform::net::GameClient* client = new platform::net::GameClient();
    client->handleLine(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
