// The settings-file engine: encodings, the reading rules shared with the Windows profile functions,
// faithful writing and hostile input.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/cp932.h"
#include "core/ini_document.h"
#include "core/ini_encoding.h"

using core::IniDocument;
using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

// Copies each char as one byte, so the \x escapes in a literal become raw bytes.
std::vector<std::uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Writes the BOM (FF FE or FE FF), then each UTF-16 unit in the chosen byte order. For example,
// u'A' gives 41 00 little-endian and 00 41 big-endian.
std::vector<std::uint8_t> Utf16(std::u16string_view s, bool bigEndian) {
    std::vector<std::uint8_t> out =
        bigEndian ? std::vector<std::uint8_t>{0xFE, 0xFF} : std::vector<std::uint8_t>{0xFF, 0xFE};
    for (char16_t c : s) {
        const std::uint8_t lo = c & 0xFF, hi = c >> 8;
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    }
    return out;
}

// The settings of a Japanese user: section and value with "ー" (0x81 0x5B, whose trail byte is '[') and
// "表"/"ソ" (trail byte 0x5C, the backslash) when written in code page 932.
constexpr std::u16string_view kJapaneseText = u"[データ]\r\nパス=C:\\表示ソフト\\ｱﾆﾒ.gif\r\n";
constexpr std::string_view kJapaneseCp932 =
    "[\x83\x66\x81\x5B\x83\x5E]\r\n\x83\x70\x83\x58=C:"
    "\\\x95\x5C\x8E\xA6\x83\x5C\x83\x74\x83\x67\\\xB1\xC6\xD2.gif\r\n";
// These are the text's UTF-8 bytes only when ordinary string literals are compiled as UTF-8.
constexpr std::string_view kJapaneseUtf8 = "[データ]\r\nパス=C:\\表示ソフト\\ｱﾆﾒ.gif\r\n";

struct EncodingCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    core::IniEncoding encoding;
};

class IniEncodings : public testing::TestWithParam<EncodingCase> {};

TEST_P(IniEncodings, JapaneseSectionKeyAndPathReadBack) {
    const EncodingCase& c = GetParam();
    // The encoding must be detected from the bytes alone. Reading back the same section and path
    // then shows that every writer's bytes decode to the same text.
    EXPECT_EQ(core::DetectIniEncoding(c.bytes), c.encoding);
    const IniDocument doc = IniDocument::Parse(c.bytes);
    EXPECT_EQ(doc.ReadSections(), std::vector<std::u16string>{u"データ"});
    EXPECT_EQ(doc.ReadString(u"データ", u"パス"), u"C:\\表示ソフト\\ｱﾆﾒ.gif");
}

