// Watches the bytes of one HTTP request as the parser takes them, so a body
// is refused the moment it passes the limit instead of after it has been
// buffered whole: a declared length over the limit at its first byte, a
// chunked body or one that runs to the end of the stream as soon as its data
// add up to more. The head is bounded too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server::common {

class BodyMeter {
public:
    enum class Verdict { Fine, BodyTooLarge, HeadTooLarge };

    BodyMeter(std::size_t maxBodyBytes, std::size_t maxHeadBytes)
        : maxBody_(maxBodyBytes), maxHead_(maxHeadBytes) {}

    // A new request starts with the next byte.
    void reset();
    // Takes the next bytes the parser reads; once it is not Fine it stays so
    // until reset.
    Verdict take(std::string_view bytes);
    Verdict verdict() const { return verdict_; }
    // Body bytes (chunk data for a chunked body) seen so far.
    std::uint64_t bodyBytes() const { return body_; }

private:
    enum class Phase {
        Head,
        Length,
        Unbounded,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailer,
        // A declared length over the limit: the head is let through so the
        // parser answers it, the first byte of the body is not.
        Refuse,
        Done
    };

    void endOfHead();
    void takeChunked(char byte);

    std::size_t maxBody_;
    std::size_t maxHead_;
    Phase phase_ = Phase::Head;
    Verdict verdict_ = Verdict::Fine;
    std::string head_;
    std::string line_;
    std::uint64_t body_ = 0;
    std::uint64_t left_ = 0;
};

}  // namespace server::common
