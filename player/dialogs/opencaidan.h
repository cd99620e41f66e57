#pragma once
// `opencaidan`: the hidden window that owns the player's three popup menus. It is never
// shown; the main window pops its menus up: the open menu `OPop` from the open button,
// the main menu `mPop` from the notification-area icon, the page menu `ePop` from the
// main pane's context menu. The entries of each menu form one item array (`OPops`,
// `mPops`, `ePops`) whose index says which entry was chosen; `PopupMenus` acts on it.

#include <array>

#include "ui/form.h"
#include "ui/menu.h"

namespace velloro {

// The entries as the user reads them, by index. The blanks inside "首  页" and "刷  新"
// are part of those captions.
inline constexpr std::array<const char*, 4> kOpenMenuCaptions = {
    "打开本地文件(O)", "打开网络文件(U)", "打开下载文件(D)", "打开QVOD加速(Q)"};
inline constexpr std::array<const char*, 6> kMainMenuCaptions = {
    "显示隐藏", "升级更新", "使用帮助", "软件介绍", "QVOD加速", "退出软件"};
inline constexpr std::array<const char*, 4> kPageMenuCaptions = {"首  页", "前一页", "后一页",
                                                                 "刷  新"};

class OpenCaidan final : public ui::Form {
  public:
    OpenCaidan();

    ui::MenuItem& OPop;
    ui::MenuItem& mPop;
    ui::MenuItem& ePop;
};

}  // namespace velloro