INSTANTIATE_TEST_SUITE_P(
    AllWriters, IniEncodings,
    testing::Values(EncodingCase{"utf16le_bom", Utf16(kJapaneseText, false), core::IniEncoding::Utf16LeBom},
                    EncodingCase{"utf16be_bom", Utf16(kJapaneseText, true), core::IniEncoding::Utf16BeBom},
                    EncodingCase{"utf8_bom", Bytes("\xEF\xBB\xBF" + std::string(kJapaneseUtf8)),
                                 core::IniEncoding::Utf8Bom},
                    EncodingCase{"utf8_plain", Bytes(kJapaneseUtf8), core::IniEncoding::Utf8},
                    EncodingCase{"cp932", Bytes(kJapaneseCp932), core::IniEncoding::Ansi932}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(Cp932, DecodesSettingsWordAndSingleBytes) {
    EXPECT_EQ(core::DecodeCp932(Bytes("\x90\xDD\x92\xE8")), u"設定");
    EXPECT_EQ(core::DecodeCp932(Bytes("a\xB1\xDF~\x5C")), u"aｱﾟ~\\");
    // Lead bytes 0xF0 and 0xFC are decoded too, not just the common range.
    EXPECT_EQ(core::DecodeCp932(Bytes("\xF0\x40\xFC\x4B")), u"\uE000黑");  // user-defined area, IBM extension
}

TEST(Cp932, BrokenPairsBecomeMiddleDotWithoutSwallowingTheLineBreak) {
    // 0x85 0x40 is undefined; 0x81 before a line break has no trail byte; a lone lead byte ends the file.
    EXPECT_EQ(core::DecodeCp932(Bytes("\x85\x40|\x81\r\nx\x9F")), u"・|・\r\nx・");
    // The lone lead byte in a's value must not swallow the CR LF after it. Otherwise line b would
    // join line a and read as 0.
    const IniDocument doc = IniDocument::Parse(Bytes("[s]\r\na=\x81\r\nb=2\r\n"));
    EXPECT_EQ(doc.ReadString(u"s", u"a"), u"・");
    EXPECT_EQ(doc.ReadInteger(u"s", u"b", 0), 2);
}

TEST(IniEncoding, InvalidUtf8FallsBackToCp932) {
    // Overlong '/' and a lone continuation byte are not UTF-8.
    EXPECT_FALSE(core::DecodeUtf8(Bytes("\xC0\xAF")));
    EXPECT_FALSE(core::DecodeUtf8(Bytes("\xED\xA0\x80")));  // surrogate
    EXPECT_FALSE(core::DecodeUtf8(Bytes("\xE3\x81")));      // cut short
    EXPECT_EQ(core::DecodeUtf8(Bytes("\xF0\x9F\x98\x80")).value(), u"\U0001F600");
    // 0x90 cannot start a UTF-8 sequence, so detection picks code page 932.
    EXPECT_EQ(core::DetectIniEncoding(Bytes("[a]\r\nk=\x90\xDD")), core::IniEncoding::Ansi932);
}

// Sections and keys match without regard to case. A write through other spellings updates the
// existing entry and keeps "memo" and "color" as first written.
TEST(IniDocument, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
    IniDocument doc = IniDocument::ParseText(u"[memo]\r\ncolor=5\r\n");
    EXPECT_TRUE(doc.SectionExists(u"MEMO"));
    EXPECT_TRUE(doc.ValueExists(u"Memo", u"COLOR"));
    EXPECT_EQ(doc.ReadInteger(u"Memo", u"Color", 0), 5);
    EXPECT_TRUE(doc.WriteInteger(u"MEMO", u"COLOR", 7));
    EXPECT_EQ(doc.SerializeText(), u"[memo]\r\ncolor=7\r\n");
}

struct ValueCase {
    std::u16string_view line;
    std::u16string_view value;
};

// Each line is parsed alone in section s. Spaces, tabs and U+3000 are trimmed. A single matching
// pair of quotes is stripped, while an unmatched quote stays. The key ends at the first '=', so
// "k=a=b" reads "a=b".
TEST(IniDocument, ValuesReadAsTheProfileFunctionsReadThem) {
    const ValueCase cases[] = {
        {u"k = v ", u"v"},
        {u"k=\t\u3000v\u3000", u"v"},
        {u"k=\"  v \"", u"  v "},
        {u"k='x'", u"x"},
        {u"k=\"", u"\""},
        {u"k=\"a'", u"\"a'"},
        {u"k=a=b", u"a=b"},
        {u"k=", u""},
        {u"  k  =  [x]  ", u"[x]"},
        {u"k=\"\"", u""},
        {u"k=C:\\a b\\c.gif", u"C:\\a b\\c.gif"},
    };
    for (const ValueCase& c : cases) {
        const IniDocument doc = IniDocument::ParseText(u"[s]\r\n" + std::u16string(c.line) + u"\r\n");
        EXPECT_TRUE(doc.ValueExists(u"s", u"k")) << core::Utf16ToUtf8(c.line);
        EXPECT_EQ(doc.ReadString(u"s", u"k", u"default"), c.value) << core::Utf16ToUtf8(c.line);
    }
}

// The values include leading and trailing blanks, quotes and '='. The writer must store them so
// that reading strips nothing; the keys are named ka, kb, and so on.
TEST(IniDocument, WrittenValuesReadBackExactly) {
    const std::u16string_view values[] = {u"",         u" lead",      u"trail ", u"\"quoted\"",
                                          u"'single'", u"\"",         u"a\"b\"", u"=",
                                          u"[x]",      u"\u3000全角", u"  ",     u"C:\\データ\\表.gif"};
    IniDocument doc;
    int i = 0;
    for (auto v : values) ASSERT_TRUE(doc.WriteString(u"s", u"k" + std::u16string(1, u'a' + i++), v));
    const IniDocument back = IniDocument::Parse(doc.Serialize());
    i = 0;
    for (auto v : values) EXPECT_EQ(back.ReadString(u"s", u"k" + std::u16string(1, u'a' + i++)), v);
}

TEST(IniDocument, SerializesUtf16LeWithBomAndCrLf) {
    IniDocument doc;
    doc.WriteString(u"A", u"k", u"v");
    doc.WriteString(u"B", u"設", u"定");
    const std::vector<std::uint8_t> bytes = doc.Serialize();
    // The output is UTF-16LE with a BOM and CR LF line ends, with one blank line between sections.
    EXPECT_EQ(bytes, Utf16(u"[A]\r\nk=v\r\n\r\n[B]\r\n設=定\r\n", false));
}

// Shows that CR, LF and NUL in a value each turn into a space, so "\r\n" becomes two spaces. The
// value therefore cannot start a new line or inject the [Evil] section.
TEST(IniDocument, AValueCannotReachOutsideItsLine) {
    IniDocument doc;
    ASSERT_TRUE(doc.WriteString(u"GIFAni", u"Showed0", u"x.gif\r\n[Evil]\r\nShowedCount=99\n\0y"sv));
    const IniDocument back = IniDocument::Parse(doc.Serialize());
    EXPECT_EQ(back.ReadSections(), std::vector<std::u16string>{u"GIFAni"});
    EXPECT_EQ(back.ReadSection(u"GIFAni"), std::vector<std::u16string>{u"Showed0"});
    EXPECT_EQ(back.ReadString(u"GIFAni", u"Showed0"), u"x.gif  [Evil]  ShowedCount=99  y");
}

// Every refused write returns false. Comparing with the saved copy then shows the document did not
// change, including for a NaN float and a date value of 1e12.
TEST(IniDocument, NamesThatCannotBeStoredAreRefusedWithoutChange) {
    const std::u16string_view badKeys[] = {u"", u" k", u"k ", u"a=b", u"[k", u"k\r\nx", u"k\n"};
    const std::u16string_view badSections[] = {u"", u" s", u"s ", u"a]b", u"s\r\n[t"};
    IniDocument doc = IniDocument::ParseText(u"[s]\r\nk=1\r\n");
    const IniDocument before = doc;
    for (auto key : badKeys) EXPECT_FALSE(doc.WriteString(u"s", key, u"v")) << core::Utf16ToUtf8(key);
    for (auto section : badSections)
        EXPECT_FALSE(doc.WriteInteger(section, u"k", 1)) << core::Utf16ToUtf8(section);
    EXPECT_FALSE(doc.WriteFloat(u"s", u"k", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(doc.WriteDateTime(u"s", u"k", 1e12));
    EXPECT_EQ(doc, before);
}

// Mixes the layouts a damaged or hand-edited file may hold, to show how the parser reads each one
// and what it keeps when writing.
TEST(IniDocument, HostileLayoutsAreReadSafelyAndKeptWhereHarmless) {
    const std::u16string text =
        u"orphan=1\r\n"  // before any section: kept, not addressable
        u"[s]\r\n"
        u"no equals sign\r\n"       // inert, kept
        u";k=comment-like key\r\n"  // a key as far as Windows is concerned
        u"k=first\r\n"
        u"K=second\r\n"  // readers only ever see the first
        u"=no key\r\n"
        u"[unclosed\r\n"
        u"[t]\r\n"
        u"x=1\r"       // bare CR ends a line too
        u"y=2\0z=3\n"  // so does an embedded NUL
        u"[S]\r\n"     // the same section again: merged
        u"k=third\r\n"
        u"extra=4\r\n"
        u"[]\r\n"
        u"e=5"s;
    const IniDocument doc = IniDocument::ParseText(text);
    // "[unclosed" opens no section, the second [S] merges into s, and "[]" gives a section whose
    // name is empty.
    EXPECT_EQ(doc.ReadSections(), (std::vector<std::u16string>{u"s", u"t", u""}));
    // ";k" is an ordinary key, and extra comes from the merged [S] block. Lines without a key, or
    // with only "=", are not listed.
    EXPECT_EQ(doc.ReadSection(u"s"), (std::vector<std::u16string>{u";k", u"k", u"extra"}));
    EXPECT_EQ(doc.ReadString(u"s", u"k"), u"first");
    EXPECT_FALSE(doc.ValueExists(u"s", u"orphan"));
    EXPECT_EQ(doc.ReadInteger(u"t", u"y", 0), 2);
    EXPECT_EQ(doc.ReadInteger(u"t", u"z", 0), 3);
    EXPECT_EQ(doc.ReadInteger(u"", u"e", 0), 5);

    // Lines that cannot be read are still written back, and the written text parses to an equal
    // document.
    const std::u16string written = doc.SerializeText();
    EXPECT_NE(written.find(u"orphan=1\r\n"), std::u16string::npos);
    EXPECT_NE(written.find(u"no equals sign\r\n"), std::u16string::npos);
    EXPECT_EQ(IniDocument::ParseText(written), doc);
}

TEST(IniDocument, DegenerateFilesGiveEmptyOrPartialDocuments) {
    // An empty file and a BOM with nothing after it both give an empty document.
    EXPECT_EQ(IniDocument::Parse({}), IniDocument());
    EXPECT_EQ(IniDocument::Parse(Bytes("\xFF\xFE")), IniDocument());
    // An odd byte count cuts the last UTF-16 unit off.
    std::vector<std::uint8_t> odd = Utf16(u"[a]\r\nk=12", false);
    // The odd trailing byte is dropped, so k reads 12 and not 123.
    odd.push_back('3');
    EXPECT_EQ(IniDocument::Parse(odd).ReadInteger(u"a", u"k", 0), 12);
    // Zeros left by an interrupted copy do not glue lines together.
    std::vector<std::uint8_t> zeros = Utf16(u"[a]\r\nk=1", false);
    // The 64 zero bytes are 32 NUL units, and each one ends a line. Skipping the tail's first 2
    // bytes drops its BOM.
    zeros.insert(zeros.end(), 64, 0);
    const auto tail = Utf16(u"\r\nm=2\r\n", false);
    zeros.insert(zeros.end(), tail.begin() + 2, tail.end());
    const IniDocument doc = IniDocument::Parse(zeros);
    EXPECT_EQ(doc.ReadInteger(u"a", u"k", 0), 1);
    EXPECT_EQ(doc.ReadInteger(u"a", u"m", 0), 2);
}

TEST(IniDocument, RoundTripPreservesEverything) {
    // Mixes a line before any section, a comment, an existing section, a new section and values
    // that need quoting.
    IniDocument doc = IniDocument::ParseText(u"top line\r\n[A]\r\n; note\r\nx=1\r\n[B]\r\n");
    doc.WriteString(u"A", u"path", u"C:\\Users\\山田\\Documents\\a b.gif");
    doc.WriteString(u"A", u"blank", u"  ");
    doc.WriteString(u"A", u"quoted", u"'q'");
    doc.WriteColor(u"Memo", u"Color", 0xFF4169E1);
    doc.WriteFloat(u"Memo", u"Width", 3.0);
    doc.WriteString(u"B", u"empty", u"");
    const IniDocument back = IniDocument::Parse(doc.Serialize());
    EXPECT_EQ(back, doc);
    // Both the parsed document and its serialized bytes must be identical after a full round trip.
    EXPECT_EQ(back.Serialize(), doc.Serialize());
}

TEST(IniDocument, OrderIsKeptAndLookupsSurviveDeletions) {
    IniDocument doc;
    for (char16_t c : std::u16string_view(u"abcdef"))
        doc.WriteString(u"s", std::u16string(1, c), std::u16string(1, c));
    doc.WriteString(u"t", u"x", u"1");
    doc.WriteString(u"u", u"x", u"2");
    // DeleteKey matches without case. The second call finds nothing left and returns false.
    EXPECT_TRUE(doc.DeleteKey(u"S", u"A"));
    EXPECT_FALSE(doc.DeleteKey(u"s", u"a"));
    EXPECT_EQ(doc.ReadSection(u"s"), (std::vector<std::u16string>{u"b", u"c", u"d", u"e", u"f"}));
    for (char16_t c : std::u16string_view(u"bcdef"))
        EXPECT_EQ(doc.ReadString(u"s", std::u16string(1, c)), std::u16string(1, c));
    EXPECT_TRUE(doc.EraseSection(u"T"));
    EXPECT_FALSE(doc.SectionExists(u"t"));
    EXPECT_EQ(doc.ReadString(u"u", u"x"), u"2");
    EXPECT_EQ(doc.ReadSections(), (std::vector<std::u16string>{u"s", u"u"}));
    // Once t is erased, writing to t creates it anew after u instead of restoring its old place.
    doc.WriteString(u"t", u"x", u"3");  // a new section goes to the end
    EXPECT_EQ(doc.ReadSections(), (std::vector<std::u16string>{u"s", u"u", u"t"}));
}

TEST(IniDocument, RewriteKeysShiftsAListDownWithoutOverwritingItself) {
    IniDocument doc = IniDocument::ParseText(u"[s]\r\nn0=a\r\nn1=b\r\nn2=c\r\nother=o\r\n");
    // RewriteKeys applies the callback to every key of the section in one pass. Erasing n0 and
    // renaming n1 to n0 and n2 to n1 therefore leaves n0=b and n1=c, with no value overwritten
    // along the way.
    doc.RewriteKeys(u"s", [](std::u16string_view key) {
        if (key == u"n0") return IniDocument::NameChange::Erase();
        if (key == u"n1") return IniDocument::NameChange::Rename(u"n0");
        if (key == u"n2") return IniDocument::NameChange::Rename(u"n1");
        return IniDocument::NameChange::Keep();
    });
    EXPECT_EQ(doc.SerializeText(), u"[s]\r\nn0=b\r\nn1=c\r\nother=o\r\n");
    // A renamed key replaces a kept key of the same name.
    doc.RewriteKeys(u"s", [](std::u16string_view key) {
        // Renaming other to N0 replaces the kept n0=b. The renamed line stays where other stood
        // and takes the spelling N0.
        return key == u"other" ? IniDocument::NameChange::Rename(u"N0") : IniDocument::NameChange::Keep();
    });
    EXPECT_EQ(doc.SerializeText(), u"[s]\r\nn1=c\r\nN0=o\r\n");
}

}  // namespace
