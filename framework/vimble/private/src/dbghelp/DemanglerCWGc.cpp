#include "vimble/dbghelp/DemanglerCWGc.h"

#include "dbghelp/DemangleParser.h"
#include "vimble/string/Zar.h"

namespace Vimble
{
namespace
{
struct OperatorEntry
{
    const char* m_pCode;
    const char* m_pText;
};

// The operator names of the older GNU and CodeWarrior schemes, in their
// traditional order. Decorated operators carry two characters, so only the
// two-character codes can match.
constexpr OperatorEntry OperatorTable[] = {
    {"nw", " new"},
    {"dl", " delete"},
    {"new", " new"},
    {"delete", " delete"},
    {"vn", " new []"},
    {"vd", " delete []"},
    {"as", "="},
    {"ne", "!="},
    {"eq", "=="},
    {"ge", ">="},
    {"gt", ">"},
    {"le", "<="},
    {"lt", "<"},
    {"plus", "+"},
    {"pl", "+"},
    {"apl", "+="},
    {"minus", "-"},
    {"mi", "-"},
    {"ami", "-="},
    {"mult", "*"},
    {"ml", "*"},
    {"amu", "*="},
    {"aml", "*="},
    {"convert", "+"},
    {"negate", "-"},
    {"trunc_mod", "%"},
    {"md", "%"},
    {"amd", "%="},
    {"trunc_div", "/"},
    {"dv", "/"},
    {"adv", "/="},
    {"truth_andif", "&&"},
    {"aa", "&&"},
    {"truth_orif", "||"},
    {"oo", "||"},
    {"truth_not", "!"},
    {"nt", "!"},
    {"postincrement", "++"},
    {"pp", "++"},
    {"postdecrement", "--"},
    {"mm", "--"},
    {"bit_ior", "|"},
    {"or", "|"},
    {"aor", "|="},
    {"bit_xor", "^"},
    {"er", "^"},
    {"aer", "^="},
    {"bit_and", "&"},
    {"ad", "&"},
    {"aad", "&="},
    {"bit_not", "~"},
    {"co", "~"},
    {"call", "()"},
    {"cl", "()"},
    {"alshift", "<<"},
    {"ls", "<<"},
    {"als", "<<="},
    {"arshift", ">>"},
    {"rs", ">>"},
    {"ars", ">>="},
    {"component", "->"},
    {"pt", "->"},
    {"rf", "->"},
    {"indirect", "*"},
    {"method_call", "->()"},
    {"addr", "&"},
    {"array", "[]"},
    {"vc", "[]"},
    {"compound", ", "},
    {"cm", ", "},
    {"cond", "?:"},
    {"cn", "?:"},
    {"max", ">?"},
    {"mx", ">?"},
    {"min", "<?"},
    {"mn", "<?"},
    {"nop", ""},
    {"rm", "->*"},
    {"ct", "CTOR"},
    {"dt", "DTOR"},
};
static_assert(sizeof(OperatorTable) / sizeof(OperatorTable[0]) == 80);

// Nesting deeper than this (types within types, templates within templates)
// is refused rather than followed down the stack.
constexpr U32 MaxDepth = 64;
// Larger lengths and values are refused before they can overflow.
constexpr U32 MaxNumber = 0xFFFFFF;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* BuiltinType(char code)
{
    struct Entry
    {
        char m_Code;
        const char* m_pText;
    };
    static constexpr Entry Builtins[] = {
        {'b', "bool"}, {'c', "char"},        {'d', "double"}, {'e', "..."},  {'f', "float"},   {'i', "int"},
        {'l', "long"}, {'r', "long double"}, {'s', "short"},  {'v', "void"}, {'w', "wchar_t"}, {'x', "long long"},
    };
    for (const Entry& entry : Builtins)
    {
        if (entry.m_Code == code)
            return entry.m_pText;
    }
    return nullptr;
}

// "const " before a plain type, " const" after a pointer or reference.
VimbleStringA Qualified(const VimbleStringA& type, const char* pQualifier)
{
    const U32 length = type.Length();
    if (length != 0 && (type[length - 1] == '*' || type[length - 1] == '&'))
        return type + " " + pQualifier;
    VimbleStringA result(pQualifier);
    result += " ";
    result += type;
    return result;
}
} // namespace

const char* DemanglerCWGc::FindOperator(char first, char second)
{
    for (U32 index = sizeof(OperatorTable) / sizeof(OperatorTable[0]); index-- > 0;)
    {
        const char* const pCode = OperatorTable[index].m_pCode;
        if (pCode[0] == first && pCode[1] == second && pCode[2] == '\0')
            return OperatorTable[index].m_pText;
    }
    return nullptr;
}

// One decoding: reads the name and keeps what it decoded so far, so that a
// failure can still give the decoded part and the rest.
class DemanglerCWGc::Parser final : public DemangleParser
{
public:
    explicit Parser(const VimbleStringA& text)
        : DemangleParser(text)
    {
    }

