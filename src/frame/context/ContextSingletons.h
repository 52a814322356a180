// Forward declarations of the framework singletons that Context hands out.
// Their classes live in their own modules; Context only keeps pointers.
#pragma once

namespace platform::mvc {
class EventDispatcher;
}
namespace platform::net {
class GameClient;
}
namespace frame::storage {
class StorageManager;
}
namespace frame::locale {
class LangManager;
}
namespace frame::load {
class LoadController;
}
namespace frame::sound {
class SoundModel;
}
namespace services::remote {
class ServerQueue;
class CallsMap;
}  // namespace services::remote
namespace services::account {
class UserModel;
}
namespace services::store {
class ProductsModel;
}
