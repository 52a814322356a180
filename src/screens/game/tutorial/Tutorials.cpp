/*
 * Keeps clips in a list with their parents alongside, plus a map from frame label to clip that
 * showStep searches. The list owns the clips and the map holds weak pointers, so registerTutorial
 * and forgetParent have to change them together. Finishing a step is reported as a COMPLETE event.
 */
#include "screens/game/tutorial/Tutorials.h"

#include <utility>

#include "ui/gpu/UiContext.h"

namespace screens::game {

namespace {
std::shared_ptr<Tutorials>& slot() {
    static std::shared_ptr<Tutorials> one;
    return one;
}
}  // namespace

std::shared_ptr<Tutorials> Tutorials::instance() {
    if (!slot()) {
        slot() = std::make_shared<Tutorials>();
    }
    return slot();
}

void Tutorials::resetInstance() {
    slot().reset();
}

void Tutorials::registerTutorial(std::shared_ptr<TutorialClip> clip, const void* parent) {
    if (!clip) {
        return;
    }
    for (const auto& label : clip->frameLabels()) {
        // emplace leaves an existing entry alone, so the first clip to register a label keeps it.
        steps_.emplace(label, clip);
    }
    clips_.push_back(std::move(clip));
    parents_.push_back(parent);
}

void Tutorials::forgetParent(const void* parent) {
    // Walking backwards lets an erase shift only entries already visited. clips_ and parents_
    // share an index and must be erased as a pair.
    for (std::size_t i = clips_.size(); i-- > 0;) {
        if (parents_[i] != parent) {
            continue;
        }
        for (auto it = steps_.begin(); it != steps_.end();) {
            it = it->second.lock() == clips_[i] ? steps_.erase(it) : std::next(it);
        }
        clips_.erase(clips_.begin() + static_cast<std::ptrdiff_t>(i));
        parents_.erase(parents_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Tutorials::hideAll() {
    for (const auto& clip : clips_) {
        clip->gotoFirstFrame();
    }
}

void Tutorials::showStep(const std::string& label, const std::string& frameLabel) {
    hideAll();
    clickToSkip_ = false;
    auto found = steps_.find(label);
    auto clip = found != steps_.end() ? found->second.lock() : nullptr;
    // An unknown label still sends the clips to their first frame and leaves click-to-skip off.
    if (!clip) {
        return;
    }
    clip->gotoFrame(frameLabel.empty() ? label : frameLabel);
    clip->setTutorialText(ui::gpu::UiContext::translate("tutorial_" + label));
    bool anyButton = false;
    for (const auto& name : clip->buttonNames()) {
        // The caption key is what follows the first underscore: "btn_give_up" gives "give_up".
        const auto cut = name.find('_');
        const std::string key = cut == std::string::npos ? std::string() : name.substr(cut + 1);
        clip->makeButton(name, ui::gpu::UiContext::translate(key), [this] { complete(); });
        anyButton = true;
    }
    clickToSkip_ = anyButton;
}

void Tutorials::clipClicked() {
    if (clickToSkip_) {
        complete();
    }
}

void Tutorials::complete() {
    platform::mvc::Event done(COMPLETE);
    dispatchEvent(done);
}

}  // namespace screens::game
