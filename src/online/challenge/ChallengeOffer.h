// What the challenge panels are built for (PanelRequest::argument): the other
// side of the challenge, the saloon the server chose and the coin stake.
#pragma once

#include <cstdint>

#include "frame/vos/SaloonVO.h"
#include "frame/vos/UserVO.h"

namespace online::challenge {

struct ChallengeOffer {
    frame::vos::UserPtr user;
    frame::vos::SaloonPtr saloon;
    std::int32_t stake = 0;
};

}  // namespace online::challenge
