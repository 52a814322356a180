// The invitation grid's popup: a search box with its clear button, the
// select-all box (modes "1" and "2"), four columns of friends in a scroll
// area and the invite button. It reports "invite_button" to its panel; the
// panel owns the close button.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextInput.h"
#include "screens/lobby/invite/InviteListItem.h"
#include "ui/popup/GpuAlertView.h"

namespace screens::lobby::invite {

class GpuInviteFriendsView : public ui::popup::GpuAlertView {
public:
    static constexpr int COLUMNS = 4;
    static constexpr float PITCH_X = 187;
    static constexpr float PITCH_Y = 80;
    static constexpr std::size_t MAX_SEARCH_CHARS = 20;

    GpuInviteFriendsView();

    void initList(const std::vector<frame::vos::UserPtr>& friends, const std::string& mode,
                  ui::controls::KeyCallback callback);
    // The ids of the selected cells in grid order, hidden ones included.
    std::vector<std::string> getSelect() const;
    // Lays the grid out for the search text.
    void layout();
    void setSearch(const std::string& text);
    std::string search() const;

    const std::vector<std::shared_ptr<InviteListItem>>& cells() const { return cells_; }
    ui::controls::GpuButton* selectAllBox() const { return selectAll_.get(); }
    ui::controls::GpuButton* clearButton() const { return clear_.get(); }
    ui::controls::GpuButton* inviteButton() const { return invite_.get(); }
    platform::controls::TextInput* searchInput() const { return input_.get(); }
    bool isSelectAll() const { return isSelectAll_; }

    void destroy(bool flag = false) override;

private:
    void onCell();
    void onSelectAll();
    void updateControls(bool state);
    bool hasBox() const { return mode_ == "1" || mode_ == "2"; }

    std::string mode_;
    bool isSelectAll_ = false;
    std::vector<std::shared_ptr<InviteListItem>> cells_;
    std::shared_ptr<platform::controls::ScrollContainer> scroll_;
    std::shared_ptr<platform::controls::TextInput> input_;
    std::shared_ptr<ui::controls::GpuButton> clear_;
    std::shared_ptr<ui::controls::GpuButton> selectAll_;
    std::shared_ptr<ui::controls::GpuButton> invite_;
};

}  // namespace screens::lobby::invite
