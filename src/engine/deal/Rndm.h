// The seeded generator of the deal. Both players of a match rebuild the same
// table from one seed, so every state and result must be bit-exact on every
// device: the step is exact 64-bit integer arithmetic and the result one
// division in doubles.
#pragma once

#include <cstdint>

namespace engine::deal {

class Rndm {
public:
    explicit Rndm(std::uint32_t seed = 1) { setSeed(seed); }

    // The one instance the deal uses; created with seed 1.
    static Rndm& instance();

    // Sets both the seed and the running state.
    void setSeed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }
    std::uint32_t currentSeed() const { return state_; }

    // The next value in (0, 1).
    double random();

private:
    std::uint32_t seed_ = 1;
    std::uint32_t state_ = 1;
};

}  // namespace engine::deal
