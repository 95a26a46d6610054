// One thread's thread-local values: the thread's kernel id and 8 slot values,
// all 0 when created. Vimble::Tls keeps the records of live threads in a tree
// ordered by thread id and lends records from its pool to threads that have
// none; a framework thread brings its own (ThreadBase is one). The slots are
// read and written by their thread; the links change under the Tls lock.
#pragma once

#include "vimble/container/BinaryTreeNode.h"
#include "vimble/core/Types.h"

#include <cstdint>

namespace Vimble
{
constexpr U32 VIMBLE_CFG_TLS_MAX_SLOTS = 8;

// A slot holds a number or a pointer.
using TlsValue = std::uintptr_t;

class LocalStorage : public BinaryTreeNode<LocalStorage>
{
public:
    LocalStorage() = default;
    LocalStorage(const LocalStorage&) = delete;
    LocalStorage& operator=(const LocalStorage&) = delete;

    U32 GetTid() const { return m_ThreadId; }
    void SetTid(U32 threadId) { m_ThreadId = threadId; }
    // The key of the Tls tree.
    U32 GetKey() const { return m_ThreadId; }

    // An index past the slots is reported: 0, nothing stored.
    TlsValue GetValue(U32 Index) const;
    void SetValue(U32 Index, TlsValue value);

    void ClearValues();
    void CopyValues(const LocalStorage& other);

private:
    U32 m_ThreadId = 0;
    TlsValue m_Values[VIMBLE_CFG_TLS_MAX_SLOTS] = {};
};
} // namespace Vimble
