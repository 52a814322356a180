// The game server's packaged answer to "getConfig" (config.xml beside this
// file, compiled in at build time).
#pragma once

#include <string_view>

namespace server::game::data {

class PackagedConfig {
public:
    PackagedConfig() = delete;
    static std::string_view xml();
};

}  // namespace server::game::data
