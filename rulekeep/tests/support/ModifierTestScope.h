// Test helper: the rules library with its data texts (DataTextScope), six
// template cards ("Uni_Squire" unit 1, "Eve_Thaw" event 2, "Eve_Drought"
// event 3, "Bui_Tower" building 4, "Spe_Bolt" spell 5, "Eve_Frost" event 6)
// and rule modifiers built from the text of their "RuleModifier" element,
// owned by the test.
#pragma once

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/rules/Rule.h"

#include "support/DataTextScope.h"
#include "support/ParsedXml.h"

#include <memory>
#include <string>

namespace RulekeepTest
{
struct QuillDeleter
{
    template <class T> void operator()(T* object) const { QUILL_DELETE(object); }
};

template <class T> using QuillPtr = std::unique_ptr<T, QuillDeleter>;

class ModifierTestScope : public DataTextScope
{
public:
    ModifierTestScope();

    // The modifier of kind Modifier read from xml, for no rule.
    template <class Modifier> static QuillPtr<Modifier> Make(const std::string& xml)
    {
        const ParsedXml element(xml);
        Rule* const noRule = nullptr;
        return QuillPtr<Modifier>(Vimble::MemNew<Modifier>(QuillAllocator(), nullptr, "QUILL::Modifier", "Modifier",
                                                           __LINE__, __FILE__, noRule, element.Root()));
    }
};
} // namespace RulekeepTest
