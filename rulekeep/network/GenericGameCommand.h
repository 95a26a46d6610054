// GenericGameCommand: the command that carries a player's input as a list of
// parameters: an action text ("Action", the player, the text) or a click
// chosen by the computer player ("ClickInfo", the player, then the clicked
// flag, click kind, position, card and option of the left and of the right
// button). Only the list travels ("GENERIC" and one escaped token per
// parameter); the player and the card are filled by execution. Rules thread
// only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "rulekeep/network/GameCommand.h"
#include "rulekeep/network/GameCommandParameter.h"
#include "rulekeep/player/ButtonClickContext.h"

class ButtonClickInfo;
class Card;
class ClickInfo;

class QUILL_API GenericGameCommand : public GameCommand
{
public:
    // The lists that execution understands.
    enum Kind : Vimble::S32
    {
        Kind_Invalid = 0,
        Kind_Action = 1,    // "Action", player (U), action text (S)
        Kind_ClickInfo = 2, // "ClickInfo", player (U), 2 x (clicked B, kind U, position P, card P, option I)
    };
    static constexpr Vimble::U32 ActionParameterCount = 3;
    static constexpr Vimble::U32 ClickInfoParameterCount = 12;

    GenericGameCommand();
    // Reads the parameter text of a line (what follows "GENERIC ").
    explicit GenericGameCommand(const Vimble::VimbleStringA& parameterText);
    GenericGameCommand(const GenericGameCommand& other) = default;
    GenericGameCommand& operator=(const GenericGameCommand& other) = default;
    ~GenericGameCommand() override;

    // "GENERIC", then " " and the token of each parameter, then "\n".
    Vimble::VimbleStringA ToString() const override;
    GameCommandResult Execute() override;
    // The parameter list only: no card, Player_Invalid.
    GameCommand* Duplicate() const override;

    // Empties the list, then reads a parameter text into it: per token the
    // type letter ("B", "I", "P", "S", "U"; another raises the rules error
    // "Implement me" and gives a parameter without type), then the value up to
    // the first blank that no '/' escapes.
    void ParseParameters(const Vimble::VimbleStringA& parameterText);

    void AddParameter(const char* value) { AddParameter(GameCommandParameter(value)); }
    void AddParameter(const Vimble::VimbleStringA& value) { AddParameter(GameCommandParameter(value)); }
    void AddParameter(bool value) { AddParameter(GameCommandParameter(value)); }
    void AddParameter(Vimble::U32 value) { AddParameter(GameCommandParameter(value)); }
    void AddParameter(EPlayers value) { AddParameter(GameCommandParameter(value)); }
    void AddParameter(Vimble::S32 value) { AddParameter(GameCommandParameter(value)); }
    void AddParameter(const IGameCommandParameter* value) { AddParameter(GameCommandParameter(value)); }
    void AddParameter(ButtonClickContext::ButtonClick_Enum value) { AddParameter(static_cast<Vimble::U32>(value)); }
    void AddParameter(const GameCommandParameter& parameter) { m_Parameters.PushBack(parameter); }
    // Four parameters: the click kind (U), the position (P), the card (P) and
    // the option (I).
    void AddParameter(const ButtonClickContext& context);
    // Five: the clicked flag (B), then the context.
    void AddParameter(const ButtonClickInfo& button);
    // Ten: the left button, then the right one.
    void AddParameter(const ClickInfo& click);

    // The click of a "ClickInfo" list (its parameters 2 to 11, left button
    // first), as CheckParameters accepted them.
    ClickInfo GetClickInfo() const;

    const Vector<GameCommandParameter>& GetParameters() const { return m_Parameters; }
    Vimble::U32 GetParameterCount() const { return m_Parameters.Size(); }
    const GameCommandParameter& GetParameter(Vimble::U32 index) const { return m_Parameters[index]; }

    // The list's kind by its first parameter and its length.
    Kind GetKind() const;
    // True when the list is of a kind that execution understands and every
    // parameter holds what that kind needs there: its type, a well-formed
    // value, a player 0 or 1, a click kind of the bits 1, 2 and 4, a position
    // that is a board position and a card that is a card (or none). A list of
    // another kind answers false without a word (execution reports it); any
    // other refusal is logged as a warning. Decided from the line and the
    // duel's own objects, so both sides decide alike.
    bool CheckParameters() const;

    const Card* GetCard() const { return m_pCard; }
    void SetCard(const Card* card) { m_pCard = card; }
    EPlayers GetPlayer() const { return m_ePlayer; }
    void SetPlayer(EPlayers player) { m_ePlayer = player; }

private:
    // Refuses the list with reason; false.
    bool Refuse(const char* reason) const;
    bool CheckButton(Vimble::U32 first) const;
    ButtonClickInfo GetButton(Vimble::U32 first) const;
    GameCommandResult ExecuteAction();
    GameCommandResult ExecuteClickInfo();

    Vector<GameCommandParameter> m_Parameters;
    const Card* m_pCard;
    EPlayers m_ePlayer;
};
