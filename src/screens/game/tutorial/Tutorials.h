// The registry of tutorial clips drawn in an editor: a clip registers with
// the container it belongs to, its frame labels become steps, and showing a
// step sends every clip to its first frame and the clip of that label to the
// step's frame. Start-up makes the one instance; no screen registers a clip.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mvc/EventDispatcher.h"

namespace screens::game {

// An editor clip as the registry drives it.
class TutorialClip {
public:
    virtual ~TutorialClip() = default;
    virtual std::vector<std::string> frameLabels() const = 0;
    virtual void gotoFirstFrame() = 0;
    virtual void gotoFrame(const std::string& label) = 0;
    // The clip's "txt_tutorial" text.
    virtual void setTutorialText(const std::string& text) = 0;
    // The names of the children whose names begin with "btn".
    virtual std::vector<std::string> buttonNames() const = 0;
    virtual void makeButton(const std::string& name, const std::string& caption,
                            std::function<void()> onClick) = 0;
};

class Tutorials : public platform::mvc::EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";

    static std::shared_ptr<Tutorials> instance();
    static void resetInstance();

    // The parent's clips are forgotten by forgetParent when it leaves.
    void registerTutorial(std::shared_ptr<TutorialClip> clip, const void* parent);
    void forgetParent(const void* parent);
    void showStep(const std::string& label, const std::string& frameLabel = "");
    void hideAll();
    // A click on a clip while click-to-skip is on completes the step.
    void clipClicked();
    bool clickToSkip() const { return clickToSkip_; }
    std::size_t size() const { return clips_.size(); }

private:
    void complete();

    std::vector<std::shared_ptr<TutorialClip>> clips_;
    std::vector<const void*> parents_;
    std::map<std::string, std::weak_ptr<TutorialClip>> steps_;
    bool clickToSkip_ = false;
};

}  // namespace screens::game
