// Callbacks the loop runs each turn (poll sources, frame listeners). Removing
// one from inside a callback is safe: it is skipped at once and dropped after
// the pass. One added during a pass first runs on the next pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/bind/Subscription.h"

namespace platform::runtime {

template <typename Entry>
class CallbackList {
public:
    CallbackList() : core_(std::make_shared<Core>()) {}

    [[nodiscard]] bind::Subscription add(Entry entry) {
        auto slot = std::make_shared<Slot>(Slot{std::move(entry), false});
        core_->slots.push_back(slot);
        std::weak_ptr<Core> weakCore = core_;
        std::weak_ptr<Slot> weakSlot = slot;
        return bind::Subscription([weakCore, weakSlot] {
            auto core = weakCore.lock();
            auto slot = weakSlot.lock();
            if (core && slot) {
                slot->removed = true;
                core->hasRemoved = true;
                core->compact();
            }
        });
    }

    template <typename Visit>
    void forEach(Visit&& visit) {
        std::shared_ptr<Core> core = core_;
        ++core->depth;
        const std::size_t count = core->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The slot is held for the call: removing it must not destroy the
            // callback that is running.
            std::shared_ptr<Slot> slot = core->slots[i];
            if (!slot->removed) {
                visit(slot->entry);
            }
        }
        --core->depth;
        core->compact();
    }

    template <typename Visit>
    void forEachConst(Visit&& visit) const {
        for (const auto& slot : core_->slots) {
            if (!slot->removed) {
                visit(slot->entry);
            }
        }
    }

    bool empty() const {
        return std::all_of(core_->slots.begin(), core_->slots.end(),
                           [](const auto& slot) { return slot->removed; });
    }

private:
    struct Slot {
        Entry entry;
        bool removed;
    };
    struct Core {
        std::vector<std::shared_ptr<Slot>> slots;
        int depth = 0;
        bool hasRemoved = false;

        void compact() {
            if (depth > 0 || !hasRemoved) {
                return;
            }
            hasRemoved = false;
            auto firstRemoved = std::stable_partition(
                slots.begin(), slots.end(), [](const auto& slot) { return !slot->removed; });
            std::vector<std::shared_ptr<Slot>> removed(std::make_move_iterator(firstRemoved),
                                                       std::make_move_iterator(slots.end()));
            slots.erase(firstRemoved, slots.end());
        }
    };

    std::shared_ptr<Core> core_;
};

}  // namespace platform::runtime
