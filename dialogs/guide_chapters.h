// The chapter of the guide each window opens with F1: the ids the guide's
// HTML page gives its headings (scripts/guide_html.py makes them from the
// heading's text). A test holds them against the guide's headings.
#pragma once

#include <string_view>

namespace colvane::guide {

inline constexpr std::string_view kMainWindow = "4-メイン-ウィンドウ";
inline constexpr std::string_view kKakunin = "業務の確認-f5";
inline constexpr std::string_view kShousai = "5-業務の詳細ダイアログ";
inline constexpr std::string_view kHukaFile = "6-付加ファイルの設定";
inline constexpr std::string_view kLayout = "7-レイアウト設定";
inline constexpr std::string_view kSort = "8-並び替え設定";

inline constexpr std::string_view kAll[] = {kMainWindow, kKakunin, kShousai, kHukaFile, kLayout, kSort};

}  // namespace colvane::guide
