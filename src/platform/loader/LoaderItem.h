// One download of the bulk loader, known by its name. It ends exactly once,
// with its content or with a failure, and tells its listeners which.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Sound.h"
#include "platform/gpu/TextureSource.h"

namespace platform::loader {

class BulkLoader;

enum class ItemType {
    Auto,  // from the address: its extension; without one a packaged folder or web text
    Image,
    Sound,
    Xml,
    Text,
    Binary,
    Package,  // a folder of the application package: the names of its files
};

enum class ItemStatus { Waiting, Loading, Complete, Failed, Destroyed };

enum class Notice { Complete, Progress, Failed, IoError, SecurityError };

struct ItemSettings {
    ItemType type = ItemType::Auto;
    // Higher starts first.
    int priority = 0;
    // Attempts in all before the item fails; at least 1.
    int maxTries = 3;
};

struct ItemContent {
    // The bytes of text, XML and binary items.
    std::string text;
    std::shared_ptr<gpu::TextureSource> image;
    audio::SoundPtr sound;
    // Package: the folder and the plain file names in it, sorted.
    std::filesystem::path folder;
    std::vector<std::string> files;
};

class LoaderItem {
public:
    using Listener = std::function<void(LoaderItem&)>;
    using ListenerId = std::uint64_t;

    LoaderItem(std::string name, std::string url, ItemSettings settings, std::uint64_t order);

    const std::string& name() const { return name_; }
    const std::string& url() const { return url_; }
    ItemType type() const { return type_; }
    int priority() const { return settings_.priority; }
    int maxTries() const { return settings_.maxTries; }
    int tries() const { return tries_; }
    ItemStatus status() const { return status_; }
    bool finished() const {
        return status_ == ItemStatus::Complete || status_ == ItemStatus::Failed;
    }
    // 0..1.
    double progress() const { return progress_; }
    const ItemContent& content() const { return content_; }
    // Why the item failed, for the log.
    const std::string& errorText() const { return errorText_; }
    // The notice it failed with: Failed, IoError or SecurityError.
    Notice failure() const { return failure_; }

    ListenerId addListener(Notice notice, Listener listener);
    void removeListener(ListenerId id);
    size_t listenerCount() const { return listeners_.size(); }

private:
    friend class BulkLoader;
    struct Entry {
        Notice notice;
        Listener listener;
    };
    void notify(Notice notice);

    std::string name_;
    std::string url_;
    ItemSettings settings_;
    ItemType type_;
    std::uint64_t order_;
    int tries_ = 0;
    ItemStatus status_ = ItemStatus::Waiting;
    double progress_ = 0;
    ItemContent content_;
    std::string errorText_;
    Notice failure_ = Notice::Failed;
    std::uint64_t requestId_ = 0;
    std::map<ListenerId, Entry> listeners_;
    ListenerId nextListener_ = 1;
};

using LoaderItemPtr = std::shared_ptr<LoaderItem>;

}  // namespace platform::loader
