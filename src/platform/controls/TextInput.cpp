/*
 * Holds one line of UTF-8 text and manages a keyboard focus that a single input can have at a
 * time. The focus is a file-wide pointer, and the two hooks beside it switch the platform's text
 * input on and off. Edits to the text run through replace(), which cleans, cuts, redraws and
 * notifies; a composition is kept apart and only redrawn. While focused, the input also listens on
 * its stage for touches that begin elsewhere.
 */
#include "platform/controls/TextInput.h"

#include "platform/gpu/Stage.h"
#include "platform/gpu/TouchEvent.h"

namespace platform::controls {

namespace {
// Does not own the input; the destructor clears it so that it never dangles.
TextInput* focusedInput = nullptr;
std::function<void()> startTextInput;
std::function<void()> stopTextInput;

bool isContinuation(unsigned char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx. In 0xC3 0xA9 the first
    // byte starts a code point and the second continues it.
    return (c & 0xC0) == 0x80;
}

// Keeps printable text on one line: control characters go.
std::string singleLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        // Bytes from 0x80 up pass, so multi-byte characters stay whole. Line breaks vanish without
        // a space in their place.
        if (c >= 0x20 && c != 0x7F) {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// At most max code points, never cutting one in half.
std::string firstCodePoints(const std::string& text, std::size_t max) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            // The cut waits for the byte that starts the next code point, so the last one kept
            // retains its continuation bytes. With max 2 and lengths of 1, 2 and 1 bytes, the cut
            // falls at index 3.
            if (count == max) {
                return text.substr(0, i);
            }
            ++count;
        }
    }
    return text;
}

std::size_t codePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (!isContinuation(c)) {
            ++count;
        }
    }
    return count;
}
}  // namespace

TextInput::TextInput(float width, float height, gpu::TextFormat format) {
    build(width, height, std::move(format));
}

TextInput::~TextInput() {
    // The stage listener captures this and has to go before the object does. Destroying a focused
    // input runs the stop hook but not onFocusOut.
    unwatchStage();
    if (focusedInput == this) {
        focusedInput = nullptr;
        if (stopTextInput) {
            stopTextInput();
        }
    }
}

std::shared_ptr<TextInput> TextInput::create(float width, float height, gpu::TextFormat format) {
    auto input = std::make_shared<TextInput>(width, height, std::move(format));
    // The raw pointer avoids a listener that owns the very input it is attached to, which would
    // keep the input alive.
    input->addTouchListener([raw = input.get()](gpu::TouchEvent& event) {
        if (event.getTouch(*raw, gpu::TouchPhase::Ended) != nullptr) {
            raw->setFocus(true);
        }
    });
    return input;
}

TextInput* TextInput::focused() {
    return focusedInput;
}

void TextInput::setTextInputHooks(std::function<void()> start, std::function<void()> stop) {
    // Hooks installed while an input already has the focus are not run for it; they take effect at
    // the next change.
    startTextInput = std::move(start);
    stopTextInput = std::move(stop);
}

void TextInput::build(float width, float height, gpu::TextFormat format) {
    background_ = gpu::Quad::create(width, height, 0xFFFFFF);
    background_->setAlpha(0);
    addChild(background_);
    field_ = std::make_shared<gpu::TextField>(width, height, "", std::move(format));
    field_->setHAlign(gpu::HAlign::Left);
    field_->setTouchable(false);
    addChild(field_);
}

void TextInput::setText(const std::string& text) {
    replace(text);
}

void TextInput::replace(std::string text) {
    text = firstCodePoints(singleLine(text), maxChars_);
    // Compared after cleaning and cutting, so input that adds nothing usable causes neither a
    // redraw nor a change notice.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    refresh();
    if (onChange_) {
        onChange_();
    }
}

void TextInput::setMaxChars(std::size_t maxChars) {
    maxChars_ = maxChars;
    // Runs the current text through the cut again, so lowering the limit can shorten it and notify
    // the listener.
    replace(text_);
}

void TextInput::setPrompt(std::string prompt) {
    prompt_ = std::move(prompt);
    refresh();
}

void TextInput::setDisplayAsPassword(bool on) {
    password_ = on;
    refresh();
}

