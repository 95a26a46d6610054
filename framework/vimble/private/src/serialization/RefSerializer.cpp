#include "vimble/serialization/RefSerializer.h"

namespace Vimble
{
U32& RefSerializer::SetReference(U32 key, U32 value)
{
    U32& stored = m_References[key];
    stored = value;
    return stored;
}

U32 RefSerializer::GetReference(U32 key) const
{
    const auto found = m_References.Find(key);
    return found != m_References.End() ? found->m_Second : 0;
}

Bool RefSerializer::HasReference(U32 key) const
{
    return m_References.Find(key) != m_References.End();
}

Bool RefSerializer::AddReference(U32 key)
{
    if (HasReference(key))
        return true;
    SetReference(key, IsReading() ? key : 0);
    return false;
}
} // namespace Vimble
