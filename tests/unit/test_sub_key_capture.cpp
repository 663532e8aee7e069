/*
 * Checks the key-capture rules. It tests which key codes get the extended bit in a key-name
 * request, and how a sub key and its bracketed name are chosen from the system's key name, a fixed
 * override or the typed character. It also tests when a sub key clashes with the chosen main key.
 * Each test runs a table of cases under SCOPED_TRACE, so a failure names the key code it came
 * from.
 */
#include "core/sub_key_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SubKeyCapture, ExtendedBitOnlyForTheListedKeys) {
    // Codes whose name request must carry bit 24. With scan code 0x38 the request is 0x38 << 16 =
    // 0x380000, plus 0x1000000 for the extended bit, giving 0x1380000.
    const int extended[] = {33, 34, 35, 36, 37, 38, 39,  40,  41,  42,  43,
                            44, 45, 46, 91, 92, 93, 108, 111, 144, 163, 165};
    // Codes lying just beside or between the extended ones, so a range check that is off by one
    // shows up here. Their request holds only the scan code: 0x3E << 16 = 0x3E0000.
    const int plain[] = {8,  13,  16,  17,  18,  19,  32,  47,  48,  65,  90, 94,
                         96, 107, 109, 110, 112, 115, 145, 160, 161, 162, 164};
    for (int vk : extended) {
        SCOPED_TRACE(vk);
        EXPECT_TRUE(core::IsExtendedKeyForName(static_cast<std::uint16_t>(vk)));
        EXPECT_EQ(core::KeyNameRequest(static_cast<std::uint16_t>(vk), 0x38), 0x1380000u);
    }
    for (int vk : plain) {
        SCOPED_TRACE(vk);
        EXPECT_FALSE(core::IsExtendedKeyForName(static_cast<std::uint16_t>(vk)));
        EXPECT_EQ(core::KeyNameRequest(static_cast<std::uint16_t>(vk), 0x3E), 0x3E0000u);
    }
    // Only the scan code's low byte goes into bits 16..23.
    EXPECT_EQ(core::KeyNameRequest(115, 0xE03E), 0x3E0000u);
}

TEST(SubKeyCapture, ChoiceFromNameOverridesAndTypedCharacter) {
    struct Case {
        std::uint16_t vk;
        std::u16string systemName;
        char16_t typed;
        std::uint16_t code;
        std::u16string subKeyName;
    };
    // A key with a name keeps its own code. For an unnamed key (code 0) the code is the typed
    // character in upper case, so 'a' gives 'A', while digits and symbols pass through unchanged.
    const Case cases[] = {
        {115, u"F4", 0, 115, u"[F4]"},
        {165, u"Right Alt", 0, 165, u"[Right Alt]"},
        {19, u"Break", 0, 19, u"[Pause]"},  // overrides win over the system's name
        {18, u"", 0, 18, u"[Alt]"},         // and stand in when there is none
        {44, u"Sys Req", 0, 44, u"[PrintScreen]"},
        {0, u"", u'a', u'A', u"[A]"},  // unnamed: by the typed character, raised
        {0, u"", u'z', u'Z', u"[Z]"},
        {0, u"", u'Q', u'Q', u"[Q]"},
        {0, u"", u'7', u'7', u"[7]"},
        {0, u"", u'@', u'@', u"[@]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        auto choice = core::ChooseSubKey(c.vk, c.systemName, c.typed);
        // ASSERT ends this case before the dereferences below when no choice comes back.
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->subKey, c.code);
        EXPECT_EQ(choice->subKeyName, c.subKeyName);
    }
    // Neither a name nor a character: nothing that could be shown or detected.
    EXPECT_FALSE(core::ChooseSubKey(255, u"", 0).has_value());
}

TEST(SubKeyCapture, ClashWithEitherKeyOfTheChosenMainKey) {
    struct Case {
        int mainKeyNo;
        std::uint16_t vk;
        bool clash;
    };
    // Main key 11 clashes with both 17 and 16 but not 18, so either key of a pair counts. Main key
    // 0 and 99, a number outside those listed, clash with nothing.
    const Case cases[] = {
        {1, 17, true},   {1, 115, false}, {0, 17, false},  // no main key: nothing clashes
        {11, 17, true},  {11, 16, true},  {11, 18, false}, {10, 91, true},
        {10, 92, false}, {5, 120, true},  {2, 0, false},   {99, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mainKeyNo << "/" << c.vk);
        EXPECT_EQ(core::SubKeyClashesWithMainKey(c.mainKeyNo, c.vk), c.clash);
    }
    EXPECT_EQ(core::SubKeyClashMessage(u"Ctrl"),
              u"[Ctrl]はメインキーに使われています。\r他のキーを設定してください。");
}

}  // namespace
