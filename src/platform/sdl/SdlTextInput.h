// The keyboard's way into the focused text input on the desktop: SDL's text
// input runs only while an input has the focus (so the window's keys are not
// taken as typing otherwise), committed text and an input method's
// composition go to that input, and Backspace and Enter edit and submit it.
// The app's loop hands every window event to handleEvent first.
#pragma once

union SDL_Event;

namespace platform::sdl {

class SdlTextInput final {
public:
    // Installs itself as the text inputs' start and stop of SDL's text input,
    // which SDL starts by itself when its video starts.
    SdlTextInput();
    ~SdlTextInput();
    SdlTextInput(const SdlTextInput&) = delete;
    SdlTextInput& operator=(const SdlTextInput&) = delete;

    // True when the event was text or a key for the focused input.
    bool handleEvent(const SDL_Event& event);
};

}  // namespace platform::sdl
