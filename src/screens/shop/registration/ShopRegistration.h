// Registers the coin and ticket shops and the head-to-head result panels with
// the panel factory, so every screen and online play opens them by class
// name. A shop's success continuation is the request's button callback, its
// give-up the close callback; a result panel reads "logout" from the
// descriptor and takes the opponent from the game model when it is made.
#pragma once

namespace frame::models {
class GameModel;
}
namespace services::store {
class ProductsModel;
}
namespace screens::shop::results {
class ResultShare;
}

namespace screens::shop {

// Every service must outlive the registration (the app owns them all).
struct ShopServices {
    services::store::ProductsModel& products;
    frame::models::GameModel& gameModel;
    results::ResultShare& share;
};

void registerShop(const ShopServices& services);
void unregisterShop();

}  // namespace screens::shop
