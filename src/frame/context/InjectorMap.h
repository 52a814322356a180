// Decides which framework singletons exist and builds them, in this order:
// local store, language bundles, call queue, load controller, account, store.
// The local store is built here unless the setup brings its own; the others
// come from the factories of their modules.
#pragma once

#include <memory>

#include "frame/context/ContextSetup.h"
#include "frame/context/ContextSingletons.h"
#include "platform/mvc/Injector.h"

namespace frame::context {

class InjectorMap {
public:
    struct Singletons {
        std::shared_ptr<storage::StorageManager> storageManager;
        std::shared_ptr<locale::LangManager> langManager;
        std::shared_ptr<services::remoting::ServerQueue> serverQueue;
        std::shared_ptr<loading::LoadController> loadController;
        std::shared_ptr<services::account::UserModel> userModel;
        std::shared_ptr<services::store::ProductsModel> productsModel;
    };

    explicit InjectorMap(const ContextSetup& setup) : setup_(setup) {}

    // Builds the singletons into `singletons` one after another, so each
    // factory already finds the ones before it, and maps the local store
    // into the injector.
    void build(platform::mvc::Injector& injector, Singletons& singletons) const;

private:
    std::shared_ptr<storage::StorageManager> buildStorageManager() const;

    const ContextSetup& setup_;
};

}  // namespace frame::context
