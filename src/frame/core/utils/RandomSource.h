// The general random source that the utilities, the bot and the match
// commands draw from (the deal has its own seeded generator). The app uses the
// default source; tests install a seeded one so draws repeat exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace frame::core::utils {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A real drawn uniformly from [0, 1).
    virtual double next() = 0;

    // The source every utility draws from.
    static RandomSource& general();
    // Replaces the general source; nullptr puts the default back.
    static void setGeneral(std::shared_ptr<RandomSource> source);
};

// std::mt19937 seeded from std::random_device.
class DefaultRandomSource final : public RandomSource {
public:
    DefaultRandomSource();
    double next() override;

private:
    std::mt19937 engine_;
};

// The same sequence for the same seed, on every machine.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : engine_(seed) {}
    double next() override;

private:
    std::mt19937 engine_;
};

// Hands out the given values in turn, then starts again; for tests that need
// a draw at an exact point of the range.
class ScriptedRandomSource final : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<double> values) : values_(std::move(values)) {}
    double next() override;
    int draws() const { return draws_; }

private:
    std::vector<double> values_;
    int draws_ = 0;
};

}  // namespace frame::core::utils
