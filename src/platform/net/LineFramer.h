// Cuts a byte stream into lines of at most a given length. The client skips an
// oversized line and reads on; the server refuses the connection instead.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/net/Protocol.h"

namespace platform::net {

class LineFramer {
public:
    enum class Overflow { SkipLine, Fail };
    using LineHandler = std::function<void(std::string_view line)>;
    using OversizeHandler = std::function<void()>;

    explicit LineFramer(Overflow overflow, std::size_t maxLineBytes = protocol::MAX_LINE_BYTES)
        : overflow_(overflow), maxLineBytes_(maxLineBytes) {}

    // Calls onLine for every complete line (line feed removed) and onOversize
    // for every line over the limit. Returns false once it has failed; a failed
    // framer ignores everything after. A reset from inside onLine ends the
    // feed: the rest of the chunk belongs to the stream that was reset.
    bool feed(std::string_view bytes, const LineHandler& onLine, const OversizeHandler& onOversize);

    bool failed() const { return failed_; }
    void reset();

private:
    bool oversize(const OversizeHandler& onOversize);

    Overflow overflow_;
    std::size_t maxLineBytes_;
    std::string pending_;
    bool skipping_ = false;
    bool failed_ = false;
    // Counts resets, so that a feed notices one made by its own handler.
    std::size_t resets_ = 0;
};

}  // namespace platform::net
