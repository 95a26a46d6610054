// The serializer interface with its table of references filled in: a map from
// a key to a value that a caller uses to remember, per serializer, which keys
// (object addresses or identifiers) it has met and what they stand for. Every
// concrete serializer derives from it. The table lives as long as the
// serializer, across Close and Open; one thread.
#pragma once

#include "vimble/container/VimbleMap.h"
#include "vimble/serialization/Serializer.h"

namespace Vimble
{
class RefSerializer : public Serializer
{
public:
    // Stores value under key (adding the key when absent) and answers its place.
    U32& SetReference(U32 key, U32 value) override;
    // The value stored under key; 0 when the key is absent.
    U32 GetReference(U32 key) const override;
    Bool HasReference(U32 key) const override;
    // A present key answers true and changes nothing. An absent one is added
    // with the key itself as value on a reader, 0 on a writer; answers false.
    Bool AddReference(U32 key) override;

    MemInterface* GetAllocator() const override { return nullptr; }

protected:
    explicit RefSerializer(Mode mode)
        : Serializer(mode)
    {
    }

private:
    VimbleMap<U32, U32> m_References;
};
} // namespace Vimble
