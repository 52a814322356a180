// Command factories by command class name. The modules that build commands
// register them here before the application core is built (the composition
// root calls each module's registration); the core looks a row's command up
// here, and a row whose command is not registered still routes its event to
// the listeners.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/mvc/Command.h"
#include "platform/mvc/CommandMap.h"

namespace frame::core {

class CommandRegistry {
public:
    // Throws std::invalid_argument for a name that no row of the command table
    // uses (a misspelt name would never run), std::logic_error for a name
    // registered twice or an empty factory.
    void registerCommandFactory(const std::string& command, platform::mvc::CommandFactory factory);

    template <typename C>
    void registerCommand(const std::string& command) {
        static_assert(std::is_base_of_v<platform::mvc::Command, C>, "not a command");
        registerCommandFactory(command, [] { return std::make_shared<C>(); });
    }

    // The factory, or an empty one when the command is not registered.
    platform::mvc::CommandFactory find(std::string_view command) const;
    bool has(std::string_view command) const;
    size_t size() const { return factories_.size(); }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, platform::mvc::CommandFactory, StringHash, std::equal_to<>>
        factories_;
};

}  // namespace frame::core