    bool Parse();
    VimbleStringA GetDecoded(bool complete) const override;

private:
    bool ParseFunctionName();
    bool ParseQualifier();
    bool ParseParameters();
    // Reads a type at the input's position into out.
    bool ParseType(DemangleInput& input, VimbleStringA& out, U32 depth);
    // A length: one digit, or "_" digits "_".
    static bool ParseNumber(DemangleInput& input, U32& number);
    // count characters of input as a name, its template part decoded.
    bool ParseName(DemangleInput& input, U32 count, VimbleStringA& out, U32 depth);
    // name with the types between its "<" and ">" decoded and joined by ", ".
    bool RewriteTemplate(const VimbleStringA& name, VimbleStringA& out, U32 depth);

    VimbleStringA m_Name;
    VimbleStringA m_Qualifier;
    VimbleStringA m_InnermostClass;
    VimbleStringA m_Parameters;
    bool m_IsConstructor = false;
    bool m_IsDestructor = false;
    bool m_IsConst = false;
    bool m_HasParameters = false;
};

bool DemanglerCWGc::Parser::Parse()
{
    if (m_Input.Peek() == '@')
        return false;
    if (!ParseFunctionName())
        return false;
    m_NameDone = true;
    MarkPiece();
    if (!ParseQualifier())
        return false;
    if (m_IsConstructor || m_IsDestructor)
    {
        // The qualifying class names them.
        if (m_InnermostClass.IsEmpty())
            return false;
        m_Name = m_IsDestructor ? VimbleStringA("~") + m_InnermostClass : m_InnermostClass;
    }
    MarkPiece();
    m_IsConst = m_Input.Accept('C');
    if (m_Input.Accept('F'))
    {
        m_HasParameters = true;
        if (!ParseParameters())
            return false;
    }
    MarkPiece();
    return m_Input.AtEnd();
}

bool DemanglerCWGc::Parser::ParseFunctionName()
{
    if (m_Input.Peek(0) == '_' && m_Input.Peek(1) == '_' && m_Input.Peek(4) == '_' && m_Input.Peek(5) == '_')
    {
        const char* const pText = FindOperator(m_Input.Peek(2), m_Input.Peek(3));
        if (!pText)
            return false;
        m_IsConstructor = m_Input.Peek(2) == 'c' && m_Input.Peek(3) == 't';
        m_IsDestructor = m_Input.Peek(2) == 'd' && m_Input.Peek(3) == 't';
        if (!m_IsConstructor && !m_IsDestructor)
            m_Name = VimbleStringA("operator") + pText;
        m_Input.SetPosition(6);
        return true;
    }

    // The name runs to the next "__" outside its template part.
    S32 depth = 0;
    for (U32 length = 1; length + 1 < m_Input.GetRemaining(); ++length)
    {
        const char c = m_Input.Peek(length);
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == '_' && m_Input.Peek(length + 1) == '_')
        {
            VimbleStringA name;
            m_Input.TakeText(length, name);
            m_Input.SetPosition(m_Input.GetPosition() + 2);
            return RewriteTemplate(name, m_Name, 0);
        }
    }
    return false;
}

bool DemanglerCWGc::Parser::ParseQualifier()
{
    if (m_Input.Accept('Q'))
    {
        const char count = m_Input.Take();
        if (!IsDigit(count) || count == '0')
            return false;
        for (char index = '0'; index < count; ++index)
        {
            U32 length = 0;
            VimbleStringA component;
            if (!ParseNumber(m_Input, length) || !ParseName(m_Input, length, component, 0))
                return false;
            if (!m_Qualifier.IsEmpty())
                m_Qualifier += "::";
            m_Qualifier += component;
            m_InnermostClass = component;
        }
    }
    else if (IsDigit(m_Input.Peek()) || m_Input.Peek() == '_')
    {
        U32 length = 0;
        if (!ParseNumber(m_Input, length) || !ParseName(m_Input, length, m_Qualifier, 0))
            return false;
        m_InnermostClass = m_Qualifier;
    }
    return true;
}

bool DemanglerCWGc::Parser::ParseParameters()
{
    while (!m_Input.AtEnd())
    {
        MarkPiece();
        VimbleStringA type;
        if (!ParseType(m_Input, type, 0))
            return false;
        if (!m_Parameters.IsEmpty())
            m_Parameters += ", ";
        m_Parameters += type;
    }
    return true;
}

