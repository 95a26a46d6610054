#include "vimble/xml/VimbleXmlReader.h"

#include "vimble/core/Console.h"
#include "vimble/core/Error.h"
#include "vimble/device/File.h"
#include "vimble/xml/VimbleXmlDocument.h"

#include "support/ConsoleCapture.h"
#include "support/DeviceManagerScope.h"
#include "support/FrameworkText.h"
#include "support/MemoryDevice.h"
#include "support/RecordingAssertHandler.h"
#include "support/RecordingMemoryHook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vimble;
using VimbleTest::MemoryDevice;

namespace
{
using Bytes = std::string;

// A working buffer: none (the reader's default), or a caller's of size bytes
// starting offset bytes into a block, so that it need not be aligned.
struct Buffer
{
    U32 size;
    U32 offset;
};
constexpr Buffer DefaultBuffer = {0, 0};

class VimbleXmlReaderTest : public ::testing::Test
{
protected:
    VimbleXmlReaderTest() { m_Scope.Manager().RegisterDevice(&m_Device); }

    template <class T> bool Read(const Bytes& contents, VimbleBasicString<T>& out, Buffer buffer = DefaultBuffer)
    {
        m_Device.PutFile("file.xml", contents);
        std::vector<U8> block(buffer.size + buffer.offset);
        const bool result = VimbleXmlReader<T>::ReadFile(
            "mem:file.xml", out, buffer.size == 0 ? nullptr : block.data() + buffer.offset, buffer.size);
        EXPECT_EQ(m_Device.GetOpenCount(), m_Device.GetCloseCount());
        return result;
    }
    template <class T> std::basic_string<T> ReadAll(const Bytes& contents, Buffer buffer = DefaultBuffer)
    {
        VimbleBasicString<T> out;
        EXPECT_TRUE(Read(contents, out, buffer));
        return std::basic_string<T>(out.CZar(), out.Length());
    }

    VimbleTest::DeviceManagerScope m_Scope;
    MemoryDevice m_Device;
};

// One piece of text, "é€😀ab<", in each encoding, with the mark that names it.
struct Encoded
{
    const char* name;
    Bytes mark;
    Bytes piece;
};
const std::vector<Encoded> Encodings = {
    {"UTF-8", "\xEF\xBB\xBF",
     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
     "ab<"},
    {"UTF-16LE", "\xFF\xFE",
     Bytes("\xE9\0\xAC\x20\x3D\xD8\0\xDE"
           "a\0b\0<\0",
           14)},
    {"UTF-16BE", "\xFE\xFF", Bytes("\0\xE9\x20\xAC\xD8\x3D\xDE\0\0a\0b\0<", 14)},
    {"UTF-32LE", Bytes("\xFF\xFE\0\0", 4),
     Bytes("\xE9\0\0\0\xAC\x20\0\0\0\xF6\x01\0"
           "a\0\0\0b\0\0\0<\0\0\0",
           24)},
    {"UTF-32BE", Bytes("\0\0\xFE\xFF", 4), Bytes("\0\0\0\xE9\0\0\x20\xAC\0\x01\xF6\0\0\0\0a\0\0\0b\0\0\0<", 24)},
};
const std::string NarrowPiece = "\xE9??ab<";
const std::u16string WidePiece = u"\u00E9\u20AC\U0001F600ab<";

template <class S> S Repeat(const S& piece, U32 count)
{
    S text;
    for (U32 i = 0; i < count; ++i)
        text += piece;
    return text;
}
} // namespace

TEST_F(VimbleXmlReaderTest, MarkedTextOfEveryEncodingIsConvertedWholeWhateverTheChunks)
{
    // Small buffers cut the text everywhere, in chunks of 1 to 9 bytes; the
    // larger ones read it in a few chunks, the default one in two or three.
    struct Case
    {
        Buffer buffer;
        U32 pieces;
    };
    const std::vector<Case> cases = {
        {{8, 0}, 25},  {{9, 1}, 25},  {{10, 0}, 25},     {{11, 3}, 25},      {{12, 0}, 25},         {{13, 2}, 25},
        {{17, 1}, 25}, {{64, 0}, 40}, {{1001, 1}, 1500}, {DefaultBuffer, 1}, {DefaultBuffer, 1500},
    };
    for (const Encoded& encoding : Encodings)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(encoding.name) + " buffer " + std::to_string(c.buffer.size) + "+" +
                         std::to_string(c.buffer.offset) + ", pieces " + std::to_string(c.pieces));
            const Bytes file = encoding.mark + Repeat(encoding.piece, c.pieces);
            EXPECT_EQ(ReadAll<char>(file, c.buffer), Repeat(NarrowPiece, c.pieces));
            EXPECT_EQ(ReadAll<WChar>(file, c.buffer), Repeat(WidePiece, c.pieces));
        }
    }
}

