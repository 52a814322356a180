// Tells the lobby whether the cross-promotion popup can open: its rotation
// has been registered and is ready.
#pragma once

#include "screens/lobby/LobbyServices.h"

namespace screens::shop::promo {

class PromotionReadiness final : public screens::lobby::PromotionData {
public:
    bool isPromoDataReady() const override;
};

}  // namespace screens::shop::promo
