// Texts of the main program that more than one form shows.
#pragma once

namespace inkover::texts {

inline constexpr wchar_t kCaption[] = L"Inkover";
inline constexpr wchar_t kErrorCaption[] = L"エラー";
inline constexpr wchar_t kAlreadyRunning[] = L"「Inkover」は既に起動しています。\rタスクトレイを確認してください。";
inline constexpr wchar_t kStarted[] = L"開始しました。";
inline constexpr wchar_t kHookFailed[] =
    L"初期設定に失敗しました。\rアクティブウィンドウへアイコンを表示することはできません。";
inline constexpr wchar_t kNotSavedLastTime[] =
    L"前回終了時に正しく保存されませんでした。\rメモの線の色などが前回終了時と違っている可能性があります。";
inline constexpr wchar_t kTrayAdvice[] =
    L"このダイアログを閉じた後表示されるウィンドウで\r\nInkoverを[アイコンと通知を表示]に設定すれば\r\n"
    L"タスクトレイアイコンを常に表示しておけます。";
inline constexpr wchar_t kEnding[] = L"終了処理中...";
// Shown when the help page would open in the very program whose window memos are written over.
inline constexpr wchar_t kResumeAfterHelp[] =
    L"メモ書き再開時には必ず「・・・ここをクリックしてください。」をクリックするか、\rタスクトレイアイコンを"
    L"右クリックしてください。";
inline constexpr wchar_t kLoopsterStartFailed[] = L"アニメーションGIF表示の設定に失敗しました。";

}  // namespace inkover::texts