TEST_F(VimbleXmlReaderTest, UnmarkedBytesStandAsTheyAreNarrowAndAsLittleEndianUtf16Wide)
{
    const Bytes utf8 = Repeat(Encodings[0].piece, 30);
    const Bytes utf16 = Repeat(Encodings[1].piece, 30);
    for (const Buffer buffer : {Buffer{8, 0}, Buffer{9, 1}, Buffer{16, 3}, DefaultBuffer})
    {
        SCOPED_TRACE(std::to_string(buffer.size) + "+" + std::to_string(buffer.offset));
        EXPECT_EQ(ReadAll<char>(utf8, buffer), utf8);
        EXPECT_EQ(ReadAll<WChar>(utf16, buffer), Repeat(WidePiece, 30));
    }
}

TEST_F(VimbleXmlReaderTest, MarkedUtf8AndUtf16BeFilesReadToTheNarrowTextOfThePlainFile)
{
    // About 100 KB of Latin-1 text holding every byte value but 0.
    std::string text;
    while (text.size() < 100 * 1024)
    {
        for (int byte = 1; byte < 256; ++byte)
            text += static_cast<char>(byte);
    }
    Bytes utf8 = "\xEF\xBB\xBF";
    Bytes utf16 = "\xFE\xFF";
    for (const char character : text)
    {
        const U8 code = static_cast<U8>(character);
        if (code < 0x80)
            utf8 += character;
        else
            utf8 += {static_cast<char>(0xC0 | code >> 6), static_cast<char>(0x80 | (code & 0x3F))};
        utf16 += {'\0', character};
    }
    for (const Buffer buffer : {Buffer{1001, 3}, DefaultBuffer})
    {
        SCOPED_TRACE(buffer.size);
        for (const Bytes& file : {Bytes(text), utf8, utf16})
        {
            const std::string read = ReadAll<char>(file, buffer);
            ASSERT_EQ(read.size(), text.size());
            EXPECT_TRUE(read == text);
        }
    }
}

