#include "rulekeep/typesdef/TargetInfoPtrList.h"

#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/typesdef/TargetInfo.h"

TargetInfoPtrList::~TargetInfoPtrList()
{
    Clear();
}

void TargetInfoPtrList::Clear()
{
    for (Vimble::U32 index = 0; index < m_targetInfos.Size(); ++index)
        QUILL_DELETE(m_targetInfos[index]);
    m_targetInfos.Clear();
}

Vector<TargetInfo*> TargetInfoPtrList::ReleaseAll()
{
    Vector<TargetInfo*> steps(m_targetInfos);
    m_targetInfos.Clear();
    return steps;
}
