// The settings popup: the language of the game and the country of the
// player's flag. OK applies both at once (texts switch, the player's record,
// the web API and, for a guest, the local store are told, and the player's
// cached avatar plates are dropped); close leaves everything as it was.
// Either button runs the callback, once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/panels/Panel.h"

namespace frame::models {
class GameModel;
}
namespace frame::storage {
class StorageManager;
}
namespace services::web {
class CallsMap;
}

namespace screens::game::settings {

class GpuSettingsView;

// What OK reaches outside the core.
struct SettingsServices {
    std::function<void(const std::string& language)> setLanguage;
    std::function<bool()> isFBConnected;
    std::function<frame::storage::StorageManager*()> storage;
    std::function<services::web::CallsMap*()> callsMap;
};

class SettingsPanel : public ui::panels::Panel {
public:
    static constexpr const char* LANGUAGE = "lan";
    static constexpr const char* COUNTRY = "con";

    explicit SettingsPanel(const SettingsServices& services, std::function<void()> callBack = {});
    ~SettingsPanel() override;

    std::string_view className() const override { return "SettingsPanel"; }
    void inject(const platform::mvc::Injector& injector) override;
    void setPanel() override;
    void onRemovedFromStage() override;

    GpuSettingsView& view() const { return *view_; }
    const std::string& lang() const { return lang_; }
    const std::string& country() const { return country_; }
    void onClick(const std::string& key);

private:
    void onAcceptChanges();
    void close();

    SettingsServices services_;
    std::function<void()> callBack_;
    frame::models::GameModel* gameModel_ = nullptr;
    std::shared_ptr<GpuSettingsView> view_;
    std::string lang_;
    std::string country_;
    bool closed_ = false;
};

}  // namespace screens::game::settings
