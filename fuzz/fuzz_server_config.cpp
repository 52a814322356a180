// The game server's configuration reply (XML).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/data/ConfigReader.h"
#include "platform/debug/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::debug::LogCapture* quiet = new platform::debug::LogCapture();
    quiet->clear();
    online::data::ConfigReader::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
