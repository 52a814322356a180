/*
 * Keeps the UI's shared services, resize listeners and colour textures in one State object, and
 * offers translation, texture and clock lookups on top of it. install() and reset() swap the whole
 * State, so listeners and cached colours go with the old services. The lookups cope with a service
 * that is not installed by returning a default.
 */
#include "ui/gpu/UiContext.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/assets/AssetManager.h"
#include "platform/gpu/Container.h"
#include "platform/gpu/TextField.h"
#include "platform/runtime/Clock.h"

namespace ui::gpu {

namespace {

struct State {
    UiServices services;
    std::map<std::uint64_t, std::function<void()>> resizeListeners;
    std::uint64_t nextListener = 1;
    std::map<std::uint32_t, platform::gpu::Texture> colors;
};

// Returns the pointer by reference so that reset() can replace the State itself.
std::shared_ptr<State>& state() {
    static std::shared_ptr<State> current = std::make_shared<State>();
    return current;
}

}  // namespace

// The reference belongs to the current State, so don't keep it across install() or reset().
UiServices& UiContext::services() {
    return state()->services;
}

void UiContext::install(UiServices services) {
    reset();
    state()->services = std::move(services);
}

void UiContext::reset() {
    state() = std::make_shared<State>();
}

void UiContext::resize(float width, float height) {
    // Holding the State keeps it alive if a listener calls reset() during the loop.
    std::shared_ptr<State> current = state();
    current->services.stageWidth = width;
    current->services.stageHeight = height;
    // The ids are copied first because listeners may add or remove others while running. One added
    // meanwhile waits for the next resize; one removed is skipped by the lookup below.
    std::vector<std::uint64_t> ids;
    for (const auto& entry : current->resizeListeners) {
        ids.push_back(entry.first);
    }
    for (std::uint64_t id : ids) {
        auto found = current->resizeListeners.find(id);
        if (found != current->resizeListeners.end()) {
            // Called through a copy, as a listener that ends its own subscription erases the
            // stored function.
            std::function<void()> listener = found->second;
            listener();
        }
    }
}

platform::bind::Subscription UiContext::onResize(std::function<void()> listener) {
    std::shared_ptr<State> current = state();
    std::uint64_t id = current->nextListener++;
    current->resizeListeners[id] = std::move(listener);
    // Ids start at 1 again in a new State. The weak pointer ties the removal to the State that
    // gave out the id, so an old subscription can't erase a newer listener.
    std::weak_ptr<State> weak = current;
    return platform::bind::Subscription([weak, id] {
        if (auto alive = weak.lock()) {
            alive->resizeListeners.erase(id);
        }
    });
}

bool UiContext::hasText(std::string_view key) {
    const Dictionary& dictionary = services().dictionary;
    return dictionary && dictionary(key).has_value();
}

// An unknown key, or no dictionary, shows as the key in brackets: "greet" gives "[greet]".
// Otherwise "Hi %name%" with name set to Ann gives "Hi Ann"; the first occurrence of each
// placeholder is replaced, and one without a value stays as it is.
std::string UiContext::translate(std::string_view key,
                                 const std::map<std::string, std::string>& params) {
    const Dictionary& dictionary = services().dictionary;
    std::optional<std::string> text = dictionary ? dictionary(key) : std::nullopt;
    if (!text) {
        return "[" + std::string(key) + "]";
    }
    std::string result = *text;
    for (const auto& [name, value] : params) {
        const std::string placeholder = "%" + name + "%";
        const size_t at = result.find(placeholder);
        if (at != std::string::npos) {
            result.replace(at, placeholder.size(), value);
        }
    }
    return result;
}

// Walks the children at every depth, but not root's own text. Fields without a key hold plain text
// and are left alone.
void UiContext::retranslate(platform::gpu::Container& root) {
    for (const auto& child : root.children()) {
        if (auto* field = dynamic_cast<platform::gpu::TextField*>(child.get())) {
            if (!field->key().empty()) {
                field->setText(translate(field->key(), field->params()));
            }
        } else if (auto* container = dynamic_cast<platform::gpu::Container*>(child.get())) {
            retranslate(*container);
        }
    }
}

// The 10 by 10 texture is made on the first request for a colour and shared by later ones until
// the State is replaced.
platform::gpu::Texture UiContext::colorTexture(std::uint32_t argb) {
    auto& colors = state()->colors;
    auto found = colors.find(argb);
    if (found == colors.end()) {
        found = colors.emplace(argb, platform::gpu::Texture::fromColor(10, 10, argb)).first;
    }
    return found->second;
}

std::optional<platform::gpu::Texture> UiContext::texture(std::string_view name) {
    platform::assets::AssetManager* assets = services().assets;
    if (assets == nullptr || name.empty()) {
        return std::nullopt;
    }
    return assets->getTexture(name);
}

std::int64_t UiContext::nowMs() {
    const platform::runtime::Clock* clock = services().clock;
    return clock != nullptr ? clock->nowMs() : 0;
}

// Without a query installed, the UI counts as rendering.
bool UiContext::isRendering() {
    const auto& query = services().isRendering;
    return !query || query();
}

}  // namespace ui::gpu
