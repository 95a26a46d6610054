// The framework singleton that owns the process's LockFreeNodeDispenser of
// MBuf pointers, from which every MBufPool's stacks take their nodes. Built at
// start-up with the configured node count (0: nodes allocated on demand) from
// the default allocator, destroyed at shut-down after the devices.
#pragma once

namespace Vimble
{
class MBuf;
template <class T> class LockFreeNodeDispenser;

class MBufNodeDispenserHolder
{
public:
    static constexpr const char* DispenserTag = "Vimble::PrivateInitializer::m_lockFreeNodeDispenserMBufs";

    MBufNodeDispenserHolder();
    ~MBufNodeDispenserHolder();
    MBufNodeDispenserHolder(const MBufNodeDispenserHolder&) = delete;
    MBufNodeDispenserHolder& operator=(const MBufNodeDispenserHolder&) = delete;

    static MBufNodeDispenserHolder* GetInstance();

    LockFreeNodeDispenser<MBuf*>* GetDispenser() const { return m_pDispenser; }

private:
    static MBufNodeDispenserHolder* ms_Instance;

    LockFreeNodeDispenser<MBuf*>* m_pDispenser;
};
} // namespace Vimble