bool DemanglerCWGc::Parser::ParseNumber(DemangleInput& input, U32& number)
{
    if (IsDigit(input.Peek()))
    {
        number = static_cast<U32>(input.Take() - '0');
        return true;
    }
    if (!input.Accept('_') || !IsDigit(input.Peek()))
        return false;
    number = 0;
    while (IsDigit(input.Peek()))
    {
        number = number * 10 + static_cast<U32>(input.Take() - '0');
        if (number > MaxNumber)
            return false;
    }
    return input.Accept('_');
}

bool DemanglerCWGc::Parser::ParseName(DemangleInput& input, U32 count, VimbleStringA& out, U32 depth)
{
    VimbleStringA name;
    if (count == 0 || !input.TakeText(count, name))
        return false;
    return RewriteTemplate(name, out, depth);
}

bool DemanglerCWGc::Parser::RewriteTemplate(const VimbleStringA& name, VimbleStringA& out, U32 depth)
{
    const U32 open = name.Find('<', 0);
    if (open == VimbleStringA::NPos)
    {
        out = name;
        return true;
    }
    if (depth >= MaxDepth)
        return false;
    DemangleInput arguments(name.CZar() + open + 1, name.Length() - open - 1);
    VimbleStringA result = name.Left(open + 1);
    // An empty list ("<>") stays empty.
    for (bool first = true; !(first && arguments.Accept('>')); first = false)
    {
        VimbleStringA argument;
        if (!ParseType(arguments, argument, depth + 1))
            return false;
        if (!first)
            result += ", ";
        result += argument;
        if (arguments.Accept('>'))
            break;
        if (!arguments.Accept(','))
            return false;
    }
    if (!arguments.AtEnd())
        return false;
    out = result + ">";
    return true;
}

bool DemanglerCWGc::Parser::ParseType(DemangleInput& input, VimbleStringA& out, U32 depth)
{
    const char code = input.Peek();
    // ',' and '>' end a list: no type starts with them.
    if (depth >= MaxDepth || input.AtEnd() || code == ',' || code == '>')
        return false;
    if (IsDigit(code) || code == '_')
    {
        U32 number = 0;
        if (!ParseNumber(input, number))
            return false;
        if (input.Peek() == ',' || input.Peek() == '>')
        {
            // A template value rather than the length of a name.
            out = VimbleStringA();
            out.Format("%u", number);
            return true;
        }
        return ParseName(input, number, out, depth);
    }
    input.Take();
    VimbleStringA inner;
    switch (code)
    {
    case 'Q':
    {
        const char count = input.Take();
        if (!IsDigit(count) || count == '0')
            return false;
        out = VimbleStringA();
        for (char index = '0'; index < count; ++index)
        {
            U32 length = 0;
            VimbleStringA component;
            if (!ParseNumber(input, length) || !ParseName(input, length, component, depth + 1))
                return false;
            if (!out.IsEmpty())
                out += "::";
            out += component;
        }
        return true;
    }
    case 'C':
    case 'V':
        if (!ParseType(input, inner, depth + 1))
            return false;
        out = Qualified(inner, code == 'C' ? "const" : "volatile");
        return true;
    case 'P':
    case 'R':
        if (!ParseType(input, inner, depth + 1))
            return false;
        out = inner + (code == 'P' ? "*" : "&");
        return true;
    case 'U':
        if (!ParseType(input, inner, depth + 1))
            return false;
        out = VimbleStringA("unsigned ") + inner;
        return true;
    case 'F':
    case 'A':
        return ParseType(input, out, depth + 1);
    default:
    {
        const char* const pBuiltin = BuiltinType(code);
        out = VimbleStringA(pBuiltin ? pBuiltin : "[Unknown type]");
        return true;
    }
    }
}

VimbleStringA DemanglerCWGc::Parser::GetDecoded(bool complete) const
{
    VimbleStringA result = m_Qualifier;
    if (!result.IsEmpty())
        result += "::";
    result += m_Name;
    if (m_HasParameters)
    {
        result += VimbleStringA("(") + m_Parameters;
        if (!complete)
            return m_Parameters.IsEmpty() ? result : result + ", ";
        result += ")";
    }
    if (complete && m_IsConst)
        result += " const";
    return result;
}

DemanglerCWGc::DemanglerCWGc(MemInterface* allocator)
    : DemanglerCW(allocator)
{
}

VimbleStringA DemanglerCWGc::Demangle(const VimbleStringA& text)
{
    if (text.IsEmpty())
        return text;
    Parser parser(text);
    if (parser.Parse())
        return parser.GetDecoded(true);
    return parser.GetFallback(text, m_ReturnRest);
}
} // namespace Vimble