void TextInput::setFocus(bool focus) {
    if (focus == hasFocus()) {
        return;
    }
    if (focus) {
        TextInput* previous = focusedInput;
        // Moved before the previous input is told, so its onFocusOut already sees hasFocus() as
        // false. When the focus passes straight from one input to another, the platform's text
        // input stays on and neither hook runs.
        focusedInput = this;
        if (previous != nullptr) {
            previous->lostFocus();
        } else if (startTextInput) {
            startTextInput();
        }
        watchStage();
        if (onFocusIn_) {
            onFocusIn_();
        }
    } else {
        focusedInput = nullptr;
        if (stopTextInput) {
            stopTextInput();
        }
        lostFocus();
    }
}

void TextInput::lostFocus() {
    unwatchStage();
    // An unfinished composition is discarded, not committed to the text.
    if (!composition_.empty()) {
        composition_.clear();
        refresh();
    }
    if (onFocusOut_) {
        onFocusOut_();
    }
}

void TextInput::watchStage() {
    gpu::Stage* stage = this->stage();
    // An input focused while off the stage gets no watcher, so touches elsewhere do not take its
    // focus.
    if (stage == nullptr) {
        return;
    }
    watchedStage_ = stage->weak_from_this();
    stageTouch_ = stage->addTouchListener([this, stage](gpu::TouchEvent& event) {
        // Listeners run over a snapshot: this may come after the focus left.
        if (!hasFocus()) {
            return;
        }
        // A touch beginning on the input also counts as one on the stage, hence the second test.
        if (event.getTouch(*stage, gpu::TouchPhase::Began) != nullptr &&
            event.getTouch(*this, gpu::TouchPhase::Began) == nullptr) {
            setFocus(false);
        }
    });
}

void TextInput::unwatchStage() {
    if (stageTouch_ == 0) {
        return;
    }
    // The stage may be gone already, and its listener with it; then only the bookkeeping is reset.
    // An id of 0 means nothing is watched.
    if (auto stage = watchedStage_.lock()) {
        stage->removeTouchListener(stageTouch_);
    }
    watchedStage_.reset();
    stageTouch_ = 0;
}

bool TextInput::hasFocus() const {
    return focusedInput == this;
}

void TextInput::insertText(const std::string& utf8) {
    if (!hasFocus()) {
        return;
    }
    const bool composing = !composition_.empty();
    composition_.clear();
    const std::string clean = singleLine(utf8);
    // With a limit of 5 and 3 code points present, 2 more fit. The comparison keeps the unsigned
    // subtraction from wrapping.
    const std::size_t room = maxChars_ > codePoints(text_) ? maxChars_ - codePoints(text_) : 0;
    replace(text_ + firstCodePoints(clean, room));
    // replace() returns without redrawing when the text is unchanged, for instance when the input
    // is full; the cleared composition would then stay on screen.
    if (composing) {
        refresh();
    }
}

void TextInput::setComposition(const std::string& utf8) {
    if (!hasFocus()) {
        return;
    }
    std::string clean = singleLine(utf8);
    if (clean == composition_) {
        return;
    }
    // The limit is not applied here; it takes effect when the result is committed.
    composition_ = std::move(clean);
    refresh();
}

void TextInput::deleteBackward() {
    // While an input method composes, Backspace edits its composition.
    if (!hasFocus() || text_.empty() || !composition_.empty()) {
        return;
    }
    // Steps back over continuation bytes to the start of the last code point, so a two-byte
    // character goes as one. A combining accent is a code point of its own and goes before its
    // base letter.
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) {
        --end;
    }
    replace(text_.substr(0, end));
}

void TextInput::submit() {
    if (hasFocus() && onEnter_) {
        onEnter_();
    }
}

void TextInput::refresh() {
    if (text_.empty() && composition_.empty()) {
        field_->setText(prompt_);
    } else if (password_) {
        // One asterisk per code point, not per byte; the composition is masked too, while the
        // prompt is shown in the clear.
        field_->setText(std::string(codePoints(text_) + codePoints(composition_), '*'));
    } else {
        field_->setText(text_ + composition_);
    }
}

void TextInput::dispose() {
    // Gives up the focus first, so the stage listener is removed and the focus callbacks run
    // before the container is disposed.
    setFocus(false);
    Container::dispose();
}

}  // namespace platform::controls
