#pragma once
// The side bar of the play lists, folded away to the right edge of the player frame or
// unfolded beside the video. The side-bar buttons fold and unfold it; every resize of
// the main window unfolds it again. Each step that fails is skipped.

#include <filesystem>

#include "player/form/form1.h"

namespace velloro {

// Tool tips of `listqh`: the side bar is folded while it reads kUnfoldSideBarTip.
inline constexpr char kUnfoldSideBarTip[] = "展开侧边栏";
inline constexpr char kFoldSideBarTip[] = "收起侧边栏";

// `programFolder` is where the side-bar button's pictures are found.
void FoldSideBar(Form1& form, const std::filesystem::path& programFolder);
void UnfoldSideBar(Form1& form, const std::filesystem::path& programFolder);

}  // namespace velloro
