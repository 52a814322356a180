// A list that tells its listeners of every add and remove, and of a reset
// when it is replaced whole.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/bind/Subscription.h"

namespace platform::bind {

// Keeps items in a vector and tells listeners after each change has been made. The changing
// methods all end in tell(): push_back() by way of insert(), remove() by way of removeAt(), and
// clear() by way of assign(). A subscription shares its entry with the listener list but holds the
// list itself weakly, so it may outlive the list.
enum class ListChange { Added, Removed, Reset };

template <typename T>
class ObservableList {
public:
    // For Added and Removed, index and item say which; for Reset, index is 0
    // and item is a default value.
    using Listener = std::function<void(ListChange, size_t index, const T& item)>;

    ObservableList() = default;
    explicit ObservableList(std::vector<T> items) : items_(std::move(items)) {}
    // A copy would share listeners_ through its pointer, and its changes would reach the
    // subscribers of the first list.
    ObservableList(const ObservableList&) = delete;
    ObservableList& operator=(const ObservableList&) = delete;

    const std::vector<T>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](size_t index) const { return items_[index]; }
    const T& at(size_t index) const { return items_.at(index); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void push_back(T item) { insert(items_.size(), std::move(item)); }
    void insert(size_t index, T item) {
        // An index past the end appends: with 3 items, index 10 becomes 3, and listeners are told
        // 3.
        index = std::min(index, items_.size());
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        tell(ListChange::Added, index, items_[index]);
    }
    // Removes and returns the item at index; the index must be valid.
    T removeAt(size_t index) {
        // at() throws on a bad index before anything has changed. The item is moved out so that
        // listeners can still see it after the erase; index is where it stood.
        T item = std::move(items_.at(index));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        tell(ListChange::Removed, index, item);
        return item;
    }
    bool remove(const T& item) {
        // Only the first equal item goes. When there is none, nobody is told.
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) {
            return false;
        }
        removeAt(static_cast<size_t>(it - items_.begin()));
        return true;
    }
    void clear() { assign({}); }
    void assign(std::vector<T> items) {
        items_ = std::move(items);
        // Told even when the new items equal the old ones. T needs a default constructor for this.
        tell(ListChange::Reset, 0, T{});
    }

    [[nodiscard]] Subscription onChange(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), true});
        listeners_->push_back(entry);
        std::weak_ptr<std::vector<std::shared_ptr<Entry>>> weak = listeners_;
        return Subscription([weak, entry] {
            // Erasing the entry is not enough while tell() is running, since its snapshot still
            // holds it; the flag stops the call.
            entry->alive = false;
            if (auto list = weak.lock()) {
                std::erase(*list, entry);
            }
        });
    }

private:
    struct Entry {
        Listener listener;
        bool alive;
    };
    void tell(ListChange change, size_t index, const T& item) {
        // The copy lets a listener subscribe or unsubscribe during the loop. One added meanwhile
        // hears only later changes.
        auto snapshot = *listeners_;
        for (const auto& entry : snapshot) {
            if (entry->alive) {
                entry->listener(change, index, item);
            }
        }
    }
    std::vector<T> items_;
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> listeners_ =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace platform::bind
