// Which view classes get a mediator when they reach the stage, and the live
// mediators. The mapping is by exact class name. The stage tells the map when
// a view arrives and leaves (the application core wires that up).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/mvc/Injector.h"
#include "platform/mvc/MediatedView.h"
#include "platform/mvc/Mediator.h"

namespace platform::mvc {

using MediatorFactory = std::function<std::unique_ptr<Mediator>(MediatedView& view)>;

class MediatorMap {
public:
    // The injector is shared and outlives the map.
    explicit MediatorMap(const Injector& injector) : injector_(injector) {}
    ~MediatorMap();
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;

    // Throws std::logic_error for a class mapped already or an empty factory.
    void mapView(const std::string& className, MediatorFactory factory);
    bool isMapped(std::string_view className) const;
    size_t mappedCount() const { return factories_.size(); }

    // A view reached the stage: when its class is mapped and it has no live
    // mediator, one is created and initialised. A throwing initialisation
    // leaves no mediator behind.
    void viewAdded(MediatedView& view);
    // A view left the stage: its mediator, if any, is disposed and dropped.
    void viewRemoved(MediatedView& view);

    bool hasMediator(const MediatedView& view) const;
    // The view's live mediator, or nullptr while it has none.
    const Mediator* mediatorOf(const MediatedView& view) const;
    size_t liveCount() const { return live_.size(); }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    const Injector& injector_;
    std::unordered_map<std::string, MediatorFactory, StringHash, std::equal_to<>> factories_;
    std::unordered_map<const MediatedView*, std::shared_ptr<Mediator>> live_;
};

}  // namespace platform::mvc
