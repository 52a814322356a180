// A scrolling list of board rows over a stretched white panel; the rows are
// made from the users given, numbered from the first rank, 90 high and a
// step apart.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/vos/UserVO.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/gpu/NineSliceImage.h"
#include "screens/shop/boards/UserItem.h"
#include "ui/gpu/GpuAbstractView.h"

namespace screens::shop::boards {

class ListView : public ui::gpu::GpuAbstractView {
public:
    static constexpr float ROW_HEIGHT = 90;

    ListView(float width, float height, std::string artSuffix = "");

    void setData(const std::vector<frame::vos::UserPtr>& users, const std::string& metric,
                 int firstRank, bool showMedal, bool showFrame, float step,
                 const std::string& playerId, bool social = false);
    void clear();
    void setSize(float width, float height);
    void destroy(bool flag = false) override;

    const std::vector<std::shared_ptr<UserItem>>& rows() const { return rows_; }
    platform::controls::ScrollContainer& scroll() const { return *scroll_; }
    float listWidth() const { return width_; }
    float listHeight() const { return height_; }

protected:
    void drawScreen() override;

private:
    void showRowsInView();

    float width_;
    float height_;
    std::string artSuffix_;
    std::shared_ptr<platform::gpu::NineSliceImage> background_;
    std::shared_ptr<platform::controls::ScrollContainer> scroll_;
    std::vector<std::shared_ptr<UserItem>> rows_;
};

}  // namespace screens::shop::boards
