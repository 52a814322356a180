// The ids of the tutorial's steps; a step's text is the localisation key
// "tutorial_" followed by its id.
#pragma once

#include <string>

namespace screens::game::tutorial {

struct TutorialSteps {
    static constexpr const char* STEP_1 = "ace1";
    static constexpr const char* STEP_2 = "points";
    static constexpr const char* STEP_3 = "ace2";
    static constexpr const char* STEP_4 = "opponent";
    static constexpr const char* STEP_5 = "joker";
    static constexpr const char* STEP_7 = "undo";
    static constexpr const char* STEP_7a = "undo2";
    static constexpr const char* STEP_8a = "give_up1";
    static constexpr const char* STEP_8b = "give_up2";
    static constexpr const char* STEP_9 = "tournament";
    static constexpr const char* STEP_10 = "bonus";

    static std::string textKey(const std::string& id) { return "tutorial_" + id; }
};

}  // namespace screens::game::tutorial
