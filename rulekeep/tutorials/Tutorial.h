// Tutorial: one step of a scripted tutorial, read from "tutorials.xml" or
// "tutorials_1.xml". When applied it blocks the input (outside scripted mode)
// and runs its helpers, which open parts of the input again and tell the host
// what to draw; a start trigger says when it may begin and a stop trigger
// when it is done. Encounters run steps in order, referring to them by name.
// Owned by the tutorial manager, with its helpers and triggers; the host
// reads the running step's name. Rules thread only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

namespace rapidxml
{
template <class Ch> class xml_node;
} // namespace rapidxml

class Trigger;
class TutorialHelper;

class QUILL_API Tutorial
{
public:
    using XmlNode = rapidxml::xml_node<char>;

    // Reads a "Tutorial" element: "Name" (required), "DisplayName" (the name
    // when absent), the "Helper" children of "Helpers", then the first
    // "StartTrigger" and "StopTrigger". An unknown helper type or trigger, or
    // a start trigger without a usable value, is logged and gives the step an
    // error; an unusable helper is logged and dropped. A step with a dialog
    // and no stop trigger stops when the dialog is acknowledged.
    explicit Tutorial(XmlNode* node);
    // Deletes the helpers, then the triggers.
    ~Tutorial();
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // Appends the step named by the "Ref" of each "Tutorial" child of
    // tutorials, in order. A null element appends nothing and gives true; a
    // "Tutorial" without "Ref" or naming no registered step is logged and
    // gives false there, keeping the steps appended before it.
    static bool ParseTutorialList(XmlNode* tutorials, Vector<Tutorial*>& out);
    // The CRC-32 of name; case counts.
    static Vimble::U32 GetIDFromName(const char* name);

    // [Life of a step] idle -> Activate -> ready -> Apply -> running ->
    // resolved -> Remove -> idle.
    // Resets the start trigger and switches it on, unless it is on already.
    void Activate();
    // No start trigger, or the start trigger latched.
    bool IsReady() const;
    // Blocks all input (not in scripted mode), applies the helpers in order,
    // then resets the stop trigger and switches it on.
    void Apply();
    // No stop trigger, or the stop trigger latched.
    bool IsResolved() const;
    // Has the host clear the helpers, switches both triggers off and opens
    // all input.
    void Remove();

    // [Accessors]
    const char* GetName() const { return m_Name.CZar(); }
    const char* GetDisplayName() const { return m_DisplayName.CZar(); }
    Vimble::U32 GetID() const { return m_uID; }
    bool HasError() const { return m_bError; }
    Trigger* GetStartTrigger() const { return m_pStartTrigger; }
    Trigger* GetStopTrigger() const { return m_pStopTrigger; }
    Vector<TutorialHelper*>& GetHelpers() { return m_Helpers; }
    const Vector<TutorialHelper*>& GetHelpers() const { return m_Helpers; }
    // Delete a trigger, if any; the pointer becomes null.
    void RemoveStartTrigger();
    void RemoveStopTrigger();

private:
    // Each false when the element makes the step invalid (logged).
    bool ReadHelpers(XmlNode* helpers, bool& hasDialog);
    bool ReadStartTrigger(XmlNode* node);
    bool ReadStopTrigger(XmlNode* node);

    Vimble::U32 m_uID;
    Vimble::VimbleStringA m_Name;
    Vimble::VimbleStringA m_DisplayName;
    bool m_bError;
    Trigger* m_pStartTrigger;          // owned
    Trigger* m_pStopTrigger;           // owned
    Vector<TutorialHelper*> m_Helpers; // owned, in document order
};
