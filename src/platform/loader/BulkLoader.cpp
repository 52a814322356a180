/*
 * Drives each item from Waiting through Loading to Complete or Failed, with the item's status
 * deciding at every step whether work on it goes on. poll() finishes the file loads queued earlier
 * and then lets startWaiting() hand free connections to waiting items through begin(), which
 * rejects bad addresses and splits files from web requests. Both sources meet in received(), which
 * turns bytes into content by item type, and end in complete() or attemptFailed(). Listeners run
 * inside these calls and may remove items or destroy the loader, so the code works on copied lists
 * of shared pointers and rechecks state after notifying.
 */
#include "platform/loader/BulkLoader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>

#include "platform/codec/FileContents.h"
#include "platform/debug/Log.h"

namespace platform::loader {

namespace fs = std::filesystem;

namespace {
constexpr const char* MODULE = "BulkLoader";

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only the last path segment is searched for a dot, after any query or fragment is cut off.
// "Icons/A.PNG?v=2" gives the tail "a.png" and so Image; "v1.2/list" has no dot in "list" and
// counts as a Package. An unlisted extension gives Binary.
ItemType inferType(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    std::string tail = lower(path.substr(path.find_last_of('/') + 1));
    auto dot = tail.find_last_of('.');
    if (dot == std::string::npos) {
        // Only the application package has folders; a web address is data.
        return BulkLoader::isWebAddress(url) ? ItemType::Text : ItemType::Package;
    }
    std::string extension = tail.substr(dot);
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
        return ItemType::Image;
    }
    if (extension == ".wav") {
        return ItemType::Sound;
    }
    if (extension == ".xml") {
        return ItemType::Xml;
    }
    if (extension == ".txt" || extension == ".json") {
        return ItemType::Text;
    }
    return ItemType::Binary;
}
}  // namespace

BulkLoader::BulkLoader(BulkLoaderSetup setup) : setup_(std::move(setup)) {
    // A limit of 0 would make startWaiting() return before it starts anything, and a negative one
    // would become a huge number in the cast to size_t.
    setup_.connections = std::max(setup_.connections, 1);
}

// Callers may still hold items through their shared pointers, so each one is marked Destroyed and
// loses its listeners instead of just being dropped from the map. The token ends first, so a
// response or a running poll() that checks its watch finds the loader gone.
BulkLoader::~BulkLoader() {
    alive_.end();
    for (auto& [name, item] : items_) {
        if (item->status_ == ItemStatus::Loading && item->requestId_ != 0 && setup_.http) {
            setup_.http->cancel(item->requestId_);
        }
        item->status_ = ItemStatus::Destroyed;
        item->listeners_.clear();
    }
}

bool BulkLoader::isWebAddress(const std::string& url) {
    std::string head = lower(url.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

bool BulkLoader::isPackagedPath(const std::string& path) {
    if (path.empty() || path.size() > 512 || path.front() == '/' || path.front() == '.') {
        return false;
    }
    if (path.find("..") != std::string::npos || path.find("//") != std::string::npos) {
        return false;
    }
    // A colon, backslash, space or "?" is outside this set, so "c:/a.png" and "a.png?v=2" are both
    // refused. The unsigned char parameter matters because isalnum is undefined for negative
    // values, which bytes above 127 can be as plain char.
    return std::all_of(path.begin(), path.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.' || c == '/';
    });
}

LoaderItemPtr BulkLoader::add(const std::string& name, const std::string& url,
                              ItemSettings settings) {
    if (auto found = get(name)) {
        return found;
    }
    auto item = std::make_shared<LoaderItem>(name, url, settings, nextOrder_++);
    // Auto is resolved once, here; inferType() never returns it, so later steps see a concrete
    // type.
    if (item->type_ == ItemType::Auto) {
        item->type_ = inferType(url);
    }
    items_.emplace(name, item);
    return item;
}

LoaderItemPtr BulkLoader::get(const std::string& name) const {
    auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second;
}

void BulkLoader::remove(const std::string& name) {
    auto found = items_.find(name);
    if (found == items_.end()) {
        return;
    }
    // This copy keeps the item alive after the map lets go of its own reference, since the steps
    // below still use it.
    LoaderItemPtr item = found->second;
    items_.erase(found);
    if (item->status_ == ItemStatus::Loading && item->requestId_ != 0 && setup_.http) {
        setup_.http->cancel(item->requestId_);
    }
    std::erase(fileLoads_, item);
    // The status also reaches code that holds the item already: poll() skips it in its list of due
    // loads, a late response is ignored, and a notify() in progress calls no further listeners.
    item->status_ = ItemStatus::Destroyed;
    item->listeners_.clear();
}

void BulkLoader::start() {
    running_ = true;
}

size_t BulkLoader::loadingCount() const {
    return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](const auto& entry) {
        return entry.second->status_ == ItemStatus::Loading;
    }));
}

