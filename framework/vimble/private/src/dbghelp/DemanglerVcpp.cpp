// Index
//   [Tables]    codes and their texts
//   [Parser]    the state of one decoding
//   [Names]     special names, qualified names, templates, numbers
//   [Members]   data, functions, calling conventions, qualifiers
//   [Types]     parameter lists and types, back-references
//   [Result]    the declaration put together

#include "vimble/dbghelp/DemanglerVcpp.h"

#include "dbghelp/DemangleParser.h"
#include "vimble/core/Assert.h"

namespace Vimble
{
namespace
{
// ---------------------------------------------------------------------------
// [Tables]
// ---------------------------------------------------------------------------

// Nesting deeper than this (types within types, templates within templates)
// is refused rather than followed down the stack.
constexpr U32 MaxDepth = 64;
// Back-references can repeat earlier texts inside later ones; a text that
// grows past this length is refused rather than doubled on.
constexpr U32 MaxTextLength = 0x10000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsIdentifierCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '$';
}

// A decoding table: a code and its text.
struct CodeText
{
    char m_Code;
    const char* m_pText;
};

template <size_t N> const char* Lookup(const CodeText (&table)[N], char code)
{
    for (const CodeText& entry : table)
    {
        if (entry.m_Code == code)
            return entry.m_pText;
    }
    return nullptr;
}

constexpr CodeText BasicTypes[] = {
    {'C', "signed char"},    {'D', "char"},  {'E', "unsigned char"}, {'F', "short"},
    {'G', "unsigned short"}, {'H', "int"},   {'I', "unsigned int"},  {'J', "long"},
    {'K', "unsigned long"},  {'M', "float"}, {'N', "double"},        {'O', "long double"},
    {'X', "void"},           {'Z', "..."},
};

// The types after "_".
constexpr CodeText ExtendedTypes[] = {
    {'D', "__int8"},   {'E', "unsigned __int8"},   {'F', "__int16"}, {'G', "unsigned __int16"},
    {'H', "__int32"},  {'I', "unsigned __int32"},  {'J', "__int64"}, {'K', "unsigned __int64"},
    {'L', "__int128"}, {'M', "unsigned __int128"}, {'N', "bool"},    {'W', "wchar_t"},
};

// Operators; each text ends with one blank.
constexpr CodeText Operators[] = {
    {'2', "operator new "}, {'3', "operator delete "}, {'4', "operator= "},  {'5', "operator>> "}, {'6', "operator<< "},
    {'7', "operator! "},    {'8', "operator== "},      {'9', "operator!= "}, {'A', "operator[] "}, {'C', "operator-> "},
    {'D', "operator* "},    {'E', "operator++ "},      {'F', "operator-- "}, {'G', "operator- "},  {'H', "operator+ "},
    {'I', "operator& "},    {'J', "operator->* "},     {'K', "operator/ "},  {'L', "operator% "},  {'M', "operator< "},
    {'N', "operator<= "},   {'O', "operator> "},       {'P', "operator>= "}, {'Q', "operator, "},  {'R', "operator() "},
    {'S', "operator~ "},    {'T', "operator^ "},       {'U', "operator| "},  {'V', "operator&& "}, {'W', "operator|| "},
    {'X', "operator*= "},   {'Y', "operator+= "},      {'Z', "operator-= "},
};

// Operators after "_".
constexpr CodeText ExtendedOperators[] = {
    {'0', "operator/= "},  {'1', "operator%= "},     {'2', "operator>>= "},
    {'3', "operator<<= "}, {'4', "operator&= "},     {'5', "operator|= "},
    {'6', "operator^= "},  {'U', "operator new[] "}, {'V', "operator delete[] "},
};

// Compiler-generated names after "_" ("_C", the string literal, stands alone).
constexpr CodeText GeneratedNames[] = {
    {'7', "`vftable' "},
    {'8', "`vbtable' "},
    {'9', "`vcall' "},
    {'A', "`typeof' "},
    {'B', "`local static guard' "},
    {'D', "`vbase destructor' "},
    {'E', "`vector deleting destructor' "},
    {'F', "`default constructor closure' "},
    {'G', "`scalar deleting destructor' "},
    {'H', "`vector constructor iterator' "},
    {'I', "`vector destructor iterator' "},
    {'J', "`vector vbase constructor iterator' "},
    {'K', "`virtual displacement map' "},
    {'L', "`eh vector constructor iterator' "},
    {'M', "`eh vector destructor iterator' "},
    {'N', "`eh vector vbase constructor iterator' "},
    {'O', "`copy constructor closure' "},
    {'S', "`local vftable' "},
    {'T', "`local vftable constructor closure' "},
    {'X', "`placement delete closure' "},
    {'Y', "`placement delete[] closure' "},
};

// Calling conventions; the second letter of each pair adds "__dll_export ".
constexpr CodeText CallingConventions[] = {
    {'A', "__cdecl"},    {'B', "__cdecl"},    {'C', "__pascal"},  {'D', "__pascal"},
    {'E', "__thiscall"}, {'F', "__thiscall"}, {'G', "__stdcall"}, {'H', "__stdcall"},
    {'I', "__fastcall"}, {'J', "__fastcall"}, {'M', "__clrcall"}, {'K', ""},
};

// The qualifier of a pointee or of a member function's object.
constexpr CodeText Qualifiers[] = {
    {'A', ""},
    {'B', "const"},
    {'C', "volatile"},
    {'D', "const volatile"},
};

const char* Access(U32 level)
{
    switch (level)
    {
    case 0:
        return "private: ";
    case 1:
        return "protected: ";
    case 2:
        return "public: ";
    default:
        return "";
    }
}

VimbleStringA WithoutTrailingBlank(const VimbleStringA& text)
{
    const U32 length = text.Length();
    return (length != 0 && text[length - 1] == ' ') ? text.Left(length - 1) : text;
}
} // namespace

