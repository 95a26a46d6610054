// CardHero: a player's hero, the card whose hit points are the player's life
// and whose levels (Might, Magic, Destiny) gate the cards the player may
// play. Its levels are its own base levels plus additional levels, through
// the level modifiers of its effective list; every change reaches the host.
// It also lists the spell schools its player may use. Rules thread only.
#pragma once

#include "rulekeep/card/Card.h"
#include "rulekeep/dllsupport/QuillApi.h"

class QUILL_API CardHero : public Card
{
public:
    CardHero(GP_CARD_ID gameplayID, const char* name);
    // The card's copy, then the schools and the three level sets.
    CardHero(const CardHero& other);
    ~CardHero() override;

    Cards::Type GetType() const override { return Cards::Type_Hero; }
    Damage::Flags GetDamageFlags() override { return Damage::Hero; }
    Card* NewCard() const override;
    // "HP" (default 20) into the hit points; the "Name" of every "School"
    // child OR-ed into the schools.
    void ParseTypeSpecificCardInfo(rapidxml::xml_node<char>* node) override;

    Cards::School GetSchools() const { return m_schools; }
    void SetSchools(Cards::School schools) { m_schools = schools; }
    // Stores value at level among the additional or the base levels and
    // reports the current levels to the host.
    void SetLevel(Vimble::S32 level, Vimble::S32 value, bool additional);
    // The base level changed by op, at least 0 (above 9999 reported and
    // kept); the host is told SetLevels, then the effect 17, 18 or 19.
    void ModifyLevel(Vimble::S32 level, IntOperator op);
    // The same on the additional levels, without the effect.
    void ModifyAdditionalLevel(Vimble::S32 level, IntOperator op);
    // Base plus additional levels through the level modifiers of the
    // effective list.
    void GetCurrentLevels(Cards::Level& out) const;
    const Cards::Level& GetBaseLevels() const { return m_baseLevels; }
    const Cards::Level& GetAdditionalLevels() const { return m_additionalLevels; }

    // The hero starts the duel with its card's levels.
    void OnGameStart() override;
    void OnTurnEnd() override;
    // Reports the current levels when they changed.
    void UpdateEffectiveModifiers() override;
    // Shows the hit points.
    void UpdateCardInfo() override;

    // [Computer player] The hero's options: its three levels (0 Might, 1
    // Magic, 2 Destiny), then the two other options of its choice.
    static constexpr Vimble::S32 Option_OtherFirst = 3;
    static constexpr Vimble::S32 Option_OtherSecond = 4;
    // A computer player's hero that is ready and has not decided yet makes
    // its per-turn choice (ChooseAIOption) and sends it as a click of the
    // left button; it decides again after another option than the second
    // other one only once the controller clears its mark.
    bool ProcessAI(TargetInfo& targetInfo) override;
    // The level the active player's hand needs most (the one of the closer
    // cheapest blocked card when Might and Magic both fall short), else one
    // of the other options that the step's choice offers now (a draw of the
    // duel's main stream between both), else -1.
    Vimble::S32 ChooseAIOption(TargetInfo& targetInfo);

private:
    // The levels to the host: SetLevels (controller, Might, Magic, Destiny).
    void ReportLevels(const Cards::Level& levels) const;
    // The new level of levels[level] by op, at least 0, reported above 9999.
    static Vimble::S32 ModifiedLevel(Vimble::S32 current, IntOperator op);

    Cards::School m_schools;
    Cards::Level m_baseLevels;
    Cards::Level m_additionalLevels;
    Cards::Level m_reportedLevels;
};
