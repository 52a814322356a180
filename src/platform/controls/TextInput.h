// A single-line text input. A tap focuses it; while focused it takes the
// text the platform's text input delivers (insertText, deleteBackward,
// submit, and the composition an input method is still editing), one line of
// at most maxChars characters. A touch that begins anywhere else on its stage
// takes the focus away. Tests and code set the text with setText.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/Container.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/TextField.h"

namespace platform::controls {

class TextInput : public gpu::Container {
public:
    static constexpr std::size_t DEFAULT_MAX_CHARS = 256;

    static std::shared_ptr<TextInput> create(float width, float height,
                                             gpu::TextFormat format = {});
    TextInput(float width, float height, gpu::TextFormat format);
    ~TextInput() override;

    // The input that has the focus, or nullptr; the platform's text events go there.
    static TextInput* focused();
    // Started and stopped with the focus (SDL's text input on the desktop).
    static void setTextInputHooks(std::function<void()> start, std::function<void()> stop);

    const std::string& text() const { return text_; }
    // Line breaks and control characters are dropped, the rest cut to maxChars.
    void setText(const std::string& text);
    void setMaxChars(std::size_t maxChars);
    std::size_t maxChars() const { return maxChars_; }
    void setPrompt(std::string prompt);
    void setDisplayAsPassword(bool on);

    void setFocus(bool focus);
    bool hasFocus() const;

    void insertText(const std::string& utf8);
    // The text an input method is composing: shown after the text, not yet
    // part of it; the committed result arrives through insertText.
    void setComposition(const std::string& utf8);
    const std::string& composition() const { return composition_; }
    void deleteBackward();
    // The Enter key.
    void submit();

    void onChange(std::function<void()> listener) { onChange_ = std::move(listener); }
    void onEnter(std::function<void()> listener) { onEnter_ = std::move(listener); }
    // Told when the input gains the focus and when it loses it, whichever way.
    void onFocusIn(std::function<void()> listener) { onFocusIn_ = std::move(listener); }
    void onFocusOut(std::function<void()> listener) { onFocusOut_ = std::move(listener); }

    // What the field shows: the text, dots for a password, or the prompt.
    const gpu::TextField& field() const { return *field_; }
    void dispose() override;

private:
    void build(float width, float height, gpu::TextFormat format);
    void refresh();
    void replace(std::string text);
    void lostFocus();
    void watchStage();
    void unwatchStage();

    std::string text_;
    std::string composition_;
    std::string prompt_;
    std::size_t maxChars_ = DEFAULT_MAX_CHARS;
    bool password_ = false;
    std::shared_ptr<gpu::Quad> background_;
    std::shared_ptr<gpu::TextField> field_;
    std::function<void()> onChange_;
    std::function<void()> onEnter_;
    std::function<void()> onFocusIn_;
    std::function<void()> onFocusOut_;
    // The stage watched for touches elsewhere while focused.
    std::weak_ptr<gpu::Node> watchedStage_;
    gpu::NodeListenerId stageTouch_ = 0;
};

}  // namespace platform::controls