// ---------------------------------------------------------------------------
// [Parser]
// ---------------------------------------------------------------------------

// One decoding: reads the name and keeps each part of the declaration as it
// is decoded, so that a failure can still give the decoded part and the rest.
class DemanglerVcpp::Parser final : public DemangleParser
{
public:
    explicit Parser(const VimbleStringA& text)
        : DemangleParser(text)
    {
    }

    bool Parse();
    VimbleStringA GetDecoded(bool complete) const override;

private:
    enum class Special
    {
        None,
        Constructor,
        Destructor,
        Conversion,
        Operator, // and compiler-generated names
        StringLiteral,
    };

    // A type as printed: the text and what follows the declared name (the
    // parameter list of a function pointer).
    struct Type
    {
        VimbleStringA m_Text;
        VimbleStringA m_Suffix;
        VimbleStringA Full() const { return m_Text + m_Suffix; }
    };

    // Where a type stands: a constant pointer prints " * const" only as a
    // parameter.
    enum class Position
    {
        Parameter,
        Other,
    };

    // The parameter types a digit refers back to.
    struct TypeMemory
    {
        Type m_Types[MaxRememberedTypes];
        U32 m_Count = 0;
    };

    bool ParseSpecialName();
    // Enclosing names up to "@", joined outermost first; innermost is the first one read.
    bool ParseQualifiedName(VimbleStringA& out, VimbleStringA* pInnermost, U32 depth);
    // Letters, digits, "_" and "$" up to "@" (taken).
    bool ParseIdentifier(VimbleStringA& out);
    bool ParseTemplateName(VimbleStringA& out, U32 depth);
    bool ParseTemplateArgument(VimbleStringA& out, U32 depth);
    bool ParseFunction(char storage);
    bool ParseData(char storage);
    bool ParseAdjustor();
    bool ParseCallingConvention(VimbleStringA& out, bool* pExport);
    bool ParseQualifier(VimbleStringA& out);
    bool ParseReturnType(Type& out, U32 depth);
    // Types up to "@", "X" or "..."; top marks the function's own list.
    bool ParseParameterList(VimbleStringA& out, bool top, U32 depth);
    bool ParseType(Type& out, Position position, U32 depth);
    bool ParseNumber(S32& value);

