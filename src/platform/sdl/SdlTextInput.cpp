/*
 * Passes SDL text, composition and key events to the text input that holds the focus when each
 * event arrives. The constructor hooks SDL's text input to TextInput's focus changes, and
 * handleEvent looks the focus up afresh every time, so no pointer to an input is kept between
 * events.
 */
#include "platform/sdl/SdlTextInput.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/controls/TextInput.h"

namespace platform::sdl {

using controls::TextInput;

namespace {
// SDL's text fields are fixed arrays: never read past their end, even when
// the terminator is missing.
std::string fieldText(const char* text, std::size_t capacity) {
    const void* end = std::memchr(text, '\0', capacity);
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : capacity;
    return std::string(text, length);
}
}  // namespace

SdlTextInput::SdlTextInput() {
    TextInput::setTextInputHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
    // An input may have taken the focus before the hooks were set, so SDL is brought into the
    // matching state once by hand.
    if (TextInput::focused() == nullptr) {
        SDL_StopTextInput();
    } else {
        SDL_StartTextInput();
    }
}

SdlTextInput::~SdlTextInput() {
    // The hooks are static state of TextInput, so destroying one instance clears them for any
    // other.
    TextInput::setTextInputHooks({}, {});
}

bool SdlTextInput::handleEvent(const SDL_Event& event) {
    TextInput* input = TextInput::focused();
    if (input == nullptr) {
        return false;
    }
    switch (event.type) {
        case SDL_TEXTINPUT:
            input->insertText(fieldText(event.text.text, sizeof(event.text.text)));
            return true;
        case SDL_TEXTEDITING:
            input->setComposition(fieldText(event.edit.text, sizeof(event.edit.text)));
            return true;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    input->deleteBackward();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    // A held Enter sends once.
                    if (event.key.repeat == 0) {
                        input->submit();
                    }
                    return true;
                // Other keys stay unhandled; typed characters arrive separately as SDL_TEXTINPUT.
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace platform::sdl
