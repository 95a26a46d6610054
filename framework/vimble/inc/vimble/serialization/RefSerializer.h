// Adds to the serializer interface a table in which a caller remembers, per
// serializer, which keys (object addresses or identifiers) it has met and
// what they stand for. The table outlives Close and a later Open. Base of
// every concrete serializer; one thread at a time.
#pragma once

#include "vimble/container/VimbleMap.h"
#include "vimble/serialization/Serializer.h"

namespace Vimble
{
class RefSerializer : public Serializer
{
public:
    explicit RefSerializer(U32 mode)
        : Serializer(mode)
    {
    }

    // Stores value under key and answers its place.
    U32& SetReference(U32 key, U32 value) override;
    // 0 for an absent key.
    U32 GetReference(U32 key) override;
    bool HasReference(U32 key) override;
    // True, nothing changed, for a present key; otherwise adds it (the key
    // itself as value when reading, 0 when writing) and answers false.
    bool AddReference(U32 key) override;
    MemInterface* GetAllocator() const override;

private:
    VimbleMap<U32, U32> m_References;
};
} // namespace Vimble
