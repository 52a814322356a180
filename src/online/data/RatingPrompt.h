// The rate-this-game request's answer: the platform's rating prompt through
// the web-call catalogue, and the stored flag that the player has rated, so
// the request is not offered again. Implemented by the composition root.
#pragma once

namespace online::data {

class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    virtual void rateGame() = 0;
};

}  // namespace online::data
