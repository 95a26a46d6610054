// vimble-info: the framework's smallest host. Routes the console to the
// standard output, starts the framework, prints what its services report
// about this machine and this run, and stops it again.
#include "vimble/core/Console.h"
#include "vimble/core/CpuInfo.h"
#include "vimble/core/Initializer.h"
#include "vimble/core/System.h"
#include "vimble/core/Time.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/math/Vector3.h"
#include "vimble/memory/MemAlloc.h"
#include "vimble/memory/MemDefaultAllocator.h"

#include <cstdio>

namespace
{
Vimble::U32 PrintToStdout(Vimble::U32 channel, const char* text)
{
    std::fputs(text, stdout);
    return channel;
}

const char* VendorName(Vimble::CpuVendor vendor)
{
    switch (vendor)
    {
    case Vimble::CpuVendor::Amd:
        return "AMD";
    case Vimble::CpuVendor::Intel:
        return "Intel";
    default:
        return "other";
    }
}
} // namespace

int main()
{
    using namespace Vimble;
    AddPrintCallback(&PrintToStdout);

    Initializer::Start();
    ConsolePrintf("Vimble %s started\n", GetVersion());

    const CpuInfo& cpu = GetCpuInfo();
    ConsolePrintf("processor: %s, family %u model %u, %u logical processors, cache line %u bytes\n",
                  VendorName(cpu.m_Vendor), cpu.m_Family, cpu.m_Model, cpu.m_LogicalProcessorCount,
                  cpu.m_CacheLineSize);

    LocalDateTime now{};
    GetLocalDateTime(now);
    ConsolePrintf("local time: %04d-%02d-%02d %02d:%02d:%02d\n", now.m_Year, now.m_Month, now.m_Day, now.m_Hour,
                  now.m_Minute, now.m_Second);

    const U64 start = GetPerformanceCounter();
    Sleep(5);
    const U64 elapsed = CounterToMicroseconds(GetPerformanceCounter() - start);
    ConsolePrintf("a 5 ms sleep took %u us\n", static_cast<U32>(elapsed));

    const Vector3<F32> axis(1.0f, 2.0f, 3.0f);
    ConsolePrintf("formatter: [%6.2v3f] [%05d] [% f] [%8.2f]\n", &axis, -42, 1.5, -1.5);

    MemInterface* const allocator = MemDefaultAllocator::GetInstance();
    void* const block =
        MemAllocAligned(VIMBLE_MEMOP_ALLOC, 1000, 16, allocator, nullptr, "vimble-info", "U8", __LINE__, __FILE__);
    ConsolePrintf("default allocator: %s, a block of 1000 bytes %s\n", allocator->GetName(),
                  block ? "allocated and freed" : "refused");
    MemFree(VIMBLE_MEMOP_FREE, block, __LINE__, __FILE__);

    ConsolePrintf("devices:\n");
    DeviceManager::GetInstance()->DumpDevices(Channel::Info);

    Initializer::Stop();
    ConsolePrintf("Vimble stopped\n");
    return 0;
}