bool BulkLoader::hasWork() const {
    if (!running_) {
        return false;
    }
    // Tested before the connection limit because a queued file load counts as Loading itself. With
    // one connection and one file queued, the limit test would report no work and the load would
    // never be finished.
    if (!fileLoads_.empty()) {
        return true;
    }
    if (loadingCount() >= static_cast<size_t>(setup_.connections)) {
        return false;
    }
    return std::any_of(items_.begin(), items_.end(), [](const auto& entry) {
        return entry.second->status_ == ItemStatus::Waiting;
    });
}

void BulkLoader::poll() {
    if (!running_) {
        return;
    }
    // File loads that began on an earlier turn finish now, so a caller never
    // hears of an item inside the call that added it.
    std::vector<LoaderItemPtr> due = std::move(fileLoads_);
    // File items begun later in this poll go into the emptied list and wait for the next one.
    fileLoads_.clear();
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    for (const LoaderItemPtr& item : due) {
        // A listener called by loadFile() may have destroyed the loader. The watch and the list
        // are locals, so they can still be used then, while members cannot.
        if (!alive) {
            return;
        }
        if (item->status_ == ItemStatus::Loading) {
            loadFile(item);
        }
    }
    if (alive) {
        startWaiting();
    }
}

// Works on a copy of the waiting items, since begin() can notify listeners that add or remove
// entries in the map. Priorities 0, 5, 5 added in that order start as second, third, first.
void BulkLoader::startWaiting() {
    std::vector<LoaderItemPtr> waiting;
    for (const auto& [name, item] : items_) {
        if (item->status_ == ItemStatus::Waiting) {
            waiting.push_back(item);
        }
    }
    std::sort(waiting.begin(), waiting.end(), [](const LoaderItemPtr& a, const LoaderItemPtr& b) {
        if (a->priority() != b->priority()) {
            return a->priority() > b->priority();
        }
        return a->order_ < b->order_;
    });
    for (const LoaderItemPtr& item : waiting) {
        // Counted afresh on each pass: an item that begin() fails at once takes no connection, so
        // the next one can still have it.
        if (loadingCount() >= static_cast<size_t>(setup_.connections)) {
            return;
        }
        if (item->status_ == ItemStatus::Waiting) {
            begin(item);
        }
    }
}

// Takes the connection and counts the try before any check. Address failures are final because the
// same address would be refused on every try. A file is only queued here; loadFile() reads it on a
// later poll.
void BulkLoader::begin(const LoaderItemPtr& item) {
    item->status_ = ItemStatus::Loading;
    ++item->tries_;
    if (isWebAddress(item->url_)) {
        if (!http::isAllowedRemoteUrl(item->url_)) {
            attemptFailed(item, Notice::SecurityError, "address not allowed", true);
            return;
        }
        if (item->type_ == ItemType::Package) {
            attemptFailed(item, Notice::SecurityError, "a package is never loaded from the web",
                          true);
            return;
        }
        loadWeb(item);
        return;
    }
    if (!isPackagedPath(item->url_)) {
        attemptFailed(item, Notice::SecurityError, "not a packaged path", true);
        return;
    }
    fileLoads_.push_back(item);
}

void BulkLoader::loadFile(const LoaderItemPtr& item) {
    const fs::path path = setup_.appDir / item->url_;
    std::error_code error;
    // The listing covers one level, and subfolders are left out. The error_code overloads report
    // problems as failed attempts instead of exceptions.
    if (item->type_ == ItemType::Package) {
        if (!fs::is_directory(path, error)) {
            attemptFailed(item, Notice::IoError, "no such package folder", false);
            return;
        }
        std::vector<std::string> files;
        for (fs::directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error)) {
                files.push_back(it->path().filename().string());
            }
            // Exactly MAX_PACKAGE_FILES names are accepted; one more ends the item without further
            // tries.
            if (files.size() > MAX_PACKAGE_FILES) {
                attemptFailed(item, Notice::Failed, "package folder too large", true);
                return;
            }
        }
        // The loop also stops on an error, so this tells a broken listing from a finished one. A
        // partial list is never delivered.
        if (error) {
            attemptFailed(item, Notice::IoError, "cannot list the package folder", false);
            return;
        }
        // Directory iteration has no defined order; sorting makes the result repeatable.
        std::sort(files.begin(), files.end());
        item->content_.folder = path;
        item->content_.files = std::move(files);
        complete(item);
        return;
    }
    const codec::FileContents file = codec::FileContents::read(path, MAX_FILE_BYTES);
    if (file.status == codec::FileContents::Status::TooLarge) {
        attemptFailed(item, Notice::Failed, "file too large", true);
        return;
    }
    if (!file.ok()) {
        attemptFailed(item, Notice::IoError, "cannot read the file", false);
        return;
    }
    received(item, file.bytes);
}

