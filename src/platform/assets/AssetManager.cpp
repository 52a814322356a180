/*
 * Loads picture, XML and JSON files into maps keyed by file stem and answers lookups from them.
 * Paths gather in queue_; loadQueue drains it in two passes, first pictures and JSON, then the XML
 * files held back, because a descriptor can only become an atlas once its picture is registered.
 * Lookups try single textures before atlases. Loaded picture sources are also remembered weakly,
 * so restoreTextures can mark those still in use for reloading and then tell its listeners.
 */
#include "platform/assets/AssetManager.h"

#include <algorithm>
#include <set>

#include "platform/codec/FileContents.h"
#include "platform/debug/Log.h"

namespace platform::assets {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view MODULE = "assets";

// The result keeps its dot, so "Hero.PNG" gives ".png" and a name without an extension gives "".
// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string lowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool isImage(const std::string& ext) {
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::optional<std::string> readSmallFile(const fs::path& path) {
    codec::FileContents file = codec::FileContents::read(path, AssetManager::MAX_DATA_BYTES);
    if (!file.ok()) {
        debug::Log::warn(MODULE, "skipped " + path.string() + ": unreadable or too large");
        return std::nullopt;
    }
    // The explicit move is needed: bytes is a member, so a plain return would copy the whole file.
    return std::move(file.bytes);
}

// The regular files below folder, by name; nullopt when there are more
// than limit. An entry that cannot be read ends the walk (error says why).
std::optional<std::vector<fs::path>> filesBelow(const fs::path& folder, size_t limit,
                                                std::error_code& error) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error)) {
            files.push_back(it->path());
        }
        // Checked during the walk, so a huge tree is left early. Exactly limit files still pass.
        if (files.size() > limit) {
            return std::nullopt;
        }
    }
    // Directory iteration has no defined order; sorting makes the load order, and so which of two
    // equal stems wins, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// Pictures first, so an atlas descriptor finds its picture whatever the order.
void picturesFirst(std::vector<fs::path>& files) {
    // The stable form keeps the existing order within the pictures and within the rest.
    std::stable_partition(files.begin(), files.end(),
                          [](const fs::path& p) { return isImage(lowerExtension(p)); });
}

// Looks up by string_view without building a std::string, which the maps' std::less<> allows. The
// pointer refers into the map and holds until that entry is erased.
template <typename Map>
auto findIn(const Map& map, std::string_view name) -> decltype(&map.begin()->second) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// The listener map lives on the heap under a shared_ptr so that subscriptions can watch it weakly
// and outlive the manager.
AssetManager::AssetManager(std::shared_ptr<ImageDecoder> decoder, float scaleFactor)
    : decoder_(std::move(decoder)),
      scaleFactor_(scaleFactor),
      restoredListeners_(std::make_shared<std::map<std::uint64_t, std::function<void()>>>()) {}

void AssetManager::addTexture(const std::string& name, gpu::Texture texture) {
    textures_[name] = std::move(texture);
}

void AssetManager::removeTexture(std::string_view name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) {
        textures_.erase(it);
    }
}

// Atlases are searched in the order of their names, so when two hold the same texture name, the
// atlas whose name sorts first answers.
std::optional<gpu::Texture> AssetManager::getTexture(std::string_view name) const {
    if (const auto* texture = findIn(textures_, name)) {
        return *texture;
    }
    for (const auto& [atlasName, atlas] : atlases_) {
        if (auto texture = atlas->getTexture(name)) {
            return texture;
        }
    }
    return std::nullopt;
}

std::vector<std::string> AssetManager::getTextureNames(std::string_view prefix) const {
    // The set merges names found both as single textures and in atlases, and puts the joint result
    // in name order.
    std::set<std::string> names;
    for (auto it = textures_.lower_bound(prefix);
         it != textures_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        names.insert(it->first);
    }
    for (const auto& [atlasName, atlas] : atlases_) {
        for (auto& name : atlas->getNames(prefix)) {
            names.insert(std::move(name));
        }
    }
    return {names.begin(), names.end()};
}