    void RememberName(const VimbleStringA& name);
    void RememberType(const Type& type, U32 encodedLength);
    bool Fits(const VimbleStringA& text) const { return text.Length() <= MaxTextLength; }

    VimbleStringA m_Names[MaxRememberedNames];
    U32 m_NameBase = 0;
    U32 m_NameCount = 0;
    TypeMemory m_TypeMemory;

    Special m_Special = Special::None;
    VimbleStringA m_SpecialText;
    VimbleStringA m_Name;
    VimbleStringA m_Access;
    VimbleStringA m_Storage;
    VimbleStringA m_CallingConvention;
    VimbleStringA m_ThisQualifier;
    VimbleStringA m_Adjustor;
    VimbleStringA m_Parameters;
    VimbleStringA m_VtableFor;
    Type m_ReturnType;
    bool m_IsData = false;
    bool m_Export = false;
    bool m_ReturnTypeDone = false;
    bool m_ParametersOpen = false;
    bool m_ParametersClosed = false;
};

bool DemanglerVcpp::Parser::Parse()
{
    if (m_Input.GetRemaining() < 6 || !m_Input.Accept('?'))
        return false;
    if (m_Input.Peek() == '?' && m_Input.Peek(1) != '$')
    {
        m_Input.Take();
        if (!ParseSpecialName())
            return false;
        if (m_Special == Special::StringLiteral)
        {
            m_Name = "`string'";
            m_IsData = true;
            return true;
        }
    }

    VimbleStringA qualified;
    VimbleStringA innermost;
    if (!ParseQualifiedName(qualified, &innermost, 0))
        return false;
    const VimbleStringA scope = qualified.IsEmpty() ? qualified : qualified + "::";
    switch (m_Special)
    {
    case Special::None:
        if (qualified.IsEmpty())
            return false;
        m_Name = qualified;
        break;
    case Special::Constructor:
    case Special::Destructor:
        if (innermost.IsEmpty())
            return false;
        m_Name = scope + (m_Special == Special::Destructor ? "~" : "") + innermost;
        break;
    default:
        // A conversion operator's name is completed by its return type.
        m_Name = scope + m_SpecialText;
        break;
    }
    m_NameDone = true;

    MarkPiece();
    const char storage = m_Input.Take();
    if (storage >= '0' && storage <= '7')
        return ParseData(storage);
    if (storage >= 'A' && storage <= 'Z')
        return ParseFunction(storage);
    return false;
}

// ---------------------------------------------------------------------------
// [Names]
// ---------------------------------------------------------------------------

bool DemanglerVcpp::Parser::ParseSpecialName()
{
    const char code = m_Input.Take();
    switch (code)
    {
    case '0':
        m_Special = Special::Constructor;
        return true;
    case '1':
        m_Special = Special::Destructor;
        return true;
    case 'B':
        m_Special = Special::Conversion;
        return true;
    case '_':
    {
        const char extended = m_Input.Take();
        if (extended == 'C')
        {
            m_Special = Special::StringLiteral;
            return true;
        }
        const char* pText = Lookup(ExtendedOperators, extended);
        if (!pText)
            pText = Lookup(GeneratedNames, extended);
        if (!pText)
            return false;
        m_Special = Special::Operator;
        m_SpecialText = pText;
        return true;
    }
    default:
        if (const char* const pText = Lookup(Operators, code))
        {
            m_Special = Special::Operator;
            m_SpecialText = pText;
            return true;
        }
        return false;
    }
}

