#include "engine/deal/Rndm.h"

namespace engine::deal {
namespace {

constexpr std::uint64_t MULTIPLIER = 16807;
constexpr std::uint64_t MODULUS = 2147483647;
// Added to every result so that none is exactly 0; part of the deal's contract.
constexpr double OFFSET = 0.000000000233;

}  // namespace

Rndm& Rndm::instance() {
    static Rndm shared(1);
    return shared;
}

void Rndm::setSeed(std::uint32_t seed) {
    seed_ = seed;
    state_ = seed;
}

double Rndm::random() {
    // x mod (2^31 - 1) as (x & M) + (x >> 31), folded once more: the same
    // value as the division, which the deal cannot afford 52 times a deal.
    const std::uint64_t product = static_cast<std::uint64_t>(state_) * MULTIPLIER;
    std::uint64_t folded = (product & MODULUS) + (product >> 31);
    if (folded >= MODULUS) {
        folded -= MODULUS;
    }
    state_ = static_cast<std::uint32_t>(folded);
    return static_cast<double>(state_) / static_cast<double>(MODULUS) + OFFSET;
}

}  // namespace engine::deal
