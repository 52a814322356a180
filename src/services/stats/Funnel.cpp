/*
 * Counts steps by their text and builds the requests for the step and loading-time reports. A
 * recorded step gets the level filled in, is counted, gets its count filled in and is sent if the
 * finished text is on the allowed list. A timer step reports the time since the previous one. Both
 * paths share one State, while the switches, host, sender and clock are static members set from
 * outside. A request goes out only with ENABLED on, DEBUG off and both a sender and a host
 * present.
 */
#include "services/stats/Funnel.h"

#include <array>
#include <string_view>

#include "platform/runtime/Clock.h"

namespace services::stats {

bool Funnel::DEBUG = false;
bool Funnel::ENABLED = false;
std::string Funnel::HOST;
std::function<void(platform::http::HttpRequest)> Funnel::send;
const platform::runtime::Clock* Funnel::clock = nullptr;

namespace {

// These are finished texts, compared exactly once both markers are filled in. A step "move_$num$"
// matches for counts 1 to 6; its seventh use becomes "move_7", which is counted but not sent.
constexpr std::array<std::string_view, 33> ALLOWED = {"loadingStart",
                                                      "loadingHalf",
                                                      "loadingComplete",
                                                      "initServiceStart",
                                                      "initServiceComplete",
                                                      "tutorial_ace1",
                                                      "tutorial_cont1",
                                                      "tutorial_ace2",
                                                      "tutorial_continu2",
                                                      "tutorial_joker",
                                                      "tutorial_undo",
                                                      "move_1",
                                                      "move_2",
                                                      "move_3",
                                                      "move_4",
                                                      "move_5",
                                                      "move_6",
                                                      "solitaire_complete",
                                                      "solitaire_submit",
                                                      "tutorial_end",
                                                      "close_panel",
                                                      "play_again",
                                                      "tutorial_bonus",
                                                      "tutorial_tourney",
                                                      "tutorial_head",
                                                      "play_bonus",
                                                      "play_tourney",
                                                      "play_head",
                                                      "start_game",
                                                      "complete_firstgame",
                                                      "close_tourney",
                                                      "opponents_ready_tourney",
                                                      "countdown_tourney"};

// The argument of recordTimer is an index into this list, so changing the order changes what
// callers report.
constexpr std::array<std::string_view, 5> TIMER_STEPS = {"step_start", "step_quarter", "step_half",
                                                         "step_complete", "step_ready"};

struct State {
    std::map<std::string, std::int32_t> counters;
    // Empty until resetCounters sets it; until then "$lev$" is simply removed from a step's text.
    std::string level;
    std::int64_t lastReportMs = 0;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& state() {
    static State instance;
    return instance;
}

// The search resumes after the inserted text, so a replacement that contains the marker is not
// expanded again. The marker must not be empty, or the loop would insert without end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

bool Funnel::isAllowed(const std::string& step) {
    for (auto name : ALLOWED) {
        if (name == step) {
            return true;
        }
    }
    return false;
}

// The key has the level filled in but still contains "$num$", so the total for numbered moves is
// under "move_$num$", not "move_3".
std::int32_t Funnel::count(const std::string& step) {
    auto found = state().counters.find(step);
    return found == state().counters.end() ? 0 : found->second;
}

// Clears the counters, the level and the last timer reading. The static settings keep their
// values.
void Funnel::resetState() {
    state() = State();
}

void Funnel::record(const std::string& step) {
    if (step.empty()) {
        return;
    }
    auto& s = state();
    std::string text = step;
    // The level goes in before counting, so each level has its own counter. The number goes in
    // afterwards, so repeats of a step share one. At level 2, the second "l$lev$_$num$" is counted
    // under "l2_$num$" and becomes "l2_2".
    replaceAll(text, "$lev$", s.level);
    auto found = s.counters.find(text);
    if (found == s.counters.end()) {
        // At the limit a new text is neither counted nor sent, while texts already known go on
        // counting.
        if (s.counters.size() >= MAX_COUNTERS) {
            return;
        }
        found = s.counters.emplace(text, 0).first;
    }
    ++found->second;
    replaceAll(text, "$num$", std::to_string(found->second));
    if (!isAllowed(text) || DEBUG || !ENABLED || !send || HOST.empty()) {
        return;
    }
    platform::http::HttpRequest request;
    request.method = platform::http::Method::Get;
    request.url =
        HOST + "/neritStats/index.php/funnel/add/" + platform::http::urlEncode(text) + "/velmor";
    send(std::move(request));
}

// Numbering starts again at 1 for the new level. The last timer reading is kept, so loading times
// are not disturbed.
void Funnel::resetCounters(std::int32_t level) {
    state().level = std::to_string(level);
    state().counters.clear();
}

void Funnel::recordTimer(std::uint32_t step) {
    // Checked before the clock is read, so an unknown step does not shorten the next interval. A
    // negative argument turns into a large unsigned number and is refused here too.
    if (step >= TIMER_STEPS.size()) {
        return;
    }
    auto& s = state();
    const std::int64_t now = clock != nullptr ? clock->nowMs() : 0;
    const std::int64_t elapsed = now - s.lastReportMs;
    // Moved on even when nothing is sent, so a later report covers only the time since the
    // previous step. The start value is 0, so clock readings of 5000 and 7200 give 5000 and then
    // 2200.
    s.lastReportMs = now;
    if (DEBUG || !ENABLED || !send || HOST.empty()) {
        return;
    }
    platform::http::HttpRequest request;
    request.method = platform::http::Method::Post;
    request.url = HOST + "/mirrowStats/index.php/loading_stats/load_time2";
    request.form = {{"step", std::string(TIMER_STEPS[step])}, {"time", std::to_string(elapsed)}};
    send(std::move(request));
}

}  // namespace services::stats