bool DemanglerVcpp::Parser::ParseQualifiedName(VimbleStringA& out, VimbleStringA* pInnermost, U32 depth)
{
    out = VimbleStringA();
    while (!m_Input.Accept('@'))
    {
        const char c = m_Input.Peek();
        VimbleStringA fragment;
        if (IsDigit(c))
        {
            m_Input.Take();
            const U32 index = m_NameBase + static_cast<U32>(c - '0');
            if (index >= m_NameCount)
                return false;
            fragment = m_Names[index];
        }
        else if (c == '?' && m_Input.Peek(1) == '$')
        {
            if (!ParseTemplateName(fragment, depth + 1))
                return false;
            RememberName(fragment);
        }
        else
        {
            if (!ParseIdentifier(fragment))
                return false;
            RememberName(fragment);
        }
        if (pInnermost && out.IsEmpty())
            *pInnermost = fragment;
        out = out.IsEmpty() ? fragment : fragment + "::" + out;
        if (!Fits(out))
            return false;
    }
    return true;
}

bool DemanglerVcpp::Parser::ParseIdentifier(VimbleStringA& out)
{
    const U32 end = m_Input.FindNext('@');
    if (end == VimbleStringA::NPos || end == m_Input.GetPosition())
        return false;
    const U32 length = end - m_Input.GetPosition();
    for (U32 ahead = 0; ahead < length; ++ahead)
    {
        if (!IsIdentifierCharacter(m_Input.Peek(ahead)))
            return false;
    }
    m_Input.TakeText(length, out);
    return m_Input.Accept('@');
}

bool DemanglerVcpp::Parser::ParseTemplateName(VimbleStringA& out, U32 depth)
{
    if (depth >= MaxDepth || !m_Input.Accept("?$"))
        return false;
    // Names and types inside the template are remembered apart from those
    // outside it, and forgotten after it.
    const U32 savedBase = m_NameBase;
    const U32 savedCount = m_NameCount;
    const TypeMemory savedTypes = m_TypeMemory;
    m_NameBase = m_NameCount;
    m_TypeMemory = TypeMemory();

    bool valid = true;
    VimbleStringA name;
    if (m_Input.Accept('?'))
    {
        // An operator template: the operator's text without its blank.
        const char code = m_Input.Take();
        const char* const pText = code == '_' ? Lookup(ExtendedOperators, m_Input.Take()) : Lookup(Operators, code);
        valid = pText != nullptr;
        if (valid)
            name = WithoutTrailingBlank(VimbleStringA(pText));
    }
    else
    {
        valid = ParseIdentifier(name);
    }
    if (valid)
        RememberName(name);

    VimbleStringA arguments;
    while (valid && !m_Input.Accept('@'))
    {
        const U32 start = m_Input.GetPosition();
        VimbleStringA argument;
        valid = ParseTemplateArgument(argument, depth);
        if (!valid)
            break;
        if (!arguments.IsEmpty())
            arguments += ",";
        arguments += argument;
        valid = Fits(arguments);
        Type remembered;
        remembered.m_Text = argument;
        RememberType(remembered, m_Input.GetPosition() - start);
    }

    m_NameBase = savedBase;
    m_NameCount = savedCount;
    m_TypeMemory = savedTypes;
    if (!valid)
        return false;
    const U32 length = arguments.Length();
    out = name + "<" + arguments + ((length != 0 && arguments[length - 1] == '>') ? " >" : ">");
    return true;
}

bool DemanglerVcpp::Parser::ParseTemplateArgument(VimbleStringA& out, U32 depth)
{
    if (m_Input.Accept("$0"))
    {
        S32 value = 0;
        if (!ParseNumber(value))
            return false;
        out = VimbleStringA();
        out.Format("%d", value);
        return true;
    }
    Type type;
    if (!ParseType(type, Position::Other, depth + 1))
        return false;
    out = type.Full();
    return true;
}

