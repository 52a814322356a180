// The text tooltip of the classic kit: a translated label on a stretched
// background, shown over a classic target (see TooltipBase). Its art is drawn
// on the GPU tree because the classic tree draws nothing: a clip holding the
// label "label_txt", a second field "description_txt" and the background
// "background_mc", whose picture is copied into a Slice9Bitmap that stretches
// to the text. The label follows a change of language at every showing.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gpu/Container.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/TextField.h"
#include "ui/classic/Slice9Bitmap.h"
#include "ui/classic/TooltipBase.h"

namespace ui::classic {

class Tooltip : public TooltipBase {
public:
    static constexpr float LAYOUT_WIDTH = 200;
    static constexpr float LABEL_X = 10;
    static constexpr float LINE_HEIGHT = 14;

    Tooltip(std::shared_ptr<platform::classic::DisplayObject> target, std::string textKey,
            std::map<std::string, std::string> params = {}, bool oversize = false);
    ~Tooltip() override;

    std::string_view className() const override { return "Tooltip"; }

    void updateByKey(std::string key, std::map<std::string, std::string> params = {});
    platform::gpu::TextField* textField() const { return label_.get(); }
    platform::gpu::TextField* descriptionField() const { return description_.get(); }
    Slice9Bitmap* back() const { return back_.get(); }
    // The art clip, hidden background and all.
    platform::gpu::Container* art() const { return art_.get(); }
    const std::string& textKey() const { return textKey_; }
    const std::map<std::string, std::string>& params() const { return params_; }
    bool oversize() const { return oversize_; }

    // Forgets the params, the background and the art, then disarms as when
    // the target leaves the stage.
    void destroy();

protected:
    void onShow() override;
    // The art's background clip, not the stretched background.
    float backgroundHeight() const override;

private:
    void bindLabel();
    void resize();

    std::shared_ptr<platform::gpu::Container> view_;
    std::shared_ptr<platform::gpu::Container> art_;
    std::shared_ptr<platform::gpu::Image> backgroundClip_;
    std::shared_ptr<platform::gpu::TextField> label_;
    std::shared_ptr<platform::gpu::TextField> description_;
    std::shared_ptr<Slice9Bitmap> back_;
    std::string textKey_;
    std::map<std::string, std::string> params_;
    bool oversize_;
    float backgroundClipHeight_ = 0;
};

}  // namespace ui::classic
