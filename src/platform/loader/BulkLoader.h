// A download queue of named items: images, sounds, XML, text and data, from
// files of the application package or over HTTP. Waiting items start in
// descending priority (then in the order they were added), at most
// `connections` at a time; a failed attempt is tried again until the item's
// tries are used up. Every item ends, with its content or with a failure.
//
// The address decides the source: "http://" or "https://" is the web (only
// https, or plain http to loopback), anything else is a path below the
// application folder that must match a strict pattern (relative, no "..",
// no scheme). An address that breaks these rules fails with a security error
// and is never read. Content is data only: nothing loaded is ever run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/http/HttpClient.h"
#include "platform/loader/LoaderItem.h"
#include "platform/mvc/OwnerToken.h"

namespace platform::loader {

// Turns the bytes of a picture into pixels; nullptr when they are not one.
using ImageBytesDecoder =
    std::function<std::shared_ptr<gpu::TextureSource>(const std::string& bytes)>;

struct BulkLoaderSetup {
    // Without it, web addresses fail.
    http::HttpClient* http = nullptr;
    // Packaged paths are resolved against it.
    std::filesystem::path appDir;
    // Without it, sound items fail.
    audio::Mixer* mixer = nullptr;
    // Without it, image items fail.
    ImageBytesDecoder decodeImage;
    int connections = 5;
    bool logging = false;
};

class BulkLoader {
public:
    static constexpr std::uintmax_t MAX_FILE_BYTES = 16 * 1024 * 1024;
    // A picture from the web (a photo, a promotion picture) is cut off beyond this.
    static constexpr std::uintmax_t MAX_WEB_PICTURE_BYTES = 2 * 1024 * 1024;
    static constexpr size_t MAX_PACKAGE_FILES = 1000;
    static constexpr int HTTP_TIMEOUT_MS = 20000;

    explicit BulkLoader(BulkLoaderSetup setup);
    ~BulkLoader();
    BulkLoader(const BulkLoader&) = delete;
    BulkLoader& operator=(const BulkLoader&) = delete;

    // Queues an item; an item of that name that the loader holds already is
    // returned unchanged, whatever the address.
    LoaderItemPtr add(const std::string& name, const std::string& url, ItemSettings settings);
    LoaderItemPtr get(const std::string& name) const;
    // Destroys the item: a running download is dropped, no notice follows.
    void remove(const std::string& name);

    // Starts the queue; items added later start on their own while it runs.
    void start();
    bool isRunning() const { return running_; }
    // Starts waiting items and finishes file loads; run once a loop turn.
    void poll();
    // Whether the next poll has something to do: a file load to finish or a
    // waiting item with a free connection. Downloads in flight are the HTTP
    // client's to wait for.
    bool hasWork() const;

    size_t itemCount() const { return items_.size(); }
    size_t loadingCount() const;
    int connections() const { return setup_.connections; }

    // Whether a packaged path is acceptable: relative, made of letters,
    // digits, "_", "-", "." and "/", without "..", "//" or a leading "/".
    static bool isPackagedPath(const std::string& path);
    static bool isWebAddress(const std::string& url);

private:
    void startWaiting();
    void begin(const LoaderItemPtr& item);
    void loadFile(const LoaderItemPtr& item);
    void loadWeb(const LoaderItemPtr& item);
    void received(const LoaderItemPtr& item, const std::string& bytes);
    // A failed attempt: tried again while tries remain, unless it is final.
    void attemptFailed(const LoaderItemPtr& item, Notice notice, std::string why, bool final);
    void complete(const LoaderItemPtr& item);

    BulkLoaderSetup setup_;
    std::map<std::string, LoaderItemPtr, std::less<>> items_;
    std::vector<LoaderItemPtr> fileLoads_;
    std::uint64_t nextOrder_ = 1;
    bool running_ = false;
    platform::mvc::OwnerToken alive_;
};

}  // namespace platform::loader
