#include "rulekeep/inputoutput/FileReader.h"

#include "rulekeep/card/CardManager.h"
#include "rulekeep/log/GameplayReport.h"
#include "rulekeep/log/ProfiledMethodScope.h"
#include "rulekeep/memory/QuillMemory.h"
#include "rulekeep/staticdata/StaticDataManager.h"
#include "vimble/device/DeviceManager.h"
#include "vimble/device/File.h"
#include "vimble/string/StrFormat.h"
#include "vimble/string/Zar.h"

#include <climits>
#include <cstdlib>
#include <cstring>

using Vimble::U32;
using Vimble::VimbleStringA;

namespace
{
constexpr const char* SourceFile = "inputoutput/filereader";
constexpr const char* ExternalPathVariable = "QUILLON_RULEKEEP_PATH";

// Reads the file at path whole, through the framework's device manager, into
// a new buffer of size + 1 bytes: the text and a zero; size is the count of
// bytes actually read.
bool ReadWholeDiskFile(const char* path, char*& buffer, U32& size)
{
    Vimble::DeviceManager* const manager = Vimble::DeviceManager::GetInstance();
    Vimble::File* const file = manager ? manager->OpenFile(path, Vimble::File::READ) : nullptr;
    if (!file)
        return false;
    bool complete = false;
    const Vimble::U64 fileSize = file->GetSize();
    if (fileSize >= 0xFFFFFFFFu)
        GameplayReport::Warning("FileReader: %s is too large for a data file", path);
    else if (char* const data = QUILL_NEW_CHARS(FileReader, static_cast<U32>(fileSize) + 1))
    {
        U32 total = 0;
        complete = file->Read(data, static_cast<U32>(fileSize), &total);
        if (complete)
        {
            data[total] = '\0';
            buffer = data;
            size = total;
        }
        else
        {
            QUILL_DELETE_CHARS(data);
        }
    }
    manager->CloseFile(file);
    return complete;
}
} // namespace

bool FileReader::s_diskFirst = true;

FileReader::FileReader()
    : m_Size(0)
    , m_pBuffer(nullptr)
    , m_pCursor(nullptr)
    , m_pEnd(nullptr)
{
}

FileReader::~FileReader()
{
    QUILL_DELETE_CHARS(m_pBuffer);
}

bool FileReader::OpenFile(const char* name)
{
    QUILL_PROFILE_POINT("FileReader::OpenFile");
    if (!name || *name == '\0')
        return false;
    if (s_diskFirst)
        return OpenFromDisk(name) || OpenFromTable(name);
    return OpenFromTable(name) || OpenFromDisk(name);
}

bool FileReader::OpenFromDisk(const char* name)
{
    if (!IsDataFileName(name))
    {
        GameplayReport::Warning("FileReader: refused the data file name \"%s\"", name ? name : "");
        return false;
    }
    const char* const externalRoot = std::getenv(ExternalPathVariable);
    if (externalRoot && *externalRoot != '\0')
    {
        if (OpenCandidate(externalRoot, "GameplayExternalDevData", name) ||
            OpenCandidate(externalRoot, "GameplayExternalData", name))
            return true;
    }
    const CardManager* const cards = CardManager::Instance();
    const char* const dataDirectory = cards ? cards->GetDataDirectory() : "";
    if (*dataDirectory == '\0')
        return false;
    return OpenCandidate(dataDirectory, "DevData", name) || OpenCandidate(dataDirectory, nullptr, name);
}

bool FileReader::OpenCandidate(const char* folder, const char* subFolder, const char* name)
{
    char path[PathSize];
    const U32 length = subFolder ? Vimble::Zar::FormatBuffer(path, PathSize, "%s/%s/%s", folder, subFolder, name)
                                 : Vimble::Zar::FormatBuffer(path, PathSize, "%s/%s", folder, name);
    return length < PathSize && OpenPhysicalFile(path);
}

bool FileReader::OpenPhysicalFile(const char* path)
{
    char* buffer = nullptr;
    U32 size = 0;
    if (!path || !ReadWholeDiskFile(path, buffer, size))
        return false;
    Load(buffer, size);
    return true;
}