bool DemanglerVcpp::Parser::ParseNumber(S32& value)
{
    const bool negative = m_Input.Accept('?');
    U32 magnitude = 0;
    if (IsDigit(m_Input.Peek()))
    {
        // One digit d stands for d + 1.
        magnitude = static_cast<U32>(m_Input.Take() - '0') + 1;
    }
    else
    {
        // Hexadecimal digits written as the letters A to P, ended by "@".
        U32 digits = 0;
        for (; m_Input.Peek() >= 'A' && m_Input.Peek() <= 'P'; ++digits)
        {
            if (digits == 8)
                return false;
            magnitude = magnitude * 16 + static_cast<U32>(m_Input.Take() - 'A');
        }
        if (digits == 0 || !m_Input.Accept('@'))
            return false;
    }
    value = negative ? static_cast<S32>(0u - magnitude) : static_cast<S32>(magnitude);
    return true;
}

// ---------------------------------------------------------------------------
// [Members]
// ---------------------------------------------------------------------------

bool DemanglerVcpp::Parser::ParseData(char storage)
{
    m_IsData = true;
    m_Name = WithoutTrailingBlank(m_Name);
    if (storage <= '2')
    {
        m_Access = Access(static_cast<U32>(storage - '0'));
        m_Storage = "static ";
    }
    if (storage == '6' || storage == '7')
    {
        // A virtual table: its qualifier, then the class it serves when named.
        VimbleStringA qualifier;
        if (!ParseQualifier(qualifier))
            return false;
        m_Storage = qualifier.IsEmpty() ? qualifier : qualifier + " ";
        if (!m_Input.Accept('@'))
        {
            VimbleStringA base;
            if (!ParseQualifiedName(base, nullptr, 0) || !m_Input.Accept('@'))
                return false;
            m_VtableFor = VimbleStringA("{for `") + base + "'}";
        }
        return m_Input.AtEnd();
    }
    VimbleStringA qualifier;
    if (!ParseType(m_ReturnType, Position::Other, 0) || !ParseQualifier(qualifier))
        return false;
    if (!qualifier.IsEmpty())
        m_ReturnType.m_Text += VimbleStringA(" ") + qualifier;
    m_ReturnTypeDone = true;
    return m_Input.AtEnd();
}

bool DemanglerVcpp::Parser::ParseFunction(char storage)
{
    if (storage <= 'X')
    {
        const U32 code = static_cast<U32>(storage - 'A');
        m_Access = Access(code / 8);
        const U32 kind = code % 8;
        if (kind == 2 || kind == 3)
            m_Storage = "static ";
        else if (kind == 4 || kind == 5)
            m_Storage = "virtual ";
        else if (kind == 6 || kind == 7)
        {
            m_Storage = "thunk ";
            if (!ParseAdjustor())
                return false;
        }
        // Every member but a static one says how it treats its object.
        if (kind != 2 && kind != 3 && !ParseQualifier(m_ThisQualifier))
            return false;
    }
    if (!ParseCallingConvention(m_CallingConvention, &m_Export))
        return false;
    MarkPiece();
    if (!ParseReturnType(m_ReturnType, 0))
        return false;
    m_ReturnTypeDone = true;
    if (m_Special == Special::Conversion)
        m_Name += VimbleStringA("operator ") + m_ReturnType.Full() + " ";
    MarkPiece();
    m_ParametersOpen = true;
    if (!ParseParameterList(m_Parameters, true, 0))
        return false;
    m_ParametersClosed = true;
    MarkPiece();
    if (!m_Input.Accept('Z'))
        return false;
    MarkPiece();
    return m_Input.AtEnd();
}

bool DemanglerVcpp::Parser::ParseAdjustor()
{
    S32 value = 0;
    if (!ParseNumber(value))
        return false;
    m_Adjustor = VimbleStringA();
    m_Adjustor.Format("`adjustor{%i}'", value);
    return true;
}