TEST_F(VimbleXmlReaderTest, SmallFilesAndMarksFollowTheMarkRules)
{
    struct Case
    {
        const char* what;
        Bytes file;
        std::string narrow;
        std::u16string wide;
    };
    const std::vector<Case> cases = {
        {"ASCII with a mark", "\xEF\xBB\xBF<a/>", "<a/>", u"<a/>"},
        {"ASCII without a mark", "<a/>", "<a/>", u"\u613C\u3E2F"},
        {"e acute with a mark", "\xEF\xBB\xBF\xC3\xA9", "\xE9", u"\u00E9"},
        {"e acute without a mark", "\xC3\xA9", "\xC3\xA9", u"\uA9C3"},
        {"above 255 with a mark", "\xEF\xBB\xBF\xC5\x81", "?", u"\u0141"},
        {"odd last byte", Bytes("a\0b", 3), Bytes("a\0b", 3), u"a"},
        {"two-byte file of a mark", "\xFF\xFE", "\xFF\xFE", u"\uFEFF"},
        {"three-byte file of a mark", "\xEF\xBB\xBF", "\xEF\xBB\xBF", u"\uBBEF"},
        {"mark only",
         "\xEF\xBB\xBF"
         "a",
         "a", u"a"},
        {"empty file", "", "", u""},
        {"malformed UTF-8 with a mark", "\xEF\xBB\xBF\xC3<\xC0\xAF>", "?<?>", u"\uFFFD<\uFFFD\uFFFD>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadAll<char>(c.file), c.narrow);
        EXPECT_EQ(ReadAll<WChar>(c.file), c.wide);
    }
}

TEST_F(VimbleXmlReaderTest, TextIsAppendedAndNoMarkIsLookedForAfterExistingText)
{
    VimbleBasicString<char> narrow("x");
    EXPECT_TRUE(Read("\xEF\xBB\xBF"
                     "a",
                     narrow));
    EXPECT_EQ(VimbleTest::Narrow(narrow), "x\xEF\xBB\xBF"
                                          "a");
    EXPECT_TRUE(Read("", narrow));
    EXPECT_EQ(VimbleTest::Narrow(narrow), "x\xEF\xBB\xBF"
                                          "a");

    VimbleBasicString<WChar> wide(u"x");
    EXPECT_TRUE(Read(Bytes("\xFF\xFE"
                           "a\0",
                           4),
                     wide));
    EXPECT_EQ(std::u16string(wide.CZar(), wide.Length()), u"x\uFEFF"
                                                          u"a");
}

TEST_F(VimbleXmlReaderTest, AFileThatCannotBeOpenedLeavesTheTextUnchanged)
{
    VimbleBasicString<char> out("x");
    VimbleTest::RecordingMemoryHook hook;
    EXPECT_FALSE(VimbleXmlReader<char>::ReadFile("mem:missing.xml", out));
    EXPECT_EQ(Error::Get(), U32{Error::FileNotFound});
    EXPECT_FALSE(VimbleXmlReader<char>::ReadFile("nodevice:file.xml", out));
    EXPECT_STREQ(out.CZar(), "x");
    for (const VimbleTest::HookCall& call : hook.Calls())
        EXPECT_NE(call.tag, "Vimble::VimbleXmlReader");
}

TEST_F(VimbleXmlReaderTest, ACallersBufferWithoutSizeIsRefusedWithAMessageAndTheFileClosedUnread)
{
    m_Device.PutFile("file.xml", "<a/>");
    U8 buffer[16];
    VimbleBasicString<char> out("x");
    VimbleTest::ConsoleCapture console;
    EXPECT_FALSE(VimbleXmlReader<char>::ReadFile("mem:file.xml", out, buffer, 0));
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].m_Channel, 0x2000008u);
    EXPECT_EQ(console.Lines()[0].m_Text, "[Vimble::\"VimbleXmlReader\"] ERROR: You can't specify a working buffer "
                                         "without also specifying its size.");
    EXPECT_EQ(m_Device.GetOpenCount(), 1u);
    EXPECT_EQ(m_Device.GetCloseCount(), 1u);
    EXPECT_STREQ(out.CZar(), "x");

    File* const file = m_Device.OpenFile("mem:file.xml", 4, File::READ | File::RANDOM);
    ASSERT_NE(file, nullptr);
    VimbleBasicString<WChar> wide;
    EXPECT_FALSE(VimbleXmlReader<WChar>::ReadFromFile(*file, wide, buffer, 0));
    U64 position = 99;
    EXPECT_TRUE(file->GetPos(position));
    EXPECT_EQ(position, 0u);
    m_Device.CloseFile(file);
}

TEST_F(VimbleXmlReaderTest, ACallersBufferTooSmallForAChunkIsReported)
{
    for (U32 size = 1; size < VimbleXmlReader<char>::MinimumBufferSize; ++size)
    {
        SCOPED_TRACE(size);
        VimbleBasicString<WChar> out;
        VimbleTest::RecordingAssertHandler asserts;
        EXPECT_FALSE(Read("\xEF\xBB\xBF<a/>", out, Buffer{size, 0}));
        EXPECT_EQ(asserts.Conditions(), (std::vector<std::string>{"!buffer || bufferSize >= MinimumBufferSize"}));
        EXPECT_EQ(out.Length(), 0u);
    }
}

namespace
{
// A file that reports more bytes than it delivers, as one that shrank while read.
class ShrunkFile : public File
{
public:
    ShrunkFile(const Bytes& contents, U64 reportedSize)
        : File(nullptr, File::READ)
        , m_Contents(contents)
        , m_ReportedSize(reportedSize)
    {
    }
    U64 GetSize() override { return m_ReportedSize; }

protected:
    bool DoRead(void* pBuffer, U32 size, U32& bytesRead) override
    {
        bytesRead = static_cast<U32>(std::min<size_t>(size, m_Contents.size() - m_Position));
        std::memcpy(pBuffer, m_Contents.data() + m_Position, bytesRead);
        m_Position += bytesRead;
        return bytesRead != 0;
    }

private:
    Bytes m_Contents;
    U64 m_ReportedSize;
    size_t m_Position = 0;
};
} // namespace

