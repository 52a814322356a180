/*
 * Merges descriptor readiness, a wake-up from another thread and a time-out into one poll. wake()
 * adds to an eventfd counter that stays readable until wait() reads it, so a wake-up sent before
 * the sleep still ends it. If no eventfd could be created, waits go on but wake() does nothing.
 */
#include "platform/runtime/DescriptorWait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace platform::runtime {

DescriptorWait::DescriptorWait() : wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

DescriptorWait::~DescriptorWait() {
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

bool DescriptorWait::wait(const std::vector<WaitDescriptor>& descriptors, std::int64_t timeoutMs) {
    std::vector<pollfd> fds;
    fds.reserve(descriptors.size() + 1);
    if (wakeFd_ >= 0) {
        fds.push_back(pollfd{wakeFd_, POLLIN, 0});
    }
    for (const WaitDescriptor& descriptor : descriptors) {
        short events = 0;
        if (descriptor.read) {
            events |= POLLIN;
        }
        if (descriptor.write) {
            events |= POLLOUT;
        }
        fds.push_back(pollfd{descriptor.fd, events, 0});
    }
    // poll takes an int, so a longer wait is cut to INT_MAX ms, about 24.8 days.
    const int timeout =
        timeoutMs < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(timeoutMs, INT_MAX));
    int ready = ::poll(fds.data(), fds.size(), timeout);
    if (ready < 0) {
        // A signal ended the wait early; the loop looks at the time again.
        return errno == EINTR;
    }
    // Reading resets the counter, so several wake-ups count as one and the next poll can sleep.
    if (wakeFd_ >= 0 && (fds[0].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] auto read = ::read(wakeFd_, &count, sizeof count);
    }
    return ready > 0;
}

void DescriptorWait::wake() {
    if (wakeFd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
    }
}

}  // namespace platform::runtime
