// The UI fixture with what the shop, search and result screens need: their
// art at the generated sizes, a player in a saloon, a panel factory that
// knows stand-ins for the screens built elsewhere, and a recorder of the
// requests the screens raise, callbacks included.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/core/events/PanelRequest.h"
#include "frame/vos/PlayerVO.h"
#include "frame/vos/SaloonVO.h"
#include "ui/UiFixture.h"
#include "ui/panels/PanelFactory.h"

namespace screenstest {

// A panel of any class name, for the screens another module builds.
class NamedPanel : public ui::panels::Panel {
public:
    // The parameter shares its name with the member: the initializer moves the parameter into the
    // member, and the constructor body would see the emptied parameter. The default lets a test
    // build a panel without a request.
    explicit NamedPanel(std::string name, frame::core::events::PanelRequest request = {})
        : name_(std::move(name)), request(std::move(request)) {
        // Set in the body because it is an inherited member, which an initializer list cannot
        // name.
        isCascadeAllowed = true;
    }
    // The view points into name_, so it holds as long as the panel lives and name_ is left
    // unchanged.
    std::string_view className() const override { return name_; }

    std::string name_;
    frame::core::events::PanelRequest request;
};

// A copy of one dispatched event. watch() sees the event by reference during the dispatch; the
// copy lets a test inspect the data, or run the callback itself, after the dispatch has returned.
struct Raised {
    std::string type;
    std::any data;
    platform::mvc::Callback callback;
};

class ScreensFixture : public uitest::UiFixture {
protected:
    // The base runs first because the assets, dictionary and core used below belong to it. A
    // derived fixture that overrides this must likewise call it before touching saloon, player or
    // model().
    void SetUp() override {
        uitest::UiFixture::SetUp();
        // Width, then height: BuyButton0000 becomes a texture 104 wide and 72 high. All are filled
        // with one colour, so tests on them can check layout but not pictures.
        const std::map<std::string, std::pair<int, int>> sizes = {
            {"BuyCoinBg0000", {600, 85}},
            {"BuyTicketBg0000", {600, 85}},
            {"BuyButton0000", {104, 72}},

            {"ChoiceChallengeA0000", {240, 250}},
            {"ChoiceChallengeB0000", {240, 250}},
            {"CupBig0000", {110, 110}},
            {"ChoiceBurst0000", {200, 200}},
            {"OnlineIndicatorA0000", {26, 26}},
            {"OnlineIndicatorB0000", {26, 26}},
            {"PanelVS0000", {110, 110}},
            {"ResultAvaBgSilver0000", {176, 200}},
            {"ResultAvaBgGold0000", {176, 200}},
            {"ResultGoldMedal0000", {64, 64}},
            {"OpponentView0000", {92, 107}},
            {"PvpSearchAnim0000", {162, 113}},
            {"PvpSearchWallet0000", {140, 104}},
            {"IconCoin0000", {48, 48}},
            {"IconXp0000", {48, 48}},
            {"IconTicket0000", {48, 48}},
            {"MarkWinA0000", {52, 52}},
            {"MarkWinB0000", {52, 52}},
            {"MascotD30000", {150, 180}},
        };
        for (const auto& [name, size] : sizes) {
            assets->addTexture(
                name, platform::gpu::Texture::fromColor(size.first, size.second, 0xFF808080));
        }
        // The text between percent signs is part of the entry, left for a substitution to fill.
        // The key s1 is also the id of the saloon made below.
        dictionary["time"] = "Time Left: ";
        dictionary["friends"] = "FRIENDS";
        dictionary["invite"] = "Invite";
        dictionary["friends_online"] = "%friends% online";
        dictionary["pvp_price_body"] = "%city%";
        dictionary["s1"] = "Egypt";

        saloon = std::make_shared<frame::vos::SaloonVO>();
        saloon->id = std::string("s1");
        saloon->versusNoCooldownCoinsCost = 500;
        saloon->versusCoinsReward = 900;
        saloon->versusCashCost = 2;
        saloon->versusCooldown = 600;
        saloon->versusTimerId = std::string("versus1");
        // The list, the current saloon and the fixture's own member share one object, so a test
        // that changes saloon changes what the model holds. lastGameSaloonId has to name the same
        // id.
        model().saloons = std::vector<frame::vos::SaloonPtr>{saloon};
        model().currentSaloon = saloon;
        model().lastGameSaloonId = std::string("s1");
        player = std::make_shared<frame::vos::PlayerVO>();
        player->userId = std::string("1001");
        player->username = std::string("Ada_Lovelace");
        // Enough for either price of the saloon: 1000 coins against 500, and 5 cash against 2. A
        // test of a player who cannot pay lowers these first.
        player->coins = 1000;
        player->cash = 5;
        model().player = player;
        model().currentServerTime = 100000;

        for (const char* name : {"SaloonsPanel", "WaitOrUnlockPanel", "ChallengePanel",
                                 "PurchaseCoinsPanel", "PurchaseCashPanel", "PvPPricePanel"}) {
            // Asked during SetUp and not in a constructor, so the override of a derived fixture is
            // the one that answers.
            if (!keepFactory(name)) {
                standIn(name);
            }
        }
    }
    // The factory is shared beyond this object and the makers from standIn() capture this, so they
    // must be gone before the fixture is destroyed. The last three names are not registered by
    // SetUp; they cover tests that register those panels themselves.
    void TearDown() override {
        for (const char* name : {"SaloonsPanel", "WaitOrUnlockPanel", "ChallengePanel",
                                 "PurchaseCoinsPanel", "PurchaseCashPanel", "PvPPricePanel",
                                 "ChallengeTypePanel", "PvPResultPanel", "PvPLosePanel"}) {
            ui::panels::PanelFactory::unregisterPanel(name);
        }
        uitest::UiFixture::TearDown();
    }