TEST_F(VimbleXmlReaderTest, AFileThatDeliversLessThanItsSizeEndsTheReadWithTheTextSoFar)
{
    ShrunkFile file("\xEF\xBB\xBF"
                    "abc\xC3\xA9"
                    "def",
                    1000);
    U8 buffer[9];
    VimbleBasicString<char> out;
    EXPECT_FALSE(VimbleXmlReader<char>::ReadFromFile(file, out, buffer, sizeof buffer));
    EXPECT_EQ(VimbleTest::Narrow(out), "abc\xE9"
                                       "def");

    m_Device.FailNextTransfer(Error::LowLevelError);
    VimbleBasicString<WChar> wide;
    EXPECT_FALSE(Read("<a/>", wide));
    EXPECT_EQ(wide.Length(), 0u);
    EXPECT_EQ(Error::Get(), U32{Error::LowLevelError});
}

TEST_F(VimbleXmlReaderTest, TheReaderAllocatesItsWorkingBufferWithoutOneAndAConversionBufferOnlyForAMark)
{
    struct Allocation
    {
        std::string objectType;
        U32 size;
        bool operator==(const Allocation&) const = default;
    };
    struct Case
    {
        const char* what;
        bool wide;
        Bytes file;
        Buffer buffer;
        std::vector<Allocation> expected;
    };
    const U32 size = VimbleXmlReader<char>::DefaultBufferSize;
    const std::vector<Case> cases = {
        {"caller's buffer, no mark", false, "<a/>", {64, 0}, {}},
        {"caller's buffer, no mark, wide", true, Bytes("<\0a\0/\0>\0", 8), {64, 0}, {}},
        {"default buffer, no mark", false, "<a/>", DefaultBuffer, {{"U8", size}}},
        {"UTF-8 narrow", false, "\xEF\xBB\xBF<a/>", DefaultBuffer, {{"U8", size}, {"T", size}}},
        {"UTF-8 wide", true, "\xEF\xBB\xBF<a/>", DefaultBuffer, {{"U8", size}, {"T", 2 * size}}},
        {"UTF-16 narrow", false, Bytes("\xFF\xFE<\0", 4), DefaultBuffer, {{"U8", size}, {"T", size * 3 / 2 + 1}}},
        {"UTF-32 wide, caller's buffer", true, Bytes("\xFF\xFE\0\0<\0\0\0", 8), {64, 0}, {{"T", 64}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VimbleTest::RecordingMemoryHook hook;
        VimbleBasicString<char> narrow;
        VimbleBasicString<WChar> wide;
        EXPECT_TRUE(c.wide ? Read(c.file, wide, c.buffer) : Read(c.file, narrow, c.buffer));
        std::vector<Allocation> allocations;
        for (const VimbleTest::HookCall& call : hook.Calls())
        {
            if (call.slot != "Free" && call.tag == "Vimble::VimbleXmlReader")
                allocations.push_back({call.objectType, call.size});
        }
        EXPECT_EQ(allocations, c.expected);
    }
}

TEST_F(VimbleXmlReaderTest, AReadFileParsesIntoADocument)
{
    Bytes file = "\xFE\xFF";
    for (const char16_t unit : std::u16string(u"<?xml v=\"1\"?><r>\u20AC&lt;</r>"))
        file += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    VimbleBasicString<WChar> text;
    ASSERT_TRUE(Read(file, text));
    VimbleXmlDocument<WChar> document;
    ASSERT_TRUE(document.Parse(text));
    const VimbleXmlNode<WChar>* const r = document.FindChildNode(u"r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::u16string(r->GetValue().CZar(), r->GetValue().Length()), u"\u20AC<");
    EXPECT_EQ(VimbleTest::Narrow(document.FindChildNode(u"xml")->GetAttribute(u"v")), "1");
}
