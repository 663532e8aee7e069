// What the overlay writes into the palette's help label as the user works.
#pragma once

namespace inkover::help {

inline constexpr wchar_t kTextEntry[] = L"文字入力後[Alt]キー押下で文字が表示されます。";
inline constexpr wchar_t kShapePlaced[] =
    L"枠内でマウスホイールを回転すれば図形が回転します。\r\n枠外のクリックか[Enter]"
    L"キー押下で図形が確定します。";
inline constexpr wchar_t kTextPlaced[] =
    L"枠内でマウスホイールを回転すれば文字が回転します。\r\n枠外のクリックか[Enter]"
    L"キー押下で文字が確定します。";
inline constexpr wchar_t kSelection[] = L"画面上を右クリックして表示されるメニューで操作を選択してください。";
inline constexpr wchar_t kMemoLifted[] =
    L"ドラッグで移動できます。\r\n枠内でマウスホイールを回転すればメモが回転します。\r\n"
    L"枠外のクリックか[Enter]キー押下でメモが確定します。";
inline constexpr wchar_t kPicturePasted[] =
    L"ドラッグで移動できます。\r\n枠内でマウスホイールを回転すれば画像が回転します。\r\n"
    L"枠外のクリックか[Enter]キー押下で画像が確定します。";
// "添付ファイル(" + file name + ")をデスクトップに作成しました。"; a dropped selection leaves it standing.
inline constexpr wchar_t kAttachmentBegin[] = L"添付ファイル(";
inline constexpr wchar_t kAttachmentEnd[] = L")をデスクトップに作成しました。";

}  // namespace inkover::help
