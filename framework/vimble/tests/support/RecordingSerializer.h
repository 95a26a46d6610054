// Test helper: a serializer that keeps, in order, one line per operation it
// receives ("Label:Count", "U32:5", "BeginObject", "String6:abc/3", ...), in
// either direction. As a reader it fills every value with one given number
// and answers one given text from the string slots, allocated from the
// default allocator when no buffer is given. For tests of the code that
// drives serializers: helpers, and classes that serialize themselves.
#pragma once

#include "vimble/serialization/RefSerializer.h"

#include <string>
#include <vector>

namespace VimbleTest
{
class RecordingSerializer : public Vimble::RefSerializer
{
public:
    explicit RecordingSerializer(Mode mode, Vimble::U8 version = CurrentVersion);

    const std::vector<std::string>& Calls() const { return m_Calls; }
    void Clear() { m_Calls.clear(); }

    // What a reader gives: every number becomes value (cast to its type),
    // every string text.
    void SetReadValue(Vimble::U64 value) { m_ReadValue = value; }
    void SetReadText(const std::string& text) { m_ReadText = text; }

    Vimble::Bool Open(const Vimble::Char* pFileName, Vimble::U32 mode) override;
    void Close() override;

    void SerializeString(const Vimble::WChar* pString) override;
    Vimble::WChar* SerializeString(Vimble::WChar* pData, Vimble::U32 count) override;
    void SerializeString(const Vimble::Char* pString) override;
    Vimble::Char* SerializeString(Vimble::Char* pData, Vimble::U32 count) override;

    void Serialize(Vimble::Bool& value) override { Value("Bool", value); }
    void Serialize(Vimble::F64& value) override { Value("F64", value); }
    void Serialize(Vimble::F32& value) override { Value("F32", value); }
    void Serialize(Vimble::S64& value) override { Value("S64", value); }
    void Serialize(Vimble::U64& value) override { Value("U64", value); }
    void Serialize(Vimble::S32& value) override { Value("S32", value); }
    void Serialize(Vimble::U32& value) override { Value("U32", value); }
    void Serialize(Vimble::S16& value) override { Value("S16", value); }
    void Serialize(Vimble::U16& value) override { Value("U16", value); }
    void Serialize(Vimble::S8& value) override { Value("S8", value); }
    void Serialize(Vimble::U8& value) override { Value("U8", value); }

    void SerializeArray(Vimble::Bool* pData, Vimble::U32 count) override { Array("Bool", pData, count); }
    void SerializeArray(Vimble::F64* pData, Vimble::U32 count) override { Array("F64", pData, count); }
    void SerializeArray(Vimble::F32* pData, Vimble::U32 count) override { Array("F32", pData, count); }
    void SerializeArray(Vimble::S64* pData, Vimble::U32 count) override { Array("S64", pData, count); }
    void SerializeArray(Vimble::U64* pData, Vimble::U32 count) override { Array("U64", pData, count); }
    void SerializeArray(Vimble::S32* pData, Vimble::U32 count) override { Array("S32", pData, count); }
    void SerializeArray(Vimble::U32* pData, Vimble::U32 count) override { Array("U32", pData, count); }
    void SerializeArray(Vimble::S16* pData, Vimble::U32 count) override { Array("S16", pData, count); }
    void SerializeArray(Vimble::U16* pData, Vimble::U32 count) override { Array("U16", pData, count); }
    void SerializeArray(Vimble::S8* pData, Vimble::U32 count) override { Array("S8", pData, count); }
    void SerializeArray(Vimble::U8* pData, Vimble::U32 count) override { Array("U8", pData, count); }

    void SerializeBuffer(void* pData, Vimble::U32 size) override;

    void SetLabel(const Vimble::WChar* pLabel) override;
    void SetLabel(const Vimble::Char* pLabel) override;
    void BeginObject() override { m_Calls.push_back("BeginObject"); }
    void EndObject() override { m_Calls.push_back("EndObject"); }

private:
    template <class T> void Value(const char* pTypeName, T& value);
    template <class T> void Array(const char* pTypeName, T* pData, Vimble::U32 count);
    template <class C> C* BufferString(const char* pSlot, C* pData, Vimble::U32 count);

    std::vector<std::string> m_Calls;
    Vimble::U64 m_ReadValue = 0;
    std::string m_ReadText;
};
} // namespace VimbleTest
