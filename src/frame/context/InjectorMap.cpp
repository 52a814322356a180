/*
 * Builds the framework singletons from the setup's factories and connects the call queue to the
 * local store. The queue does not hold the store itself: its hooks ask Context each time they run,
 * which requires Context to have published its instance before the queue uses them.
 */
#include "frame/context/InjectorMap.h"

#include "frame/context/Context.h"
#include "frame/context/SetupMap.h"
#include "frame/storage/StorageManager.h"

namespace frame::context {

namespace {

nlohmann::json& detachedRecord() {
    // Handed out while no local store exists, so the queue never writes
    // through a dangling reference.
    static nlohmann::json record = nlohmann::json::object();
    return record;
}

}  // namespace

// The setup's own factory wins, even if it returns null; otherwise an empty dataDirectory selects
// the in-memory store and any other path the named one on disk.
std::shared_ptr<storage::StorageManager> InjectorMap::buildStorageManager() const {
    if (setup_.storageManager) {
        return setup_.storageManager();
    }
    if (setup_.dataDirectory.empty()) {
        return std::make_shared<storage::StorageManager>("", nullptr, nullptr);
    }
    return std::make_shared<storage::StorageManager>(SetupMap::STORAGE_NAME, setup_.dataDirectory);
}

void InjectorMap::build(platform::mvc::Injector& injector, Singletons& singletons) const {
    singletons.storageManager = buildStorageManager();
    if (singletons.storageManager) {
        // The injector receives a raw pointer; ownership stays with singletons.
        injector.map<storage::StorageManager>(singletons.storageManager.get());
    }
    if (setup_.langManager) {
        singletons.langManager = setup_.langManager();
    }
    if (setup_.serverQueue) {
        ServerQueueHooks hooks;
        // The hooks capture nothing, so they outlive this InjectorMap and keep working after
        // Context::reset, when userData gives the detached record and flush does nothing.
        hooks.userData = []() -> nlohmann::json& {
            storage::StorageManager* store = Context::storageManager();
            return store != nullptr ? store->getUserData() : detachedRecord();
        };
        hooks.flush = [] {
            if (storage::StorageManager* store = Context::storageManager()) {
                store->flushData();
            }
        };
        // Evaluated on each call, so a login or a change of network takes effect without
        // rebuilding the queue.
        hooks.disabled = [] { return Context::isUnidentified() || !Context::isOnline(); };
        singletons.serverQueue = setup_.serverQueue(std::move(hooks));
    }
    if (setup_.loadController) {
        singletons.loadController = setup_.loadController();
    }
    if (setup_.userModel) {
        singletons.userModel = setup_.userModel();
    }
    if (setup_.productsModel) {
        singletons.productsModel = setup_.productsModel();
    }
}

}  // namespace frame::context