bool DemanglerVcpp::Parser::ParseCallingConvention(VimbleStringA& out, bool* pExport)
{
    const char code = m_Input.Take();
    const char* const pText = Lookup(CallingConventions, code);
    if (!pText)
        return false;
    out = pText;
    if (pExport)
        *pExport = code <= 'J' && (code - 'A') % 2 == 1;
    return true;
}

bool DemanglerVcpp::Parser::ParseQualifier(VimbleStringA& out)
{
    const char* const pText = Lookup(Qualifiers, m_Input.Take());
    if (!pText)
        return false;
    out = pText;
    return true;
}

// ---------------------------------------------------------------------------
// [Types]
// ---------------------------------------------------------------------------

bool DemanglerVcpp::Parser::ParseReturnType(Type& out, U32 depth)
{
    if (m_Input.Accept('@'))
    {
        out.m_Text = "void";
        out.m_Suffix = VimbleStringA();
        return true;
    }
    return ParseType(out, Position::Other, depth);
}

bool DemanglerVcpp::Parser::ParseParameterList(VimbleStringA& out, bool top, U32 depth)
{
    out = VimbleStringA();
    if (!m_Input.Accept('X'))
    {
        while (!m_Input.Accept('@') && !m_Input.Accept('X'))
        {
            if (top)
                MarkPiece();
            if (m_Input.AtEnd())
                return false;
            const bool ellipsis = m_Input.Accept('Z');
            const U32 start = m_Input.GetPosition();
            Type type;
            if (ellipsis)
                type.m_Text = "...";
            else if (!ParseType(type, Position::Parameter, depth + 1))
                return false;
            if (!out.IsEmpty())
                out += ",";
            out += type.Full();
            if (!Fits(out))
                return false;
            if (ellipsis)
                break;
            RememberType(type, m_Input.GetPosition() - start);
        }
    }
    if (out.IsEmpty())
        out = "void";
    return true;
}

bool DemanglerVcpp::Parser::ParseType(Type& out, Position position, U32 depth)
{
    if (depth >= MaxDepth)
        return false;
    out = Type();
    const char code = m_Input.Take();
    if (const char* const pBasic = Lookup(BasicTypes, code))
    {
        out.m_Text = pBasic;
        return true;
    }
    switch (code)
    {
    case '_':
    {
        const char* const pExtended = Lookup(ExtendedTypes, m_Input.Take());
        out.m_Text = pExtended ? pExtended : "";
        return pExtended != nullptr;
    }
    case 'P':
        if (m_Input.Accept('6'))
        {
            // A function pointer: "return (convention*)(parameters)".
            VimbleStringA convention;
            VimbleStringA parameters;
            Type returned;
            if (!ParseCallingConvention(convention, nullptr) || !ParseReturnType(returned, depth + 1) ||
                !ParseParameterList(parameters, false, depth + 1) || !m_Input.Accept('Z'))
                return false;
            out.m_Text = returned.m_Text + " (" + convention + "*";
            out.m_Suffix = VimbleStringA(")(") + parameters + ")" + returned.m_Suffix;
            return Fits(out.m_Text) && Fits(out.m_Suffix);
        }
        [[fallthrough]];
    case 'A':
    case 'Q':
    {
        VimbleStringA qualifier;
        Type pointee;
        if (!ParseQualifier(qualifier) || !ParseType(pointee, Position::Other, depth + 1))
            return false;
        out.m_Text = pointee.m_Text;
        if (!qualifier.IsEmpty() && !pointee.m_Text.IsEmpty())
            out.m_Text += VimbleStringA(" ") + qualifier;
        out.m_Text += pointee.m_Suffix;
        out.m_Text += code == 'A' ? " &" : (code == 'Q' && position == Position::Parameter) ? " * const" : " *";
        return Fits(out.m_Text);
    }
    case 'T':
    case 'U':
    case 'V':
    {
        VimbleStringA name;
        if (!ParseQualifiedName(name, nullptr, depth + 1))
            return false;
        out.m_Text = VimbleStringA(code == 'T' ? "union " : code == 'U' ? "struct " : "class ") + name;
        return true;
    }
    case 'W':
    {
        VimbleStringA name;
        if (!m_Input.Accept('4') || !ParseQualifiedName(name, nullptr, depth + 1))
            return false;
        out.m_Text = VimbleStringA("enum ") + name;
        return true;
    }
    case '$':
        // "$$C": a qualified type.
        if (!m_Input.Accept("$C"))
            return false;
        [[fallthrough]];
    case '?':
    {
        // A qualifier before a type passed by value.
        VimbleStringA qualifier;
        if (!ParseQualifier(qualifier) || !ParseType(out, position, depth + 1))
            return false;
        if (!qualifier.IsEmpty())
            out.m_Text += VimbleStringA(" ") + qualifier;
        return true;
    }
    default:
        if (IsDigit(code))
        {
            const U32 index = static_cast<U32>(code - '0');
            if (index >= m_TypeMemory.m_Count)
                return false;
            out = m_TypeMemory.m_Types[index];
            return true;
        }
        return false;
    }
}

