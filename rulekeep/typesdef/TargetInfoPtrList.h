// TargetInfoPtrList: an ordered list of TargetInfo that owns them: clearing
// or destroying it frees every step. The base of TargetInfoList. Rules thread
// only.
#pragma once

#include "rulekeep/container/Vector.h"
#include "rulekeep/dllsupport/QuillApi.h"
#include "vimble/core/Types.h"

class TargetInfo;

class QUILL_API TargetInfoPtrList
{
public:
    TargetInfoPtrList() = default;
    // A copy of the pointers would free the same steps twice; TargetInfoList
    // copies deeply.
    TargetInfoPtrList(const TargetInfoPtrList& other) = delete;
    TargetInfoPtrList& operator=(const TargetInfoPtrList& other) = delete;
    virtual ~TargetInfoPtrList();

    // Frees every step and empties the list.
    void Clear();
    // Appends; the list owns the step from now on.
    void PushBackInternal(TargetInfo* targetInfo) { m_targetInfos.PushBack(targetInfo); }
    // Hands every step, in order, to the caller, who owns them from now on;
    // the list is left empty.
    Vector<TargetInfo*> ReleaseAll();

    Vimble::U32 Size() const { return m_targetInfos.Size(); }
    bool IsEmpty() const { return m_targetInfos.IsEmpty(); }
    // The step at index, or null past the end.
    TargetInfo* GetIndex(Vimble::U32 index) const { return index < Size() ? m_targetInfos[index] : nullptr; }

    // The steps in order, and from the last to the first.
    Vector<TargetInfo*>::Iterator Begin() { return m_targetInfos.Begin(); }
    Vector<TargetInfo*>::Iterator End() { return m_targetInfos.End(); }
    Vector<TargetInfo*>::ConstIterator Begin() const { return m_targetInfos.Begin(); }
    Vector<TargetInfo*>::ConstIterator End() const { return m_targetInfos.End(); }
    Vector<TargetInfo*>::ConstReverseIterator RBegin() const { return m_targetInfos.RBegin(); }
    Vector<TargetInfo*>::ConstReverseIterator REnd() const { return m_targetInfos.REnd(); }

protected:
    const Vector<TargetInfo*>& GetTargetInfoContainer() const { return m_targetInfos; }

private:
    Vector<TargetInfo*> m_targetInfos;
};
