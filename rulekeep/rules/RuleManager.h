// RuleManager: every rule of "rules.xml" by id, read once by Init and kept
// until Shutdown, so that the rules outlast every duel. Encounters switch
// their rules on for a duel; the duel asks here for the active modifiers of
// one kind. A dynamic singleton made on first use and destroyed with the
// persistent managers. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/rules/RuleModifierType.h"
#include "vimble/container/VimbleMap.h"
#include "vimble/core/Types.h"
#include "vimble/pattern/DynamicSingleton.h"

class Rule;
class RuleModifier;

class RuleManager
{
    VIMBLE_DECLARE_DYNAMIC_SINGLETON(RuleManager);

public:
    RuleManager();
    // Deletes the rules still held.
    ~RuleManager();
    RuleManager(const RuleManager&) = delete;
    RuleManager& operator=(const RuleManager&) = delete;

    // The manager when it exists; never makes one.
    static RuleManager* GetExisting();
    // Shuts the manager down and frees it, when there is one.
    static void DestroyInstance();

    // Reads "rules.xml" once: every valid "Rule" of its first "Rules"
    // element, by id. An invalid rule is logged by name ("XML Parsing: Rule
    // <name> is invalid") and freed; a later rule of the same name replaces
    // an earlier one (logged). False, with nothing read, when the document
    // cannot be opened, is not well-formed XML or has no "Rules" element; a
    // later call tries again. True at once when already initialised.
    bool Init();
    // Deletes every rule; a later Init reads the document again.
    void Shutdown();
    bool IsInitialised() const { return m_Initialised; }

    // The rule of an id or a name, or null.
    Rule* GetRule(Vimble::U32 id);
    const Rule* GetRule(Vimble::U32 id) const;
    Rule* GetRule(const char* name);
    Vimble::U32 GetRuleCount() const { return m_Rules.Size(); }

    // Every rule off, in ascending id.
    void DeactivateAllRules();
    // Appends, rule by rule in ascending id and within a rule in order, every
    // active modifier of kind; out keeps what it held.
    void GetActiveModifiers(RuleModifierType kind, Vector<RuleModifier*>& out) const;

private:
    Vimble::VimbleMap<Vimble::U32, Rule*> m_Rules; // owns the rules
    bool m_Initialised;
};
