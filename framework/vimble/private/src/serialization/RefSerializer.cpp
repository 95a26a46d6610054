#include "vimble/serialization/RefSerializer.h"

namespace Vimble
{
U32& RefSerializer::SetReference(U32 key, U32 value)
{
    U32& stored = m_References[key];
    stored = value;
    return stored;
}

U32 RefSerializer::GetReference(U32 key)
{
    const auto found = m_References.Find(key);
    return found == m_References.End() ? 0 : found->m_Second;
}

bool RefSerializer::HasReference(U32 key)
{
    return m_References.Find(key) != m_References.End();
}

bool RefSerializer::AddReference(U32 key)
{
    if (HasReference(key))
        return true;
    SetReference(key, IsReading() ? key : 0);
    return false;
}

MemInterface* RefSerializer::GetAllocator() const
{
    return nullptr;
}
} // namespace Vimble
