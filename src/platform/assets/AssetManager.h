// The one shared store of textures, atlases, XML and JSON files, by name.
// Names are kept in order, so every texture whose name begins with a prefix
// is one range ("Red0000" ... "Red0013"). Files are queued by path (a folder
// queues everything below it) and loaded by loadQueue; a file's name is its
// file name without the extension. A picture file is only measured when it
// loads; its pixels are decoded when it is first drawn and let go once the
// backend holds them, and a lost GPU context has them read again.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ImageDecoder.h"
#include "platform/assets/TextureAtlas.h"
#include "platform/bind/Subscription.h"
#include "platform/gpu/Texture.h"

namespace platform::assets {

class AssetManager {
public:
    // Data files larger than this are outside input gone wrong and are refused.
    static constexpr std::uintmax_t MAX_DATA_BYTES = 8 * 1024 * 1024;
    // A folder holding more files than this is refused rather than walked.
    static constexpr size_t MAX_QUEUE = 20000;

    explicit AssetManager(std::shared_ptr<ImageDecoder> decoder, float scaleFactor = 1);

    float scaleFactor() const { return scaleFactor_; }
    void setVerbose(bool verbose) { verbose_ = verbose; }

    void addTexture(const std::string& name, gpu::Texture texture);
    void removeTexture(std::string_view name);
    // A single texture of that name, else the first atlas that has it.
    std::optional<gpu::Texture> getTexture(std::string_view name) const;
    // Every texture whose name begins with prefix, in name order.
    std::vector<gpu::Texture> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getTextureNames(std::string_view prefix = {}) const;

    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void removeTextureAtlas(std::string_view name);
    std::shared_ptr<TextureAtlas> getTextureAtlas(std::string_view name) const;

    void addXml(const std::string& name, std::string xml) { xmls_[name] = std::move(xml); }
    const std::string* getXml(std::string_view name) const;
    void addObject(const std::string& name, nlohmann::json object) {
        objects_[name] = std::move(object);
    }
    const nlohmann::json* getObject(std::string_view name) const;

    // Queues a file or, recursively, the files of a folder.
    void enqueue(const std::filesystem::path& path);
    // The files below a folder in the order loadQueue reads them: by name,
    // pictures first. Empty (logged) when it holds more than MAX_QUEUE files;
    // an entry that cannot be read ends the list there (logged).
    static std::vector<std::filesystem::path> folderFiles(const std::filesystem::path& folder);
    size_t numQueuedAssets() const { return queue_.size(); }
    // Loads everything queued. onProgress gets values rising to exactly 1 once
    // at the end, also for an empty queue; a file that fails is logged and
    // skipped.
    void loadQueue(const std::function<void(double)>& onProgress);
    void purgeQueue() { queue_.clear(); }

    // Checks every picture file again and has its pixels read anew when it is
    // next drawn, then tells the listeners; false when some file could not be
    // read again (its texture keeps what it had).
    bool restoreTextures();
    [[nodiscard]] bind::Subscription onTexturesRestored(std::function<void()> listener);

    void clear();

private:
    void loadImage(const std::filesystem::path& path);
    void loadData(const std::filesystem::path& path, std::vector<std::filesystem::path>& xmls);
    void processXml(const std::filesystem::path& path);

    std::shared_ptr<ImageDecoder> decoder_;
    float scaleFactor_;
    bool verbose_ = true;
    std::map<std::string, gpu::Texture, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<TextureAtlas>, std::less<>> atlases_;
    std::map<std::string, std::string, std::less<>> xmls_;
    std::map<std::string, nlohmann::json, std::less<>> objects_;
    std::vector<std::filesystem::path> queue_;
    // Every picture read from a file, also those turned into atlases, for a reload.
    std::vector<std::weak_ptr<gpu::TextureSource>> loadedSources_;
    std::shared_ptr<std::map<std::uint64_t, std::function<void()>>> restoredListeners_;
    std::uint64_t nextListener_ = 1;
};

}  // namespace platform::assets
