/*
 * Writes text into a GPU field and hooks the field's removal from the stage, so that Loc drops its
 * binding; forget() takes the hook and its table entry away.
 */
#include "frame/locale/TextUtilGpu.h"

#include <unordered_map>

#include "frame/locale/Loc.h"
#include "platform/gpu/TextField.h"

namespace frame::locale {
namespace {

struct Watch {
    std::weak_ptr<platform::gpu::TextField> field;
    platform::gpu::NodeListenerId listener;
};

// One removal listener per field, however often it is rendered.
std::unordered_map<const void*, Watch>& watches() {
    static std::unordered_map<const void*, Watch> w;
    return w;
}

}  // namespace

void TextUtilGpu::setText(const std::shared_ptr<platform::gpu::TextField>& field,
                          const std::string& text) {
    if (!field || text.empty() || text == "[]") {
        return;
    }
    field->setText(text);
    const void* id = field.get();
    auto found = watches().find(id);
    // An expired entry belongs to a dead field whose address was reused, so the new field at that
    // address still needs its own listener.
    if (found != watches().end() && !found->second.field.expired()) {
        return;
    }
    // The lambda holds only the address; a captured shared_ptr would make the field's own listener
    // keep it alive.
    platform::gpu::NodeListenerId listener = field->addStageListener(
        platform::gpu::Node::StageChange::Removed, [id] { Loc::onTextFieldRemove(id); });
    watches()[id] = Watch{field, listener};
}

void TextUtilGpu::forget(const void* field) {
    auto found = watches().find(field);
    if (found == watches().end()) {
        return;
    }
    if (auto node = found->second.field.lock()) {
        node->removeStageListener(found->second.listener);
    }
    watches().erase(found);
}

}  // namespace frame::locale
