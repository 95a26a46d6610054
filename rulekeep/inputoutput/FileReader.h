// The data file reader: loads the whole text of one named data file into a
// buffer it owns, from the data folders on disk or from the table of data
// texts, in the order of the process-wide disk-first switch. Every reader of
// whole rules documents goes through it. The same unit holds the small text
// scanners that the data readers share. Used on the host's calling thread.
#pragma once

#include "vimble/core/Types.h"
#include "vimble/string/VimbleBasicString.h"

class FileReader
{
public:
    // Size of the buffer in which a disk path is built, terminating zero included.
    static constexpr Vimble::U32 PathSize = 1024;

    FileReader();
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Loads the text called name: with the switch set from disk, else from
    // the table, then from the other source. False for an empty name and for a
    // name found nowhere; the reader is then untouched.
    bool OpenFile(const char* name);
    // Tries, in order, $QUILLON_RULEKEEP_PATH/GameplayExternalDevData/name,
    // $QUILLON_RULEKEEP_PATH/GameplayExternalData/name (only when the variable
    // is set and not empty), D/DevData/name and D/name, D being the card
    // registry's data directory (skipped while it is empty). A name that is
    // not a plain data file name is refused, and a path longer than PathSize
    // is skipped.
    bool OpenFromDisk(const char* name);
    // Loads the regular file at path.
    bool OpenPhysicalFile(const char* path);
    // Copies the table's text of name.
    bool OpenFromTable(const char* name);
    // The disk file is read whole and closed at once, so there is nothing
    // left to close; the buffer stays until the reader goes.
    void Close();

    // The loaded text, zero-terminated, or null before a successful open.
    char* GetBuffer() const { return m_pBuffer; }
    // Length of the loaded text, without the terminating zero.
    Vimble::U32 GetSize() const { return m_Size; }

    // Copies the next meaningful line into out (outSize bytes with the zero):
    // blank lines, leading blanks and tabs and ';' comments are skipped, a line
    // ends before its line break or its ';'. A longer line is cut and its rest
    // skipped. True when a character was copied.
    bool ReadLine(char* out, Vimble::U32 outSize);

    static void SetDiskFirst(bool diskFirst);
    static bool IsDiskFirst();
    // True for a name that stays inside its folder: not empty, without '/',
    // '\', "..", or control characters.
    static bool IsDataFileName(const char* name);

private:
    // Takes buffer (size bytes of text and a zero) as the loaded text.
    void Load(char* buffer, Vimble::U32 size);
    // Tries folder/subFolder/name, or folder/name without subFolder; false
    // when the path does not fit PathSize or does not open.
    bool OpenCandidate(const char* folder, const char* subFolder, const char* name);

    Vimble::U32 m_Size;
    char* m_pBuffer;
    char* m_pCursor;
    char* m_pEnd;

    static bool s_diskFirst;
};

// c is one of the first count characters of set.
bool IsSeparator(char c, const char* set, int count);

// Copies the characters at *cursor up to the end of the text or a character
// of separators into out (outSize bytes with the zero; a longer token is
// cut), then moves *cursor past the token and every separator that follows.
// True when the token is not empty.
bool ReadToken(char** cursor, char* out, Vimble::U32 outSize, const char* separators);

// ReadToken with the separators ",()".
bool ReadField(char** cursor, char* out, Vimble::U32 outSize);

// Reads one field as a decimal integer: "INFINITE" (any case) gives
// 2147483647; leading white space, a sign and digits are read and the rest of
// the field ignored. A field without a number raises the rules error
// "Expected a number" and gives 0.
int ReadInt(char** cursor);

// Reads a decimal number at *cursor without moving it: an optional '-', then
// digits with at most one decimal point counted; stops at any other character.
// Computed in single precision, rounded at each step.
float ReadFloat(char** cursor);

// out = line cut before its first ';', without the blanks (' ') at its end.
void TrimLine(const char* line, Vimble::VimbleStringA& out);