    // A test that registers a real panel under the name keeps it.
    virtual bool keepFactory(const std::string&) const { return false; }

    void standIn(const std::string& name) {
        ui::panels::PanelFactory::registerPanel(
            name, [this, name](const frame::core::events::PanelRequest& request) {
                // made holds a strong reference, so a panel can still be inspected after it has
                // closed, and it is not freed before the fixture lets go.
                auto panel = std::make_shared<NamedPanel>(name, request);
                made.push_back(panel);
                return std::static_pointer_cast<ui::panels::Panel>(panel);
            });
    }

    // Every dispatch of these types, with its data and callback.
    void watch(std::initializer_list<const char*> types) {
        // Dispatches made before this call are not recorded, so a test calls it ahead of the
        // action it checks.
        for (const char* type : types) {
            subscriptions.add(core->listen(type, [this](platform::mvc::Event& event) {
                raised.push_back({event.type(), event.data, event.callback});
            }));
        }
    }
    // Copies in dispatch order, empty when nothing of that type was raised; later dispatches do
    // not change a result already taken.
    std::vector<Raised> raisedOf(const std::string& type) const {
        std::vector<Raised> out;
        for (const auto& entry : raised) {
            if (entry.type == type) {
                out.push_back(entry);
            }
        }
        return out;
    }
    // The stand-ins made of that class.
    std::vector<std::shared_ptr<NamedPanel>> madeOf(const std::string& name) const {
        std::vector<std::shared_ptr<NamedPanel>> out;
        for (const auto& panel : made) {
            if (panel->name_ == name) {
                out.push_back(panel);
            }
        }
        return out;
    }
    frame::models::GameModel& model() { return *core->gameModel(); }
    // The live panel of that class as its own type (the registry holds panels).
    template <typename T>
    std::shared_ptr<T> liveAs(const std::string& name) {
        // Null when no such panel is live, and also when the live one has another type, as when a
        // NamedPanel is registered under that name.
        return std::dynamic_pointer_cast<T>(live(name));
    }

    // Finds a text field in a GPU subtree by its text.
    static platform::gpu::TextField* findText(const platform::gpu::Node& root,
                                              const std::string& text) {
        // Depth first, whole text only: "Invite" does not match "Invite a friend". With duplicates
        // the first in child order wins. The const is cast away so that a test can act on the
        // field it finds.
        if (const auto* field = dynamic_cast<const platform::gpu::TextField*>(&root)) {
            return field->text() == text ? const_cast<platform::gpu::TextField*>(field) : nullptr;
        }
        if (const auto* container = dynamic_cast<const platform::gpu::Container*>(&root)) {
            for (const auto& child : container->children()) {
                if (auto* found = findText(*child, text)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    frame::vos::SaloonPtr saloon;
    frame::vos::PlayerPtr player;
    std::vector<std::shared_ptr<NamedPanel>> made;
    std::vector<Raised> raised;
};

}  // namespace screenstest
