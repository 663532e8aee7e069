// Names of the picture files a memo is saved or mailed as. The callers read the file system; these rules
// only see the names (or an existence test) they are given.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The highest serial number: "Memo_9999" is the last name the designated folder can take.
inline constexpr int kLastMemoSerial = 9999;

// The largest number used by a "Memo_" name (exact case) in the folder: the up to four characters after
// "Memo_" read as a decimal integer; names where they are not one are ignored. 0 when none.
int LargestMemoSerial(const std::vector<std::u16string>& namesInFolder);

// "Memo_" + the next serial number with at least four digits ("Memo_0008"), without extension; nothing
// when the serial numbers are used up.
std::optional<std::u16string> NextSerialMemoName(const std::vector<std::u16string>& namesInFolder);

// The date-and-time name from the platform's short-date text and long-time text (timeText empty at exactly
// midnight, where the time is left out): the two joined by a space, with every "/", ":" and " " -- and any
// other character a file name cannot hold -- turned into "_".
std::u16string DateTimeMemoName(std::u16string_view dateText, std::u16string_view timeText);

// The mail attachment's name on the desktop: "Inkover_Memo.jpg", else "Inkover_Memo" + n + ".jpg" with the
// first n = 1, 2, ... for which exists() is false. Nothing when every name up to a sane limit is taken.
std::optional<std::u16string> MailAttachmentName(const std::function<bool(std::u16string_view)>& exists);

}  // namespace core