std::vector<gpu::Texture> AssetManager::getTextures(std::string_view prefix) const {
    std::vector<gpu::Texture> out;
    // Going back through getTexture gives each name one texture, chosen by the same precedence as
    // a single lookup.
    for (const std::string& name : getTextureNames(prefix)) {
        if (auto texture = getTexture(name)) {
            out.push_back(*texture);
        }
    }
    return out;
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    atlases_[name] = std::move(atlas);
}

void AssetManager::removeTextureAtlas(std::string_view name) {
    auto it = atlases_.find(name);
    if (it != atlases_.end()) {
        atlases_.erase(it);
    }
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(std::string_view name) const {
    const auto* atlas = findIn(atlases_, name);
    return atlas ? *atlas : nullptr;
}

const std::string* AssetManager::getXml(std::string_view name) const {
    return findIn(xmls_, name);
}

const nlohmann::json* AssetManager::getObject(std::string_view name) const {
    return findIn(objects_, name);
}

// A path that does not exist is no directory either, so it is queued like a file and only fails
// when loaded. A folder is taken whole or refused: with 19990 files queued, one holding 10 more
// fits and one holding 11 is turned away.
void AssetManager::enqueue(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        // The queue never holds more than MAX_QUEUE files.
        auto files = filesBelow(path, MAX_QUEUE - queue_.size(), error);
        if (!files) {
            debug::Log::warn(MODULE, "folder " + path.string() + " refused: too many files");
            return;
        }
        queue_.insert(queue_.end(), files->begin(), files->end());
        return;
    }
    if (queue_.size() < MAX_QUEUE) {
        queue_.push_back(path);
    }
}

// Works apart from the queue, so the full MAX_QUEUE applies here whatever is already waiting.
std::vector<fs::path> AssetManager::folderFiles(const fs::path& folder) {
    std::error_code error;
    auto files = filesBelow(folder, MAX_QUEUE, error);
    if (!files) {
        debug::Log::warn(MODULE, "too many files in " + folder.string());
        return {};
    }
    if (error) {
        debug::Log::warn(MODULE, "cannot read " + folder.string() + ": " + error.message());
    }
    picturesFirst(*files);
    return std::move(*files);
}

void AssetManager::loadQueue(const std::function<void(double)>& onProgress) {
    std::vector<fs::path> queue;
    // Swapping empties queue_ before any callback runs; files enqueued from onProgress wait for
    // the next loadQueue instead of disturbing this loop.
    queue.swap(queue_);
    picturesFirst(queue);
    std::vector<fs::path> xmls;
    size_t done = 0;
    for (const fs::path& path : queue) {
        if (isImage(lowerExtension(path))) {
            loadImage(path);
        } else {
            loadData(path, xmls);
        }
        ++done;
        // The last file reports nothing here, as the XML pass is still to come. Four files give
        // 0.2375, 0.475 and 0.7125, then 1.0 after that pass.
        if (onProgress && done < queue.size()) {
            onProgress(0.95 * static_cast<double>(done) / static_cast<double>(queue.size()));
        }
    }
    for (const fs::path& path : xmls) {
        processXml(path);
    }
    if (onProgress) {
        onProgress(1.0);
    }
}

void AssetManager::loadImage(const fs::path& path) {
    // Only the size is read now: the pixels are decoded when the picture is
    // first drawn, so pictures that are never shown cost no memory.
    std::optional<ImageDecoder::Size> size =
        decoder_ ? decoder_->probeFile(path) : std::optional<ImageDecoder::Size>{};
    // Without a decoder the size is empty, so every picture is skipped here and the reader below
    // never captures a null decoder.
    if (!size || size->width <= 0 || size->height <= 0) {
        debug::Log::warn(MODULE, "skipped " + path.string() + ": not a readable picture");
        return;
    }
    auto source = gpu::TextureSource::fromFile(
        size->width, size->height, path.string(),
        [decoder = decoder_, path] { return decoder->decodeFile(path); });
    // Kept as a weak reference: the list does not keep a picture alive once its textures are gone.
    loadedSources_.push_back(source);
    addTexture(path.stem().string(), gpu::Texture(source));
    if (verbose_) {
        debug::Log::debug(MODULE, "texture " + path.stem().string());
    }
}

