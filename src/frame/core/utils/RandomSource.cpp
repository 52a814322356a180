/*
 * Keeps one shared random source in a function-local slot and lets setGeneral swap it. The default
 * and seeded sources turn two engine outputs into each real; the scripted one replays its list.
 */
#include "frame/core/utils/RandomSource.h"

namespace frame::core::utils {

namespace {

std::shared_ptr<RandomSource>& generalSlot() {
    static std::shared_ptr<RandomSource> slot = std::make_shared<DefaultRandomSource>();
    return slot;
}

// 53 random bits give every double of [0, 1) on the grid 2^-53, never 1.
double unitFromEngine(std::mt19937& engine) {
    const std::uint64_t high = engine() >> 5;  // 27 bits
    const std::uint64_t low = engine() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

}  // namespace

RandomSource& RandomSource::general() {
    // The reference holds only until the next setGeneral, which gives up the slot's share of the
    // old source.
    return *generalSlot();
}

void RandomSource::setGeneral(std::shared_ptr<RandomSource> source) {
    generalSlot() = source ? std::move(source) : std::make_shared<DefaultRandomSource>();
}

DefaultRandomSource::DefaultRandomSource() : engine_(std::random_device{}()) {}

double DefaultRandomSource::next() {
    return unitFromEngine(engine_);
}

double SeededRandomSource::next() {
    return unitFromEngine(engine_);
}

double ScriptedRandomSource::next() {
    if (values_.empty()) {
        return 0.0;
    }
    // With three values, the fourth draw has draws_ at 3, and 3 % 3 = 0 starts the list again. An
    // empty list returns earlier, which avoids a modulo by zero and leaves draws_ unchanged.
    const double value = values_[static_cast<size_t>(draws_) % values_.size()];
    ++draws_;
    return value;
}

}  // namespace frame::core::utils
