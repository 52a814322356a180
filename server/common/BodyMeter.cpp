#include "server/common/BodyMeter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace server::common {

namespace {

// Chunk-size lines and trailer lines longer than this are left to the parser
// to refuse; the meter stops counting a body it can no longer follow.
constexpr std::size_t MAX_CHUNK_LINE = 1024;

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The first value of a header, as the parser reads it (first one wins).
std::optional<std::string> header(std::string_view head, std::string_view name) {
    std::size_t start = head.find('\n');
    while (start != std::string_view::npos && start + 1 < head.size()) {
        const std::size_t end = head.find('\n', start + 1);
        std::string_view line = head.substr(
            start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && lower(trim(line.substr(0, colon))) == name) {
            return std::string(trim(line.substr(colon + 1)));
        }
        start = end;
    }
    return std::nullopt;
}

}  // namespace

void BodyMeter::reset() {
    phase_ = Phase::Head;
    verdict_ = Verdict::Fine;
    head_.clear();
    line_.clear();
    body_ = 0;
    left_ = 0;
}

BodyMeter::Verdict BodyMeter::take(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size() && verdict_ == Verdict::Fine; ++i) {
        const char byte = bytes[i];
        switch (phase_) {
            case Phase::Head:
                head_.push_back(byte);
                if (head_.size() > maxHead_) {
                    verdict_ = Verdict::HeadTooLarge;
                } else if (head_.size() >= 2 && head_.back() == '\n' &&
                           (head_[head_.size() - 2] == '\n' ||
                            (head_.size() >= 3 && head_[head_.size() - 2] == '\r' &&
                             head_[head_.size() - 3] == '\n'))) {
                    endOfHead();
                }
                break;
            case Phase::Length: {
                const auto count = static_cast<std::uint64_t>(
                    std::min<std::size_t>(bytes.size() - i, static_cast<std::size_t>(left_)));
                body_ += count;
                left_ -= count;
                i += static_cast<std::size_t>(count) - 1;
                if (left_ == 0) {
                    phase_ = Phase::Done;
                }
                break;
            }
            case Phase::Unbounded:
                body_ += bytes.size() - i;
                i = bytes.size() - 1;
                if (body_ > maxBody_) {
                    verdict_ = Verdict::BodyTooLarge;
                }
                break;
            case Phase::Refuse:
                verdict_ = Verdict::BodyTooLarge;
                break;
            case Phase::Done:
                return verdict_;
            default:
                takeChunked(byte);
                break;
        }
    }
    return verdict_;
}

void BodyMeter::endOfHead() {
    const std::string method = head_.substr(0, head_.find(' '));
    const std::optional<std::string> encoding = header(head_, "transfer-encoding");
    const std::optional<std::string> length = header(head_, "content-length");
    head_.clear();
    head_.shrink_to_fit();
    if (encoding && lower(*encoding) == "chunked") {
        phase_ = Phase::ChunkSize;
        return;
    }
    if (length) {
        std::uint64_t declared = 0;
        auto [end, error] =
            std::from_chars(length->data(), length->data() + length->size(), declared);
        if (error != std::errc() || end != length->data() + length->size()) {
            // The parser refuses a length it cannot read; nothing to follow.
            phase_ = Phase::Done;
            return;
        }
        if (declared > maxBody_) {
            phase_ = Phase::Refuse;
            return;
        }
        left_ = declared;
        phase_ = declared == 0 ? Phase::Done : Phase::Length;
        return;
    }
    // A request that may carry a body but says neither how long nor how it
    // is framed is read to the end of the stream.
    const bool mayHaveBody = method == "POST" || method == "PUT" || method == "PATCH" ||
                             method == "DELETE" || method == "PRI";
    phase_ = mayHaveBody ? Phase::Unbounded : Phase::Done;
}

void BodyMeter::takeChunked(char byte) {
    switch (phase_) {
        case Phase::ChunkSize:
        case Phase::Trailer:
            if (byte != '\n') {
                line_.push_back(byte);
                if (line_.size() > MAX_CHUNK_LINE) {
                    phase_ = Phase::Done;
                }
                return;
            }
            if (phase_ == Phase::Trailer) {
                if (trim(line_).empty()) {
                    phase_ = Phase::Done;
                }
                line_.clear();
                return;
            }
            {
                std::string_view size = trim(std::string_view(line_).substr(0, line_.find(';')));
                std::uint64_t chunk = 0;
                auto [end, error] =
                    std::from_chars(size.data(), size.data() + size.size(), chunk, 16);
                line_.clear();
                if (size.empty() || error != std::errc() || end != size.data() + size.size()) {
                    phase_ = Phase::Done;
                    return;
                }
                if (chunk == 0) {
                    phase_ = Phase::Trailer;
                    return;
                }
                if (chunk > maxBody_ || body_ + chunk > maxBody_) {
                    verdict_ = Verdict::BodyTooLarge;
                    return;
                }
                left_ = chunk;
                phase_ = Phase::ChunkData;
            }
            return;
        case Phase::ChunkData:
            ++body_;
            if (--left_ == 0) {
                phase_ = Phase::ChunkEnd;
            }
            return;
        case Phase::ChunkEnd:
            if (byte == '\n') {
                phase_ = Phase::ChunkSize;
            }
            return;
        default:
            return;
    }
}

}  // namespace server::common