void BulkLoader::loadWeb(const LoaderItemPtr& item) {
    if (setup_.http == nullptr) {
        attemptFailed(item, Notice::IoError, "no HTTP client", true);
        return;
    }
    http::HttpRequest request;
    request.url = item->url_;
    request.timeoutMs = HTTP_TIMEOUT_MS;
    request.maxResponseBytes =
        item->type_ == ItemType::Image ? MAX_WEB_PICTURE_BYTES : MAX_FILE_BYTES;
    // The request holds the item weakly, so a removed item is not kept alive by a download in
    // flight.
    std::weak_ptr<LoaderItem> weak = item;
    const platform::mvc::OwnerToken::Watch alive = alive_.watch();
    item->requestId_ = setup_.http->send(request, [this, weak, alive](const http::HttpResponse& r) {
        auto item = weak.lock();
        // The watch is tested before anything reaches through `this`. The status test drops a
        // response for an item that was removed meanwhile.
        if (!alive || !item || item->status_ != ItemStatus::Loading) {
            return;
        }
        // The request is over, so remove() and the destructor must not cancel it any more.
        item->requestId_ = 0;
        if (r.error == http::HttpError::InvalidUrl) {
            attemptFailed(item, Notice::SecurityError, "address not allowed", true);
        } else if (r.error != http::HttpError::None) {
            attemptFailed(item, Notice::IoError, r.errorText.empty() ? "network" : r.errorText,
                          r.error == http::HttpError::TooLarge);
        } else if (!r.ok()) {
            attemptFailed(item, Notice::IoError, "HTTP status " + std::to_string(r.status), false);
        } else {
            received(item, r.body);
        }
        // The answered item no longer counts as loading, so its connection is given out now, not
        // at the next poll. An item with tries left is waiting again and may get it back.
        startWaiting();
    });
}

// Failures here are final, as the same bytes would fail again. A missing decoder or mixer leaves
// the content null and ends the same way as bytes that cannot be decoded.
void BulkLoader::received(const LoaderItemPtr& item, const std::string& bytes) {
    ItemContent& content = item->content_;
    switch (item->type_) {
        case ItemType::Image: {
            content.image = setup_.decodeImage ? setup_.decodeImage(bytes) : nullptr;
            if (!content.image) {
                attemptFailed(item, Notice::Failed, "not a picture", true);
                return;
            }
            break;
        }
        case ItemType::Sound: {
            content.sound =
                setup_.mixer != nullptr ? setup_.mixer->loadBytes(bytes, item->name_) : nullptr;
            if (!content.sound) {
                attemptFailed(item, Notice::Failed, "not a sound", true);
                return;
            }
            break;
        }
        case ItemType::Xml: {
            // Checked as plain XML: a document type or entity is not accepted.
            pugi::xml_document document;
            auto parsed = document.load_buffer(bytes.data(), bytes.size(),
                                               pugi::parse_default & ~pugi::parse_doctype);
            // With the doctype flag off pugixml skips a document type silently, so the byte search
            // is what rejects it. The search covers the raw bytes, including comments and CDATA.
            // The parsed document is only a check; the item keeps the text.
            if (!parsed || bytes.find("<!DOCTYPE") != std::string::npos ||
                bytes.find("<!ENTITY") != std::string::npos) {
                attemptFailed(item, Notice::Failed, "not well-formed XML", true);
                return;
            }
            content.text = bytes;
            break;
        }
        default:
            content.text = bytes;
            break;
    }
    complete(item);
}

void BulkLoader::attemptFailed(const LoaderItemPtr& item, Notice notice, std::string why,
                               bool final) {
    if (setup_.logging) {
        platform::debug::Log::info(MODULE, item->name_ + ": " + why);
    }
    // With maxTries 3, the first and second non-final failures put the item back to Waiting
    // without any notice; the third fails it.
    if (!final && item->tries_ < item->maxTries()) {
        item->status_ = ItemStatus::Waiting;
        return;
    }
    item->status_ = ItemStatus::Failed;
    item->errorText_ = std::move(why);
    item->failure_ = notice;
    // Partial content is cleared and the error fields are set before listeners look at the item.
    item->content_ = {};
    item->notify(notice);
}

void BulkLoader::complete(const LoaderItemPtr& item) {
    item->status_ = ItemStatus::Complete;
    item->progress_ = 1;
    item->notify(Notice::Progress);
    // A Progress listener may have removed the item, and then Complete must not follow.
    if (item->status_ == ItemStatus::Complete) {
        item->notify(Notice::Complete);
    }
}

}  // namespace platform::loader
