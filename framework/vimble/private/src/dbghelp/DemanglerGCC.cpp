#include "vimble/dbghelp/DemanglerGCC.h"

#include "dbghelp/DemangleParser.h"
#include "vimble/container/VimbleDeque.h"

namespace Vimble
{
namespace
{
// Nesting deeper than this (types within types, templates within templates)
// is refused rather than followed down the stack.
constexpr U32 MaxDepth = 64;
// Substitutions can repeat earlier texts inside later ones; a text that grows
// past this length is refused rather than doubled on.
constexpr U32 MaxTextLength = 0x10000;
// Larger sequence numbers are refused before they can overflow.
constexpr U32 MaxSequence = 0xFFFFFF;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Builtin types by code, as the framework names them.
const char* BuiltinType(char code)
{
    struct Entry
    {
        char m_Code;
        const char* m_pText;
    };
    static constexpr Entry Builtins[] = {
        {'a', "S8"},  {'b', "Bool"}, {'c', "Char"}, {'d', "F64"},   {'f', "F32"},
        {'h', "U8"},  {'i', "S32"},  {'j', "U32"},  {'m', "U32"},   {'o', "unsigned int __128"},
        {'s', "S16"}, {'t', "U16"},  {'v', "void"}, {'w', "WChar"}, {'x', "S64"},
        {'y', "U64"},
    };
    for (const Entry& entry : Builtins)
    {
        if (entry.m_Code == code)
            return entry.m_pText;
    }
    return nullptr;
}

const char* OperatorName(char first, char second)
{
    struct Entry
    {
        char m_Code[3];
        const char* m_pText;
    };
    static constexpr Entry Operators[] = {
        {"aS", "operator="}, {"cl", "operator()"}, {"dv", "operator/"}, {"eq", "operator=="},
        {"ml", "operator*"}, {"ne", "operator!="}, {"or", "operator|"}, {"pp", "operator++"},
    };
    for (const Entry& entry : Operators)
    {
        if (entry.m_Code[0] == first && entry.m_Code[1] == second)
            return entry.m_pText;
    }
    return nullptr;
}

// The class name inside a qualified name: the part after the last "::" that
// comes before the first "<".
VimbleStringA InnermostClassName(const VimbleStringA& name)
{
    U32 end = name.Find('<', 0);
    if (end == VimbleStringA::NPos)
        end = name.Length();
    U32 start = 0;
    for (U32 position = 0; position + 1 < end; ++position)
    {
        if (name[position] == ':' && name[position + 1] == ':')
            start = position + 2;
    }
    return name.SubString(start, end);
}
} // namespace

// One decoding: reads the name and keeps what it decoded so far, so that a
// failure can still give the decoded part and the rest.
class DemanglerGCC::Parser final : public DemangleParser
{
public:
    explicit Parser(const VimbleStringA& text)
        : DemangleParser(text)
    {
    }

    bool Parse();
    VimbleStringA GetDecoded(bool complete) const override;

private:
    // What a name parse found beside its text.
    struct Name
    {
        VimbleStringA m_Text;
        // Its last part holds template arguments (a function template's
        // encoding then starts with the return type).
        bool m_EndsWithTemplateArgs = false;
        bool m_IsConstructorOrDestructor = false;
    };

    bool ParseEncodingName(Name& name);
    // "N" ... "E". For a function name a leading "K" marks a const member;
    // for a type the whole name is also a substitution.
    bool ParseNestedName(Name& name, bool isType, U32 depth);
    // A source name or an operator name.
    bool ParseUnqualifiedName(VimbleStringA& out);
    bool ParseSourceName(VimbleStringA& out);
    // "I" ... "E"; record keeps them as the arguments that "T" refers to.
    bool ParseTemplateArgs(VimbleStringA& out, bool record, U32 depth);
    bool ParseTemplateArg(VimbleStringA& out, U32 depth);
    bool ParseType(VimbleStringA& out, U32 depth);
    // A name used as a type, with its template arguments; every form that
    // names a new type becomes a substitution.
    bool ParseClassType(VimbleStringA& out, U32 depth);
    // "S" forms: "St" is handled by the callers.
    bool ParseSubstitution(VimbleStringA& out);
    bool ParseTemplateParam(VimbleStringA& out);
    // Digits and capitals in base 36 up to terminator "_": "_" alone is 0,
    // otherwise the value plus 1.
    bool ParseSequence(bool base36, U32& index);

