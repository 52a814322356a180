// The display a lost or failed game-server connection asks for (the GPU
// space's connection-lost panel, whose message key is
// InitConnectionCommand::DISCONNECT_TYPE). Mapped in the injector by the frame.
#pragma once

namespace online::commands {

class ConnectionLostDisplay {
public:
    virtual ~ConnectionLostDisplay() = default;
    virtual void show() = 0;
};

}  // namespace online::commands
