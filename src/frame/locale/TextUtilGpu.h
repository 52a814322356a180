// Writes text into GPU text fields and ends a field's localisation binding
// when the field leaves the GPU stage.
#pragma once

#include <memory>
#include <string>

namespace platform::gpu {
class TextField;
}

namespace frame::locale {

class TextUtilGpu {
public:
    // Nothing happens for a missing field, an empty text or "[]".
    static void setText(const std::shared_ptr<platform::gpu::TextField>& field,
                        const std::string& text);
    // Forgets the removal listener of a field whose binding ended.
    static void forget(const void* field);
};

}  // namespace frame::locale
