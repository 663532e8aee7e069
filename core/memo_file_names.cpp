/*
 * Builds memo file names from the names or existence test a caller passes in. Serial names follow
 * the largest serial already present, date-time names have unusable characters replaced, and mail
 * attachment names are numbered.
 */
#include "core/memo_file_names.h"

#include <algorithm>

#include "core/loopster_command.h"

namespace core {

namespace {
constexpr std::u16string_view kSerialPrefix = u"Memo_";
constexpr int kMailNameLimit = 100000;

std::u16string Decimal(int v, int minDigits) {
    std::u16string s;
    do {
        // Digits are prepended least significant first, then zeros pad up to minDigits: 8 with 4
        // gives "0008".
        s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v != 0);
    while (static_cast<int>(s.size()) < minDigits) s.insert(s.begin(), u'0');
    return s;
}

bool IsForbiddenInFileName(char16_t c) {
    switch (c) {
        case u'/':
        case u':':
        case u' ':
        case u'\\':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            return true;
        default:
            // Control characters below 0x20 are replaced as well.
            return c < 0x20;
    }
}
}  // namespace

int LargestMemoSerial(const std::vector<std::u16string>& namesInFolder) {
    int largest = 0;
    for (const std::u16string& name : namesInFolder) {
        std::u16string_view v(name);
        if (v.substr(0, kSerialPrefix.size()) != kSerialPrefix) continue;
        // Worked: "Memo_0012.png" reads "0012" as 12, while "Memo_12.png" reads "12.p", which is
        // no number and is skipped.
        const long long n = ParseDecimalOr(v.substr(kSerialPrefix.size(), 4), -1);
        if (n > largest) largest = static_cast<int>(n);
    }
    return largest;
}

std::optional<std::u16string> NextSerialMemoName(const std::vector<std::u16string>& namesInFolder) {
    const int largest = LargestMemoSerial(namesInFolder);
    if (largest >= kLastMemoSerial) return std::nullopt;
    return std::u16string(kSerialPrefix) + Decimal(largest + 1, 4);
}

std::u16string DateTimeMemoName(std::u16string_view dateText, std::u16string_view timeText) {
    std::u16string name(dateText);
    if (!timeText.empty()) {
        name += u' ';
        name += timeText;
    }
    std::replace_if(name.begin(), name.end(), IsForbiddenInFileName, u'_');
    return name;
}

std::optional<std::u16string> MailAttachmentName(const std::function<bool(std::u16string_view)>& exists) {
    std::u16string name = u"Inkover_Memo.jpg";
    // The bare name is tried first. The last candidate tried is Inkover_Memo100000.jpg; if that
    // also exists, the result is nullopt.
    for (int n = 1; exists(name); ++n) {
        if (n > kMailNameLimit) return std::nullopt;
        name = u"Inkover_Memo" + Decimal(n, 1) + u".jpg";
    }
    return name;
}

}  // namespace core
