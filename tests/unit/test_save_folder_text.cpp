#include "core/save_folder_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Every character 10 units wide: the prefix (11 characters) leaves 300 - 110 = 190 units, 19 characters.
int Width(std::u16string_view s) {
    return static_cast<int>(s.size()) * 10;
}

TEST(SaveFolderMenuText, ShortFolderIsShownWhole) {
    EXPECT_EQ(core::SaveFolderMenuText(u"C:\\Memo", Width), u"メモ保存先フォルダ: C:\\Memo");
    EXPECT_EQ(core::SaveFolderMenuText(u"C:\\0123456789abcde", Width),
              u"メモ保存先フォルダ: C:\\0123456789abcde");
}

TEST(SaveFolderMenuText, LongFolderKeepsItsBeginningAndLastNameWithinTheWidth) {
    struct Case {
        std::u16string folder, expected;
    };
    const Case cases[] = {
        // "...\" + "Memos" is 9 characters: 10 characters of the beginning still fit.
        {u"C:\\Users\\someone\\Documents\\Memos", u"C:\\Users\\s...\\Memos"},
        // A dot in the last folder name is part of it.
        {u"C:\\Users\\someone\\Documents\\v1.2", u"C:\\Users\\so...\\v1.2"},
        // Even the bare last name is too wide: it is shown without any beginning.
        {u"C:\\x\\AVeryLongFolderNameIndeed", u"...\\AVeryLongFolderNameIndeed"},
    };
    for (const Case& c : cases) {
        const std::u16string text = core::SaveFolderMenuText(c.folder, Width);
        EXPECT_EQ(text, u"メモ保存先フォルダ: " + c.expected);
    }
}

TEST(SaveFolderMenuText, ShortenedTextNeverRunsPastTheMenuWidthWhenItCanFit) {
    std::u16string folder = u"D:\\";
    for (int i = 0; i < 40; ++i) folder += u"abcdefgh\\"[static_cast<size_t>(i % 9)];
    folder += u"\\end";
    for (size_t len = 20; len <= folder.size(); ++len) {
        const std::u16string f = folder.substr(0, len);
        const std::u16string text = core::SaveFolderMenuText(f, Width);
        const size_t sep = f.find_last_of(u'\\');
        if (f.size() - sep - 1 + 4 <= 19) {
            EXPECT_LE(Width(text), 300) << len;
        }
    }
}

}  // namespace