void DemanglerVcpp::Parser::RememberName(const VimbleStringA& name)
{
    if (m_NameCount < MaxRememberedNames)
        m_Names[m_NameCount++] = name;
}

void DemanglerVcpp::Parser::RememberType(const Type& type, U32 encodedLength)
{
    // One-character codes are written again rather than referred to.
    if (encodedLength > 1 && m_TypeMemory.m_Count < MaxRememberedTypes)
        m_TypeMemory.m_Types[m_TypeMemory.m_Count++] = type;
}

// ---------------------------------------------------------------------------
// [Result]
// ---------------------------------------------------------------------------

VimbleStringA DemanglerVcpp::Parser::GetDecoded(bool complete) const
{
    VimbleStringA result = m_Access + m_Storage;
    if (m_IsData)
    {
        if (m_ReturnTypeDone)
            result += m_ReturnType.m_Text + " ";
        result += m_Name;
        if (m_ReturnTypeDone)
            result += m_ReturnType.m_Suffix;
        return result + m_VtableFor;
    }
    const bool printReturnType = m_ReturnTypeDone && m_Special != Special::Constructor &&
                                 m_Special != Special::Destructor && m_Special != Special::Conversion;
    if (printReturnType)
        result += m_ReturnType.m_Suffix.IsEmpty() ? m_ReturnType.m_Text + " " : m_ReturnType.m_Text;
    if (!m_CallingConvention.IsEmpty())
        result += m_CallingConvention + " ";
    if (m_Export)
        result += "__dll_export ";
    result += m_Name + m_Adjustor;
    if (!m_ParametersOpen)
        return result;
    result += VimbleStringA("(") + m_Parameters;
    if (!complete && !m_ParametersClosed)
        return m_Parameters.IsEmpty() ? result : result + ",";
    result += ")";
    if (!m_ThisQualifier.IsEmpty())
        result += m_ThisQualifier + " ";
    if (printReturnType)
        result += m_ReturnType.m_Suffix;
    return result;
}

DemanglerVcpp::DemanglerVcpp(MemInterface* allocator)
    : Demangler(allocator)
{
}

VimbleStringA DemanglerVcpp::Demangle(const VimbleStringA& text)
{
    if (text.IsEmpty())
        return text;
    Parser parser(text);
    if (parser.Parse())
    {
        const VimbleStringA result = parser.GetDecoded(true);
        if (result.IsEmpty())
            ReportAssert("m_result != \"\"", "", __FILE__, static_cast<U32>(__LINE__), 0);
        return result.IsEmpty() ? text : result;
    }
    return parser.GetFallback(text, m_ReturnRest);
}
} // namespace Vimble
