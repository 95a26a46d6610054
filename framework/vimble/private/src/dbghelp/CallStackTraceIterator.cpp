#include "vimble/dbghelp/CallStackTraceIterator.h"

#include "vimble/core/Assert.h"
#include "vimble/dbghelp/DebugSymbolDataBase.h"

namespace Vimble
{
CallStackTraceIterator::CallStackTraceIterator(const CallStackTrace::Position& position, DebugSymbolDataBase* pDataBase)
    : m_Position(position.m_Index)
    , m_parent(position.m_pTrace)
    , m_pDataBase(pDataBase)
{
    Resolve();
}

void CallStackTraceIterator::SetDataBase(DebugSymbolDataBase* pDataBase)
{
    m_pDataBase = pDataBase;
    Resolve();
}

CallStackTraceIterator& CallStackTraceIterator::operator++()
{
    ++m_Position;
    Resolve();
    return *this;
}

void CallStackTraceIterator::Resolve()
{
    m_FileName[0] = '\0';
    m_FunctionName[0] = '\0';
    m_ModuleName[0] = '\0';
    m_Line = 0;
    m_Address = 0;
    m_Displacement = 0;
    if (!VIMBLE_VERIFY(m_parent) || !m_pDataBase || m_Position >= m_parent->Size())
        return;
    m_Address = (*m_parent)[m_Position];
    m_pDataBase->GetModuleName(m_Address, m_ModuleName, ModuleNameSize);
    m_pDataBase->GetSymbol(m_Address, m_FunctionName, FunctionNameSize, nullptr, &m_Displacement);
    m_pDataBase->GetLine(m_Address, m_Line, m_FileName, FileNameSize);
}
} // namespace Vimble