    bool AddSubstitution(const VimbleStringA& text);
    bool Fits(const VimbleStringA& text) const { return text.Length() <= MaxTextLength; }

    VimbleDeque<VimbleStringA> m_Substitutions;
    VimbleDeque<VimbleStringA> m_TemplateArgs;
    VimbleStringA m_ReturnType;
    VimbleStringA m_Name;
    VimbleStringA m_Parameters;
    bool m_ParametersOpen = false;
    bool m_IsConstMember = false;
};

bool DemanglerGCC::Parser::Parse()
{
    if (!m_Input.Accept("_Z"))
        return false;
    MarkPiece();
    Name name;
    if (!ParseEncodingName(name))
        return false;
    m_Name = name.m_Text;
    m_NameDone = true;
    if (m_Input.AtEnd())
        return true; // a variable: no parameter list
    MarkPiece();
    if (name.m_EndsWithTemplateArgs && !name.m_IsConstructorOrDestructor && !ParseType(m_ReturnType, 0))
        return false;
    m_ParametersOpen = true;
    while (!m_Input.AtEnd())
    {
        MarkPiece();
        VimbleStringA parameter;
        if (!ParseType(parameter, 0))
            return false;
        if (!m_Parameters.IsEmpty())
            m_Parameters += ", ";
        m_Parameters += parameter;
        if (!Fits(m_Parameters))
            return false;
    }
    return true;
}

VimbleStringA DemanglerGCC::Parser::GetDecoded(bool complete) const
{
    VimbleStringA result = m_ReturnType;
    if (!result.IsEmpty())
        result += " ";
    result += m_Name;
    if (!m_ParametersOpen)
        return result;
    result += "(";
    result += m_Parameters;
    if (!complete)
        return m_Parameters.IsEmpty() ? result : result + ", ";
    result += ")";
    if (m_IsConstMember)
        result += " const";
    return result;
}

bool DemanglerGCC::Parser::ParseEncodingName(Name& name)
{
    const char code = m_Input.Peek();
    if (code == 'N')
        return ParseNestedName(name, false, 0);
    bool isSubstitution = false;
    if (code == 'S')
    {
        if (m_Input.Accept("St"))
        {
            VimbleStringA unqualified;
            if (!ParseUnqualifiedName(unqualified))
                return false;
            name.m_Text = VimbleStringA("std::") + unqualified;
        }
        // Another substitution names a template: its arguments must follow.
        else if (!ParseSubstitution(name.m_Text) || m_Input.Peek() != 'I')
            return false;
        else
            isSubstitution = true;
    }
    else if (!ParseUnqualifiedName(name.m_Text))
        return false;
    if (m_Input.Peek() != 'I')
        return true;
    // The template's name is a substitution (unless it is one already); the
    // function it makes is not.
    VimbleStringA arguments;
    if ((!isSubstitution && !AddSubstitution(name.m_Text)) || !ParseTemplateArgs(arguments, true, 0))
        return false;
    name.m_Text += arguments;
    name.m_EndsWithTemplateArgs = true;
    return Fits(name.m_Text);
}

bool DemanglerGCC::Parser::ParseNestedName(Name& name, bool isType, U32 depth)
{
    if (depth >= MaxDepth || !m_Input.Accept('N'))
        return false;
    if (!isType && m_Input.Accept('K'))
        m_IsConstMember = true;
    VimbleStringA prefix;
    VimbleStringA innermost;
    // The prefix read so far becomes a substitution once another part
    // follows it (and, for a type, at the end).
    bool pending = false;
    while (!m_Input.Accept('E'))
    {
        if (m_Input.AtEnd() || !Fits(prefix))
            return false;
        if (pending && !AddSubstitution(prefix))
            return false;
        pending = true;
        name.m_EndsWithTemplateArgs = false;
        const char code = m_Input.Peek();
        VimbleStringA component;
        if (code == 'S' && prefix.IsEmpty())
        {
            // "std" itself and an earlier substitution are not substitutions again.
            pending = false;
            if (m_Input.Accept("St"))
                prefix = "std";
            else if (!ParseSubstitution(prefix))
                return false;
            innermost = InnermostClassName(prefix);
            continue;
        }
        if (code == 'I')
        {
            VimbleStringA arguments;
            if (prefix.IsEmpty() || !ParseTemplateArgs(arguments, !isType, depth + 1))
                return false;
            prefix += arguments;
            name.m_EndsWithTemplateArgs = true;
            continue;
        }
        if (code == 'C' || code == 'D')
        {
            m_Input.Take();
            const char kind = m_Input.Take();
            const bool valid = code == 'C' ? kind >= '1' && kind <= '5' : kind >= '0' && kind <= '5';
            if (!valid || innermost.IsEmpty())
                return false;
            component = code == 'C' ? innermost : VimbleStringA("~") + innermost;
            name.m_IsConstructorOrDestructor = true;
        }
        else if (!ParseUnqualifiedName(component))
            return false;
        else if (IsDigit(code))
            innermost = component;
        prefix = prefix.IsEmpty() ? component : prefix + "::" + component;
    }
    if (prefix.IsEmpty())
        return false;
    if (isType && pending && !AddSubstitution(prefix))
        return false;
    name.m_Text = prefix;
    return true;
}

bool DemanglerGCC::Parser::ParseUnqualifiedName(VimbleStringA& out)
{
    if (IsDigit(m_Input.Peek()))
        return ParseSourceName(out);
    const char* const pOperator = OperatorName(m_Input.Peek(0), m_Input.Peek(1));
    if (!pOperator)
        return false;
    m_Input.Take();
    m_Input.Take();
    out = pOperator;
    return true;
}

bool DemanglerGCC::Parser::ParseSourceName(VimbleStringA& out)
{
    U32 length = 0;
    for (U32 digits = 0; digits < 3 && IsDigit(m_Input.Peek()); ++digits)
        length = length * 10 + static_cast<U32>(m_Input.Take() - '0');
    return length != 0 && m_Input.TakeText(length, out);
}

bool DemanglerGCC::Parser::ParseTemplateArgs(VimbleStringA& out, bool record, U32 depth)
{
    if (depth >= MaxDepth || !m_Input.Accept('I'))
        return false;
    VimbleDeque<VimbleStringA> arguments;
    out = "<";
    while (!m_Input.Accept('E'))
    {
        VimbleStringA argument;
        if (!ParseTemplateArg(argument, depth + 1))
            return false;
        if (arguments.Size() != 0)
            out += ", ";
        out += argument;
        arguments.PushBack(argument);
        if (!Fits(out))
            return false;
    }
    const U32 length = out.Length();
    out += (length > 1 && out[length - 1] == '>') ? " >" : ">";
    if (record)
        m_TemplateArgs = arguments;
    return true;
}

bool DemanglerGCC::Parser::ParseTemplateArg(VimbleStringA& out, U32 depth)
{
    if (!m_Input.Accept('L'))
        return ParseType(out, depth);
    // A literal: "(" type ")" and its value.
    VimbleStringA type;
    if (m_Input.Peek() == '_' || !ParseType(type, depth + 1))
        return false;
    out = VimbleStringA("(") + type + ")";
    if (m_Input.Accept('n'))
        out += "-";
    if (!IsDigit(m_Input.Peek()))
        return false;
    while (IsDigit(m_Input.Peek()))
    {
        const char digit = m_Input.Take();
        out.Append(&digit, 1);
    }
    return m_Input.Accept('E') && Fits(out);
}

bool DemanglerGCC::Parser::ParseType(VimbleStringA& out, U32 depth)
{
    if (depth >= MaxDepth)
        return false;
    const char code = m_Input.Peek();
    if (const char* const pBuiltin = BuiltinType(code))
    {
        m_Input.Take();
        out = pBuiltin;
        return true;
    }
    if (code == 'K' || code == 'P' || code == 'R')
    {
        m_Input.Take();
        VimbleStringA inner;
        if (!ParseType(inner, depth + 1))
            return false;
        out = inner + (code == 'K' ? " const" : code == 'P' ? "*" : "&");
        return AddSubstitution(out);
    }
    return ParseClassType(out, depth);
}

bool DemanglerGCC::Parser::ParseClassType(VimbleStringA& out, U32 depth)
{
    const char code = m_Input.Peek();
    if (code == 'N')
    {
        Name name;
        if (!ParseNestedName(name, true, depth + 1))
            return false;
        out = name.m_Text;
        return true;
    }
    bool isNew = true; // an earlier substitution does not become one again
    if (IsDigit(code))
    {
        if (!ParseSourceName(out))
            return false;
    }
    else if (m_Input.Accept("St"))
    {
        VimbleStringA unqualified;
        if (!ParseUnqualifiedName(unqualified))
            return false;
        out = VimbleStringA("std::") + unqualified;
    }
    else if (code == 'S')
    {
        isNew = false;
        if (!ParseSubstitution(out))
            return false;
    }
    else if (code == 'T')
    {
        if (!ParseTemplateParam(out))
            return false;
    }
    else
        return false;
    if (isNew && !AddSubstitution(out))
        return false;
    if (m_Input.Peek() != 'I')
        return true;
    VimbleStringA arguments;
    if (!ParseTemplateArgs(arguments, false, depth + 1))
        return false;
    out += arguments;
    return AddSubstitution(out);
}

bool DemanglerGCC::Parser::ParseSubstitution(VimbleStringA& out)
{
    if (!m_Input.Accept('S'))
        return false;
    if (m_Input.Accept('a'))
    {
        out = "std::allocator";
        return true;
    }
    if (m_Input.Accept('d'))
    {
        out = "std::basic_iostream<char, std::char_traits<char> >";
        return true;
    }
    U32 index = 0;
    if (!ParseSequence(true, index) || index >= m_Substitutions.Size())
        return false;
    out = m_Substitutions[index];
    return true;
}

bool DemanglerGCC::Parser::ParseTemplateParam(VimbleStringA& out)
{
    U32 index = 0;
    if (!m_Input.Accept('T') || !ParseSequence(false, index) || index >= m_TemplateArgs.Size())
        return false;
    out = m_TemplateArgs[index];
    return true;
}

bool DemanglerGCC::Parser::ParseSequence(bool base36, U32& index)
{
    if (m_Input.Accept('_'))
    {
        index = 0;
        return true;
    }
    U32 value = 0;
    bool anyDigit = false;
    for (;;)
    {
        const char c = m_Input.Peek();
        U32 digit = 0;
        if (IsDigit(c))
            digit = static_cast<U32>(c - '0');
        else if (base36 && c >= 'A' && c <= 'Z')
            digit = static_cast<U32>(c - 'A') + 10;
        else
            break;
        m_Input.Take();
        anyDigit = true;
        value = value * (base36 ? 36 : 10) + digit;
        if (value > MaxSequence)
            return false;
    }
    if (!anyDigit || !m_Input.Accept('_'))
        return false;
    index = value + 1;
    return true;
}

bool DemanglerGCC::Parser::AddSubstitution(const VimbleStringA& text)
{
    if (!Fits(text))
        return false;
    m_Substitutions.PushBack(text);
    return true;
}

DemanglerGCC::DemanglerGCC(MemInterface* allocator)
    : Demangler(allocator)
{
}

VimbleStringA DemanglerGCC::Demangle(const VimbleStringA& text)
{
    if (text.IsEmpty())
        return text;
    Parser parser(text);
    if (parser.Parse())
        return parser.GetDecoded(true);
    return parser.GetFallback(text, m_ReturnRest);
}
} // namespace Vimble
