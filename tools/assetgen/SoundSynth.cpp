/*
 * Computes 16-bit samples from sine tones: an effect's pitch, glide and length come from a hash of
 * its name, and the music plays six notes above a root chosen by the saloon. Both start from a
 * silent buffer that addTone() mixes into, and the same argument gives the same sound.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace assetgen {

namespace {
std::uint32_t hashOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        h = (h ^ c) * 16777619u;
    }
    return h;
}

void addTone(std::vector<std::int16_t>& out, size_t from, size_t length, double frequency,
             double endFrequency, double amplitude) {
    double phase = 0;
    for (size_t i = 0; i < length && from + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(length);
        const double f = frequency + (endFrequency - frequency) * t;
        // Summing the phase keeps the wave continuous while the frequency glides.
        phase += 2 * std::numbers::pi * f / SOUND_SAMPLE_RATE;
        // A quick attack and a linear release keep the ends free of clicks.
        const double envelope = std::min(1.0, t * 20) * (1 - t);
        const double value = out[from + i] + amplitude * envelope * std::sin(phase) * 32767;
        // Clamped because an overlapping tone could exceed the 16-bit range.
        out[from + i] = static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0));
    }
}
}  // namespace

std::vector<std::int16_t> synthEffect(std::string_view name) {
    const std::uint32_t h = hashOf(name);
    // Gives 300 to 1199 Hz; the length below is 80 to 199 ms.
    const double base = 300 + (h % 900);
    const double sweep = ((h >> 10) % 3 == 0) ? base * 1.5 : base * (((h >> 12) % 2) ? 0.7 : 1.0);
    const size_t length = SOUND_SAMPLE_RATE * (80 + (h >> 16) % 120) / 1000;
    std::vector<std::int16_t> out(length, 0);
    addTone(out, 0, length, base, sweep, 0.4);
    return out;
}

std::vector<std::int16_t> synthMusic(int saloonIndex) {
    static constexpr double STEPS[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};
    // Two semitones up per saloon: 1 gives 196 Hz, 2 about 220.
    const double root = 196.0 * std::pow(2.0, (saloonIndex - 1) * 2 / 12.0);
    const size_t note = SOUND_SAMPLE_RATE / 4;
    std::vector<std::int16_t> out(note * std::size(STEPS), 0);
    for (size_t i = 0; i < std::size(STEPS); ++i) {
        addTone(out, i * note, note, root * STEPS[i], root * STEPS[i], 0.25);
    }
    return out;
}

}  // namespace assetgen
