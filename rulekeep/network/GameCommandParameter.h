// GameCommandParameter: one parameter of a generic game command: a string, a
// boolean, an unsigned or signed number, or a pointer to a rules object
// (a game entity or a board position) that travels as its text and is looked
// up again on the receiving side. Built in code (one constructor per kind) or
// read from the token of a line. A plain copyable value; rules thread only.
#pragma once

#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/player/EPlayers.h"
#include "rulekeep/typesdef/IntOperator.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

class IGameCommandParameter;

class QUILL_API GameCommandParameter
{
public:
    // The kinds, by the letter that marks them in a line: "S", "B", "P", "U",
    // "I". Type_IntOperator has no letter and no text form.
    enum Type : Vimble::S32
    {
        Type_Invalid = 0,
        Type_String = 1,
        Type_Boolean = 2,
        Type_Pointer = 3,
        Type_UnsignedInt = 5,
        Type_IntOperator = 6,
        Type_Int = 7,
    };

    // No type, no value.
    GameCommandParameter();
    explicit GameCommandParameter(const char* value);
    explicit GameCommandParameter(const Vimble::VimbleStringA& value);
    explicit GameCommandParameter(bool value);
    explicit GameCommandParameter(Vimble::U32 value);
    explicit GameCommandParameter(EPlayers value);
    explicit GameCommandParameter(Vimble::S32 value);
    // A null pointer travels as "(null)".
    explicit GameCommandParameter(const IGameCommandParameter* value);
    // Reads the value of a token of a line (letter removed, escapes undone):
    // a boolean other than "1" or "0" raises the rules error "Network error"
    // (the value is then false); a pointer other than "(null)" is looked up
    // at each GetPointer; a number that does not read is 0.
    GameCommandParameter(Type type, const Vimble::VimbleStringA& text);

    Type GetType() const { return m_eType; }
    // The text the parameter was read from; empty for one built in code.
    const Vimble::VimbleStringA& GetRawText() const { return m_RawText; }
    // False for a parameter read from a line that does not hold a value of
    // its kind: an unknown type letter, a boolean other than "1" or "0", a
    // number that does not read or does not fit 32 bits.
    bool IsWellFormed() const { return m_bWellFormed; }

    // Each reports "GetType() == Type_..." when the type differs and answers
    // its field all the same.
    const Vimble::VimbleStringA& GetString() const;
    bool GetBool() const;
    Vimble::U32 GetUnsignedInt() const;
    Vimble::S32 GetInt() const;
    // A parameter read from a line looks its object up at every call:
    // "GameEntity<id>" gives the registered entity of that unique id,
    // "Battleground<id>" the controller's board position of that id (null
    // beyond 24), either null when there is none; any other text raises the
    // rules error "Implement me" and gives null.
    const IGameCommandParameter* GetPointer() const;
    // GetPointer without the error for an unknown text.
    const IGameCommandParameter* FindPointer() const;
    // A pointer parameter built from null or read from "(null)".
    bool NamesNoObject() const { return m_eType == Type_Pointer && !m_bUnresolved && m_pPointerValue == nullptr; }

    // The token of a line: the letter and the value, escaped. A type without
    // letter raises the rules error "Implement me" and gives an empty token.
    Vimble::VimbleStringA ToToken() const;

private:
    const IGameCommandParameter* Resolve(bool reportUnknownText) const;

    bool m_bUnresolved;
    Vimble::VimbleStringA m_RawText;
    Type m_eType;
    Vimble::VimbleStringA m_StringValue;
    bool m_bBoolValue;
    Vimble::U32 m_uUnsignedValue;
    Vimble::S32 m_iSignedValue;
    IntOperator m_IntOperatorValue;
    const IGameCommandParameter* m_pPointerValue;
    bool m_bWellFormed;
};