// XML and .fnt files are only collected in xmls for the second pass; JSON depends on no other file
// and is stored at once. Other extensions are passed over silently.
void AssetManager::loadData(const fs::path& path, std::vector<fs::path>& xmls) {
    std::string ext = lowerExtension(path);
    if (ext == ".xml" || ext == ".fnt") {
        xmls.push_back(path);
        return;
    }
    if (ext != ".json") {
        return;
    }
    auto text = readSmallFile(path);
    if (!text) {
        return;
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, which is
    // tested next.
    auto object = nlohmann::json::parse(*text, nullptr, false);
    if (object.is_discarded()) {
        debug::Log::warn(MODULE, "skipped " + path.string() + ": not valid JSON");
        return;
    }
    addObject(path.stem().string(), std::move(object));
}

void AssetManager::processXml(const fs::path& path) {
    auto text = readSmallFile(path);
    if (!text) {
        return;
    }
    std::string name = path.stem().string();
    // Text that does not parse as XML is no descriptor either, so it ends up stored as plain text
    // under its name.
    if (!TextureAtlas::isAtlasDescriptor(*text)) {
        addXml(name, std::move(*text));
        return;
    }
    // Pictures are registered by stem, so "sheets/red.png" is looked up as "red". Without an
    // imagePath the descriptor's own name is used.
    std::string imageName = fs::path(TextureAtlas::imagePathOf(*text)).stem().string();
    if (imageName.empty()) {
        imageName = name;
    }
    auto texture = getTexture(imageName);
    if (!texture) {
        debug::Log::warn(MODULE, "atlas " + name + " skipped: picture " + imageName + " missing");
        return;
    }
    auto atlas = TextureAtlas::parse(*texture, *text);
    if (!atlas) {
        debug::Log::warn(MODULE, "atlas " + name + " skipped");
        return;
    }
    addTextureAtlas(name, std::make_shared<TextureAtlas>(std::move(*atlas)));
    // The picture is reached through its atlas only.
    removeTexture(imageName);
}

bool AssetManager::restoreTextures() {
    bool allRead = true;
    // Expired entries go first, which is why lock() below is used without a null check.
    std::erase_if(loadedSources_, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : loadedSources_) {
        auto source = weak.lock();
        if (!source->isReloadable()) {
            continue;
        }
        // The file is checked now and decoded when the picture is drawn next,
        // so a restore holds no more pictures in memory than a start does.
        auto size =
            decoder_ ? decoder_->probeFile(source->origin()) : std::optional<ImageDecoder::Size>{};
        // The size must match the old one, because atlas regions were checked against it when the
        // descriptor was parsed.
        if (!size || size->width != source->width() || size->height != source->height()) {
            debug::Log::warn(MODULE, "could not reload " + source->origin());
            allRead = false;
            continue;
        }
        source->reload();
    }
    // Listeners run from a copy, so one may subscribe or unsubscribe during its call without
    // invalidating the loop. One removed meanwhile is still called this round.
    auto snapshot = *restoredListeners_;
    for (auto& [id, listener] : snapshot) {
        listener();
    }
    return allRead;
}

// Ids count up and are not reused, so a subscription can only remove its own listener. If the
// manager is gone by then, lock() fails and nothing happens.
bind::Subscription AssetManager::onTexturesRestored(std::function<void()> listener) {
    std::uint64_t id = nextListener_++;
    (*restoredListeners_)[id] = std::move(listener);
    std::weak_ptr<std::map<std::uint64_t, std::function<void()>>> weak = restoredListeners_;
    return bind::Subscription([weak, id] {
        if (auto listeners = weak.lock()) {
            listeners->erase(id);
        }
    });
}

// Restore listeners stay registered, since their subscriptions belong to the callers.
void AssetManager::clear() {
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
    objects_.clear();
    queue_.clear();
    loadedSources_.clear();
}

}  // namespace platform::assets