bool FileReader::OpenFromTable(const char* name)
{
    const StaticDataManager* const table = StaticDataManager::GetInstance();
    if (!table || !name)
        return false;
    const char* const text = table->GetData(VimbleStringA(name));
    if (!text)
        return false;
    const std::size_t length = std::strlen(text);
    if (length >= 0xFFFFFFFFu)
        return false;
    char* const buffer = QUILL_NEW_CHARS(FileReader, static_cast<U32>(length) + 1);
    if (!buffer)
        return false;
    std::memcpy(buffer, text, length + 1);
    Load(buffer, static_cast<U32>(length));
    return true;
}

void FileReader::Close() {}

void FileReader::Load(char* buffer, U32 size)
{
    QUILL_DELETE_CHARS(m_pBuffer);
    m_pBuffer = buffer;
    m_Size = size;
    m_pCursor = buffer;
    m_pEnd = buffer + size;
}

bool FileReader::ReadLine(char* out, U32 outSize)
{
    if (!out || outSize == 0)
        return false;
    char* cursor = m_pCursor;
    char* const end = m_pEnd;
    const auto skipComment = [&cursor, end]()
    {
        while (cursor < end && *cursor != '\n' && *cursor != '\r')
            ++cursor;
    };

    while (cursor < end)
    {
        const char c = *cursor;
        if (c == '\n' || c == '\r' || c == ' ' || c == '\t')
            ++cursor;
        else if (c == ';')
            skipComment();
        else
            break;
    }

    U32 count = 0;
    while (cursor < end && *cursor != '\n' && *cursor != '\r')
    {
        if (*cursor == ';')
        {
            skipComment();
            break;
        }
        if (count + 1 < outSize)
            out[count++] = *cursor;
        ++cursor;
    }
    out[count] = '\0';
    m_pCursor = cursor;
    return count > 0;
}

void FileReader::SetDiskFirst(bool diskFirst)
{
    s_diskFirst = diskFirst;
}

bool FileReader::IsDiskFirst()
{
    return s_diskFirst;
}

bool FileReader::IsDataFileName(const char* name)
{
    if (!name || *name == '\0' || std::strstr(name, "..") != nullptr)
        return false;
    for (const char* c = name; *c != '\0'; ++c)
    {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

bool IsSeparator(char c, const char* set, int count)
{
    for (int index = 0; index < count; ++index)
    {
        if (set[index] == c)
            return true;
    }
    return false;
}

bool ReadToken(char** cursor, char* out, U32 outSize, const char* separators)
{
    const int separatorCount = static_cast<int>(std::strlen(separators));
    char* position = *cursor;
    U32 count = 0;
    bool empty = true;
    for (; *position != '\0' && !IsSeparator(*position, separators, separatorCount); ++position)
    {
        empty = false;
        if (count + 1 < outSize)
            out[count++] = *position;
    }
    if (outSize > 0)
        out[count] = '\0';
    while (*position != '\0' && IsSeparator(*position, separators, separatorCount))
        ++position;
    *cursor = position;
    return !empty;
}

bool ReadField(char** cursor, char* out, U32 outSize)
{
    return ReadToken(cursor, out, outSize, ",()");
}

int ReadInt(char** cursor)
{
    char field[32];
    ReadField(cursor, field, sizeof field);
    if (Vimble::Zar::StringCompare(field, "INFINITE", Vimble::Zar::CaseInsensitivePolicy{}) == 0)
        return INT_MAX;
    char* numberEnd = nullptr;
    errno = 0;
    const long value = std::strtol(field, &numberEnd, 10);
    if (numberEnd == field)
    {
        QUILL_ERROR(SourceFile, "Expected a number");
        return 0;
    }
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float ReadFloat(char** cursor)
{
    const char* position = *cursor;
    float value = 0.0f;
    float divisor = 1.0f;
    if (*position == '-')
    {
        divisor = -1.0f;
        ++position;
    }
    bool fraction = false;
    for (; *position != '\0'; ++position)
    {
        if (*position >= '0' && *position <= '9')
        {
            value = value * 10.0f + static_cast<float>(*position - '0');
            if (fraction)
                divisor *= 10.0f;
        }
        else if (*position == '.')
        {
            fraction = true;
        }
        else
        {
            break;
        }
    }
    return value / divisor;
}

void TrimLine(const char* line, VimbleStringA& out)
{
    const char* const comment = std::strchr(line, ';');
    U32 length = comment ? static_cast<U32>(comment - line) : Vimble::Zar::StringLength(line);
    while (length > 0 && line[length - 1] == ' ')
        --length;
    out = VimbleStringA(line, length);
}
