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
namespace frame::loading {
class LoadController;
}
namespace frame::sound {
class SoundModel;
}
namespace services::remoting {
class ServerQueue;
}
namespace services::web {
class CallsMap;
}
namespace services::account {
class UserModel;
}
namespace services::store {
class ProductsModel;
}
