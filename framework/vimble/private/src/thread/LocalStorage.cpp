#include "vimble/thread/LocalStorage.h"

#include "vimble/core/Assert.h"

namespace Vimble
{
TlsValue LocalStorage::GetValue(U32 Index) const
{
    if (!VIMBLE_VERIFY(Index < VIMBLE_CFG_TLS_MAX_SLOTS))
        return 0;
    return m_Values[Index];
}

void LocalStorage::SetValue(U32 Index, TlsValue value)
{
    if (VIMBLE_VERIFY(Index < VIMBLE_CFG_TLS_MAX_SLOTS))
        m_Values[Index] = value;
}

void LocalStorage::ClearValues()
{
    for (TlsValue& value : m_Values)
        value = 0;
}

void LocalStorage::CopyValues(const LocalStorage& other)
{
    for (U32 index = 0; index < VIMBLE_CFG_TLS_MAX_SLOTS; ++index)
        m_Values[index] = other.m_Values[index];
}
} // namespace Vimble
