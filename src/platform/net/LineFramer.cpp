/*
 * Splits incoming chunks at line feeds, carrying an unfinished line from one feed to the next in a
 * buffer. Depending on the overflow mode, an oversized line is skipped up to its line feed or
 * fails the framer until a reset.
 */
#include "platform/net/LineFramer.h"

namespace platform::net {

bool LineFramer::feed(std::string_view bytes, const LineHandler& onLine,
                      const OversizeHandler& onOversize) {
    const std::size_t resets = resets_;
    std::size_t position = 0;
    while (!failed_ && position < bytes.size()) {
        std::size_t newline = bytes.find('\n', position);
        std::string_view segment =
            bytes.substr(position, newline == std::string_view::npos ? std::string_view::npos
                                                                     : newline - position);
        if (skipping_) {
            if (newline == std::string_view::npos) {
                return true;
            }
            skipping_ = false;
        } else if (pending_.size() + segment.size() > maxLineBytes_) {
            pending_.clear();
            if (!oversize(onOversize)) {
                return false;
            }
            // If the line feed is already in this chunk, the oversized line ends here; otherwise
            // later bytes are dropped up to it.
            skipping_ = newline == std::string_view::npos;
        } else if (newline == std::string_view::npos) {
            pending_.append(segment);
        } else if (pending_.empty()) {
            // Passed without copying, so the view lasts only as long as the caller's bytes.
            onLine(segment);
        } else {
            pending_.append(segment);
            std::string line;
            // Emptied before the call, so a handler that resets the framer cannot clear the text
            // it is reading.
            line.swap(pending_);
            onLine(line);
        }
        if (newline == std::string_view::npos) {
            break;
        }
        if (resets != resets_) {
            return true;
        }
        position = newline + 1;
    }
    return !failed_;
}

bool LineFramer::oversize(const OversizeHandler& onOversize) {
    if (onOversize) {
        onOversize();
    }
    if (overflow_ == Overflow::Fail) {
        failed_ = true;
    }
    return !failed_;
}

void LineFramer::reset() {
    pending_.clear();
    skipping_ = false;
    failed_ = false;
    ++resets_;
}

}  // namespace platform::net
