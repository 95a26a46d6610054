// Rule: one named rule of "rules.xml", a set of rule modifiers that change
// how a duel is set up and how it ends. Owned by the rule manager from its
// Init to its Shutdown; encounters refer to rules by name. The rule owns its
// modifiers and switches and applies them together. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/rules/RuleModifierType.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class RuleModifier;

class Rule
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    // Reads a "Rule" element: "Name", then each "RuleModifier" child in
    // order. A missing name, or a modifier "Type" that is none of the eight
    // kinds (case counts; logged as "XML Parsing: Unknown RuleModifier type
    // <text>"), makes the rule invalid and ends the reading.
    explicit Rule(XmlNode* node);
    // Deletes the modifiers in order.
    ~Rule();
    Rule(const Rule&) = delete;
    Rule& operator=(const Rule&) = delete;

    // Applies every modifier in order, active or not; each kind decides what
    // its activity means.
    void Apply();
    // Switches every modifier on or off.
    void SetActive(bool active);
    // Appends the active modifiers of kind, in order.
    void CollectActiveModifiers(RuleModifierType kind, Vector<RuleModifier*>& out) const;

    // The CRC-32 of the name; case counts.
    Vimble::U32 GetId() const { return m_Id; }
    const char* GetName() const { return m_Name.CZar(); }
    bool IsInvalid() const { return m_Invalid; }
    const Vector<RuleModifier*>& GetModifiers() const { return m_Modifiers; }

    // Appends the rule named by the "Ref" of each "Rule" child of rules, in
    // order. A null element appends nothing and gives true; a "Rule" without
    // "Ref" or naming no known rule is logged and gives false there, keeping
    // the rules appended before it.
    static bool ParseRuleList(XmlNode* rules, Vector<Rule*>& out);

private:
    Vector<RuleModifier*> m_Modifiers;
    Vimble::U32 m_Id;
    Vimble::VimbleStringA m_Name;
    bool m_Invalid;
};
