// Stores each distinct text once, packed in 1024-byte storers taken from an
// object pool, and finds it again by its 32-bit hash; stored texts never move
// and live until Clear. The event profiler and the map-file readers keep
// their many repeated names in one. Lock guards the lookup and insertion (the
// hash is computed before); a lock type with empty calls leaves the
// serialisation to the owner.
#pragma once

#include "standalone/container/SacHashMap.h"
#include "vimble/container/VimbleDefaultContainerInterface.h"
#include "vimble/core/Assert.h"
#include "vimble/memory/BasicObjectPool.h"
#include "vimble/string/Zar.h"
#include "vimble/thread/NullLock.h"
#include "vimble/thread/ScopedLock.h"

#include <cstring>

namespace Vimble
{
template <class Lock> class BasicStringPool
{
public:
    using HashFunction = U32 (*)(const char* text);

    // A block into which texts are copied one after the other.
    struct StringStorer
    {
        char m_Bytes[1024];
    };

    static constexpr const char* CollisionMessage = "The String is not already in the DB, but another string with the "
                                                    "same hash value is already inserted in the DB";

    // Storers come 16 to a segment, without maximum; the first is taken now.
    explicit BasicStringPool(HashFunction hashFunction)
        : m_HashFunction(hashFunction)
    {
        m_StorerPool.Init(StorersPerSegment, decltype(m_StorerPool)::Unlimited, InitialSegmentRatio, 0);
        TakeStorer();
        m_Table.Clear();
    }

    ~BasicStringPool() { Clear(); }

    BasicStringPool(const BasicStringPool&) = delete;
    BasicStringPool& operator=(const BasicStringPool&) = delete;

    // Stores text unless a text of the same hash is stored; stored (when
    // given) receives the stored copy and hash the hash. Answers whether the
    // hash was found. A different text of the same hash is reported and its
    // stored text answered. A text of 1024 characters or more is reported and
    // not stored (stored receives null).
    bool AddString(const char* pZar, U32* hash, const char** stored)
    {
        if (stored)
            *stored = nullptr;
        if (!VIMBLE_VERIFY(pZar))
            return false;
        const U32 hashValue = m_HashFunction(pZar);
        if (hash)
            *hash = hashValue;

        ScopedLock<Lock> lock(m_Lock);
        // An entry without a text is stored anew.
        const char* const* const ppStringFound = m_Table.Find(hashValue);
        if (ppStringFound && VIMBLE_VERIFY(*ppStringFound))
        {
            VIMBLE_ASSERT_MSG(Zar::StringCompare(*ppStringFound, pZar) == 0, CollisionMessage);
            if (stored)
                *stored = *ppStringFound;
            return true;
        }

        const U32 ZarLength = Zar::StringLength(pZar) + 1;
        if (!VIMBLE_VERIFY(ZarLength <= sizeof(STRINGSTORER)))
            return false;
        if (!m_pCurrentPoolObject || UsedBytes() + ZarLength > sizeof(STRINGSTORER) - 1)
            TakeStorer();
        if (!VIMBLE_VERIFY_MSG(m_pNextWritingSpot, "BasicStringPool::Allocation Failed"))
            return false;
        char* const spot = m_pNextWritingSpot;
        std::memcpy(spot, pZar, ZarLength);
        m_pNextWritingSpot += ZarLength;
        m_Table.Set(hashValue, spot);
        if (stored)
            *stored = spot;
        return false;
    }

    // Forgets every text and frees the storers.
    void Clear()
    {
        ScopedLock<Lock> lock(m_Lock);
        m_StorerPool.Clear(true);
        m_Table.Clear();
        m_pCurrentPoolObject = nullptr;
        m_pNextWritingSpot = nullptr;
    }

    // Texts stored.
    U32 GetCount() const { return m_Table.Size(); }

private:
    using STRINGSTORER = StringStorer;

    static constexpr U32 StorersPerSegment = 16;
    static constexpr F32 InitialSegmentRatio = 0.33f;

    U32 UsedBytes() const { return static_cast<U32>(m_pNextWritingSpot - m_pCurrentPoolObject->m_Bytes); }

    void TakeStorer()
    {
        m_StorerPool.Alloc(m_pCurrentPoolObject);
        VIMBLE_ASSERT(m_pCurrentPoolObject);
        m_pNextWritingSpot = m_pCurrentPoolObject ? m_pCurrentPoolObject->m_Bytes : nullptr;
    }

    // Bucket = hash mod 37.
    SacHashMap<U32, const char*, SacHashFunctor<U32>, VimbleDefaultContainerInterface> m_Table;
    // Used under m_Lock only.
    BasicObjectPool<StringStorer, VimbleDefaultContainerInterface, NullLock> m_StorerPool;
    StringStorer* m_pCurrentPoolObject = nullptr;
    char* m_pNextWritingSpot = nullptr;
    Lock m_Lock;
    HashFunction m_HashFunction;
};
} // namespace Vimble
