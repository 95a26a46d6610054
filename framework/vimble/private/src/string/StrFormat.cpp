#include "vimble/string/StrFormat.h"

#include "vimble/core/Assert.h"
#include "vimble/string/Zar.h"
#include "vimble/string/ZarNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace Vimble::Zar
{
namespace
{
// Every conversion builds its text in a scratch buffer of this many characters.
constexpr U32 ScratchSize = 256;
// Widths and precisions read from the format are capped here.
constexpr U32 FieldLimit = 0x7FFFFFFF;
// The largest matrix has 4 x 4 elements.
constexpr U32 MaxElements = 16;

// Writes pieces of text while they fit (below size) and counts every
// character, written or not.
template <typename CharT> class Output
{
public:
    Output(CharT* buffer, U32 size)
        : m_Buffer(buffer)
        , m_Size(size)
    {
    }

    void Put(CharT c)
    {
        if (m_Count < m_Size)
            m_Buffer[m_Count] = c;
        ++m_Count;
    }

    void Write(const CharT* text, U64 length)
    {
        if (m_Count < m_Size)
            std::copy_n(text, std::min(length, m_Size - m_Count), m_Buffer + m_Count);
        m_Count += length;
    }

    void Fill(CharT c, U64 length)
    {
        if (m_Count < m_Size)
            std::fill_n(m_Buffer + m_Count, std::min(length, m_Size - m_Count), c);
        m_Count += length;
    }

    // The separate sign of a floating-point field goes in only when one more
    // character still fits after it.
    void PutSign(CharT c)
    {
        if (m_Count + 1 < m_Size)
            m_Buffer[m_Count] = c;
        ++m_Count;
    }

    U64 Count() const { return m_Count; }

    // Terminates the text where it stopped and answers its full length.
    U32 Finish()
    {
        if (m_Size != 0)
            m_Buffer[std::min(m_Count, m_Size - 1)] = 0;
        return static_cast<U32>(std::min<U64>(m_Count, std::numeric_limits<U32>::max()));
    }

private:
    CharT* m_Buffer;
    U64 m_Size;
    U64 m_Count = 0;
};

// The arguments of the caller's variable argument list.
class VaListArguments
{
public:
    explicit VaListArguments(va_list args) { va_copy(m_Args, args); }
    ~VaListArguments() { va_end(m_Args); }
    VaListArguments(const VaListArguments&) = delete;
    VaListArguments& operator=(const VaListArguments&) = delete;

    int Int() { return va_arg(m_Args, int); }
    U32 Unsigned() { return va_arg(m_Args, unsigned int); }
    S64 Int64() { return va_arg(m_Args, long long); }
    U64 Unsigned64() { return va_arg(m_Args, unsigned long long); }
    F64 Double() { return va_arg(m_Args, double); }
    const void* Pointer() { return va_arg(m_Args, const void*); }

private:
    va_list m_Args;
};

// The elements of a vector, quaternion or matrix, widened to double, as the
// arguments of its element format (which holds only floating-point fields).
class ElementArguments
{
public:
    ElementArguments(const F64* values, U32 count)
        : m_Values(values)
        , m_Count(count)
    {
    }

    int Int() { return 0; }
    U32 Unsigned() { return 0; }
    S64 Int64() { return 0; }
    U64 Unsigned64() { return 0; }
    F64 Double() { return m_Next < m_Count ? m_Values[m_Next++] : 0.0; }
    const void* Pointer() { return nullptr; }

private:
    const F64* m_Values;
    U32 m_Count;
    U32 m_Next = 0;
};

enum class LengthModifier
{
    Int,
    Long, // 32-bit
    LongLong
};

struct FieldSpec
{
    bool m_ZeroPad = false;
    bool m_LeftJustify = false;
    bool m_PlusSign = false;
    bool m_BlankSign = false;
    bool m_Alternate = false;
    U32 m_Width = 0;
    bool m_HasPrecision = false;
    U32 m_Precision = 0;
    LengthModifier m_Length = LengthModifier::Int;
};

// One formatting run over a format text; Arguments supplies the values.
template <typename CharT, typename Arguments> class Formatter
{
public:
    Formatter(CharT* buffer, U32 size, Arguments& arguments)
        : m_Output(buffer, size)
        , m_Arguments(arguments)
    {
    }

    U32 Run(const CharT* format)
    {
        const CharT* p = format;
        while (p && *p)
        {
            if (*p == '%')
            {
                p = Conversion(p + 1);
                continue;
            }
            const CharT* run = p;
            while (*p && *p != '%')
                ++p;
            m_Output.Write(run, static_cast<U64>(p - run));
        }
        return m_Output.Finish();
    }

private:
    static constexpr CharT ms_Empty[1] = {0};

    static U32 ReadNumber(const CharT*& p)
    {
        U64 value = 0;
        for (; IsDigit(*p); ++p)
            value = std::min<U64>(value * 10 + static_cast<U64>(*p - '0'), FieldLimit);
        return static_cast<U32>(value);
    }

    static bool ReadFlag(CharT c, FieldSpec& fieldFormat)
    {
        switch (c)
        {
        case '0':
            fieldFormat.m_ZeroPad = true;
            return true;
        case '-':
            fieldFormat.m_LeftJustify = true;
            return true;
        case '+':
            fieldFormat.m_PlusSign = true;
            return true;
        case ' ':
            fieldFormat.m_BlankSign = true;
            return true;
        case '#':
            fieldFormat.m_Alternate = true;
            return true;
        case '\'':
            return true;
        default:
            return false;
        }
    }

    // Reads one conversion after its '%' and writes its field; answers the
    // position where the literal text resumes.
    const CharT* Conversion(const CharT* p)
    {
        FieldSpec fieldFormat;
        while (ReadFlag(*p, fieldFormat))
            ++p;

        if (*p == '*')
        {
            const int width = m_Arguments.Int();
            if (width < 0)
                fieldFormat.m_LeftJustify = true;
            const U32 magnitude = width < 0 ? 0u - static_cast<U32>(width) : static_cast<U32>(width);
            fieldFormat.m_Width = std::min(magnitude, FieldLimit);
            ++p;
        }
        else
        {
            fieldFormat.m_Width = ReadNumber(p);
        }

        if (*p == '.')
        {
            ++p;
            fieldFormat.m_HasPrecision = true;
            if (*p == '*')
            {
                const int precision = m_Arguments.Int();
                fieldFormat.m_HasPrecision = precision >= 0;
                fieldFormat.m_Precision = precision >= 0 ? static_cast<U32>(precision) : 0;
                ++p;
            }
            else
            {
                fieldFormat.m_Precision = ReadNumber(p);
            }
        }

        if (*p == 'h')
        {
            ++p;
        }
        else if (*p == 'l')
        {
            ++p;
            fieldFormat.m_Length = LengthModifier::Long;
            if (*p == 'l')
            {
                ++p;
                fieldFormat.m_Length = LengthModifier::LongLong;
            }
        }

        CharT conversion = *p;
        if (conversion == 0)
            return p;
        ++p;
        switch (conversion)
        {
        case 'D':
        case 'O':
        case 'U':
            conversion = static_cast<CharT>(conversion - 'A' + 'a');
            fieldFormat.m_Length = LengthModifier::Long;
            break;
        case 'i':
            conversion = 'd';
            break;
        default:
            break;
        }

        switch (conversion)
        {
        case '%':
        {
            const CharT percent = '%';
            Place(fieldFormat, &percent, 1);
            return p;
        }
        case 'c':
        {
            const CharT c = static_cast<CharT>(m_Arguments.Int());
            Place(fieldFormat, &c, 1);
            return p;
        }
        case 's':
            String(fieldFormat);
            return p;
        case 'd':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
        case 'p':
            Integer(conversion, fieldFormat);
            return p;
        case 'f':
        case 'F':
        case 'g':
        case 'G':
            Float(conversion, fieldFormat);
            return p;
        case 'v':
        case 'q':
        case 'm':
            return Elements(conversion, p, fieldFormat);
        default:
            // Unknown conversions print themselves and take no argument.
            m_Output.Put(conversion);
            return p;
        }
    }

    // Strings, characters and element texts: padded with blanks only.
    void Place(const FieldSpec& fieldFormat, const CharT* text, U32 length)
    {
        const U64 padding = fieldFormat.m_Width > length ? fieldFormat.m_Width - length : 0;
        if (!fieldFormat.m_LeftJustify)
            m_Output.Fill(' ', padding);
        m_Output.Write(text, length);
        if (fieldFormat.m_LeftJustify)
            m_Output.Fill(' ', padding);
    }

    void String(const FieldSpec& fieldFormat)
    {
        const CharT* text = static_cast<const CharT*>(m_Arguments.Pointer());
        U32 length = 0;
        if (text)
        {
            const U32 limit = fieldFormat.m_HasPrecision ? fieldFormat.m_Precision : std::numeric_limits<U32>::max();
            while (length < limit && text[length])
                ++length;
        }
        Place(fieldFormat, text ? text : ms_Empty, length);
    }

    void Integer(CharT conversion, const FieldSpec& fieldFormat)
    {
        CharT prefix[2];
        U32 prefixLength = 0;
        U64 magnitude = 0;
        U8 radix = 16;
        U32 precision = fieldFormat.m_HasPrecision ? fieldFormat.m_Precision : 1;

        switch (conversion)
        {
        case 'd':
        {
            const S64 value =
                fieldFormat.m_Length == LengthModifier::LongLong ? m_Arguments.Int64() : m_Arguments.Int();
            magnitude = value < 0 ? 0 - static_cast<U64>(value) : static_cast<U64>(value);
            if (value < 0)
                prefix[prefixLength++] = '-';
            else if (fieldFormat.m_PlusSign)
                prefix[prefixLength++] = '+';
            else if (fieldFormat.m_BlankSign)
                prefix[prefixLength++] = ' ';
            radix = 10;
            break;
        }
        case 'p':
            // Pointers keep their 8-digit text: the low 32 bits of the address.
            magnitude = static_cast<U32>(reinterpret_cast<std::uintptr_t>(m_Arguments.Pointer()));
            precision = 8;
            break;
        default:
            magnitude =
                fieldFormat.m_Length == LengthModifier::LongLong ? m_Arguments.Unsigned64() : m_Arguments.Unsigned();
            radix = conversion == 'u' ? 10 : conversion == 'o' ? 8 : 16;
            if (fieldFormat.m_Alternate && magnitude != 0 && (conversion == 'x' || conversion == 'X'))
            {
                prefix[prefixLength++] = '0';
                prefix[prefixLength++] = conversion;
            }
            break;
        }

        CharT digits[IntegerTextSize] = {};
        if (precision != 0 || magnitude != 0)
            ToString(magnitude, digits, IntegerTextSize, radix);
        if (conversion == 'X' || conversion == 'p')
            MakeUpper(digits);
        const U32 digitCount = StringLength(digits);
        if (conversion == 'o' && fieldFormat.m_Alternate && (digitCount == 0 || digits[0] != '0'))
            precision = std::max(precision, digitCount + 1);

        U64 zeros = precision > digitCount ? precision - digitCount : 0;
        const U64 length = prefixLength + zeros + digitCount;
        if (fieldFormat.m_ZeroPad && !fieldFormat.m_LeftJustify && fieldFormat.m_Width > length)
            zeros += fieldFormat.m_Width - length;
        const U64 fieldLength = prefixLength + zeros + digitCount;
        const U64 padding = fieldFormat.m_Width > fieldLength ? fieldFormat.m_Width - fieldLength : 0;

        if (!fieldFormat.m_LeftJustify)
            m_Output.Fill(' ', padding);
        m_Output.Write(prefix, prefixLength);
        m_Output.Fill('0', zeros);
        m_Output.Write(digits, digitCount);
        if (fieldFormat.m_LeftJustify)
            m_Output.Fill(' ', padding);
    }

    void Float(CharT conversion, const FieldSpec& fieldFormat)
    {
        F64 value = m_Arguments.Double();
        const bool fixed = conversion == 'f' || conversion == 'F';
        const U32 precision = fieldFormat.m_HasPrecision ? fieldFormat.m_Precision : fixed ? 6 : 8;
        const bool keepTrailingZeros = fixed && fieldFormat.m_HasPrecision;

        // The sign goes ahead of the padding; infinities carry their own ("-inf", "+inf").
        CharT sign = 0;
        if (!std::isinf(value))
        {
            if (value < 0)
            {
                sign = '-';
                value = -value;
            }
            else if (value > 0 && (fieldFormat.m_PlusSign || fieldFormat.m_BlankSign))
            {
                sign = '+';
            }
        }

        // Past the largest precision the routine reports and falls back to it;
        // the field then leaves the number out, but not "nan", "+inf" or "toobig".
        CharT text[ScratchSize];
        ToString(value, text, ScratchSize, precision, keepTrailingZeros);
        const U32 length = precision <= MaxFloatPrecision || !IsDigit(text[0]) ? StringLength(text) : 0;
        const U64 fieldLength = (sign ? 1 : 0) + length;
        const U64 padding = fieldFormat.m_Width > fieldLength ? fieldFormat.m_Width - fieldLength : 0;

        if (sign)
            m_Output.PutSign(sign);
        if (!fieldFormat.m_LeftJustify)
            m_Output.Fill(fieldFormat.m_ZeroPad ? '0' : ' ', padding);
        m_Output.Write(text, length);
        if (fieldFormat.m_LeftJustify)
            m_Output.Fill(' ', padding);
    }

    // "v2f".."v4d", "qf", "qd", "m22f".."m44d": p is just after the letter.
    // A form that breaks off takes no argument, gives an empty field and
    // resumes after the character where it broke off.
    const CharT* Elements(CharT kind, const CharT* p, const FieldSpec& fieldFormat)
    {
        const auto breakOff = [&](const CharT* at)
        {
            Place(fieldFormat, ms_Empty, 0);
            return *at ? at + 1 : at;
        };

        U32 rows = 1;
        U32 columns = 4;
        if (kind == 'v')
        {
            if (*p < '2' || *p > '4')
                return breakOff(p);
            columns = static_cast<U32>(*p++ - '0');
        }
        else if (kind == 'm')
        {
            if (*p < '2' || *p > '4')
                return breakOff(p);
            const CharT rowDigit = *p++;
            if (*p != rowDigit && !(rowDigit == '3' && *p == '4'))
                return breakOff(p);
            rows = static_cast<U32>(rowDigit - '0');
            columns = static_cast<U32>(*p++ - '0');
        }
        const CharT letter = *p;
        if (letter != 'f' && letter != 'd')
            return breakOff(p);
        ++p;

        const void* data = m_Arguments.Pointer();
        if (!data)
        {
            Place(fieldFormat, ms_Empty, 0);
            return p;
        }

        // Matrices are stored column by column (element (i, j) is component i
        // of column j) and printed row by row; vectors are one row.
        F64 values[MaxElements];
        const U32 count = rows * columns;
        for (U32 i = 0, n = 0; i < rows; ++i)
        {
            for (U32 j = 0; j < columns; ++j, ++n)
            {
                const U32 index = j * rows + i;
                values[n] = letter == 'f' ? static_cast<const F32*>(data)[index] : static_cast<const F64*>(data)[index];
            }
        }

        CharT elementFormat[ElementFormatSize];
        const U32 precision = fieldFormat.m_HasPrecision ? fieldFormat.m_Precision : letter == 'f' ? 6 : 8;
        BuildElementFormat(elementFormat, fieldFormat.m_Width, precision, count, letter == 'f');

        CharT text[ScratchSize];
        ElementArguments elements(values, count);
        Formatter<CharT, ElementArguments>(text, ScratchSize, elements).Run(elementFormat);
        Place(fieldFormat, text, StringLength(text));
        return p;
    }

    Output<CharT> m_Output;
    Arguments& m_Arguments;
};

template <typename CharT> U32 FormatWithList(CharT* buffer, U32 size, const CharT* format, va_list args)
{
    VIMBLE_ASSERT(buffer != nullptr || size == 0);
    if (!buffer)
        size = 0;
    VaListArguments arguments(args);
    return Formatter<CharT, VaListArguments>(buffer, size, arguments).Run(format);
}

template <typename CharT> void BuildElementFormatOf(CharT* out, U32 width, U32 precision, U32 count, bool fixed)
{
    VIMBLE_ASSERT(out != nullptr);
    if (!out)
        return;
    Output<CharT> output(out, ElementFormatSize);
    CharT number[IntegerTextSize];
    for (U32 i = 0; i < count && output.Count() < ElementFormatSize; ++i)
    {
        if (i != 0)
            output.Put(' ');
        output.Put('%');
        output.Write(number, StringLength(ToString(width, number, IntegerTextSize)));
        output.Put('.');
        output.Write(number, StringLength(ToString(precision, number, IntegerTextSize)));
        output.Put(fixed ? 'f' : 'g');
    }
    output.Finish();
}
} // namespace

U32 VFormatBuffer(char* buffer, U32 size, const char* format, va_list args)
{
    return FormatWithList(buffer, size, format, args);
}

U32 FormatBuffer(char* buffer, U32 size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const U32 length = FormatWithList(buffer, size, format, args);
    va_end(args);
    return length;
}

U32 VFormatBuffer(WChar* buffer, U32 size, const WChar* format, va_list args)
{
    return FormatWithList(buffer, size, format, args);
}

U32 FormatBuffer(WChar* buffer, U32 size, const WChar* format, ...)
{
    va_list args;
    va_start(args, format);
    const U32 length = FormatWithList(buffer, size, format, args);
    va_end(args);
    return length;
}

// The largest divisor not above the value picks the prefix; one decimal is
// shown when it is not 0. Blanks go in front until the number fills width.
char* FormatSize(char* buffer, U32 size, U64 value, const char* unit, U32 width)
{
    struct Step
    {
        U64 m_Divisor;
        const char* m_Prefix;
    };
    static constexpr Step s_Steps[] = {{1, ""},
                                       {U64{1} << 10, "K"},
                                       {U64{1} << 20, "M"},
                                       {U64{1} << 30, "G"},
                                       {U64{1} << 40, "T"},
                                       {U64{1} << 50, "P"}};
    VIMBLE_ASSERT(buffer != nullptr || size == 0);
    if (!buffer || size == 0)
        return buffer;

    const Step* step = s_Steps;
    while (step + 1 != std::end(s_Steps) && step[1].m_Divisor <= value)
        ++step;
    const U32 whole = static_cast<U32>(value / step->m_Divisor);
    const U32 tenths = static_cast<U32>(value % step->m_Divisor * 10 / step->m_Divisor);

    char number[32];
    const U32 numberLength = tenths != 0 ? FormatBuffer(number, sizeof number, "%u.%u", whole, tenths)
                                         : FormatBuffer(number, sizeof number, "%u", whole);
    const char* separator = "";
    if (!unit)
        unit = "";
    if (unit[0] == ' ')
    {
        separator = " ";
        ++unit;
    }

    const U32 padding = std::min(width > numberLength ? width - numberLength : 0, size - 1);
    std::memset(buffer, ' ', padding);
    FormatBuffer(buffer + padding, size - padding, "%s%s%s%s", number, separator, step->m_Prefix, unit);
    return buffer;
}

void BuildElementFormat(char* out, U32 width, U32 precision, U32 count, bool fixed)
{
    BuildElementFormatOf(out, width, precision, count, fixed);
}

void BuildElementFormat(WChar* out, U32 width, U32 precision, U32 count, bool fixed)
{
    BuildElementFormatOf(out, width, precision, count, fixed);
}
} // namespace Vimble::Zar
