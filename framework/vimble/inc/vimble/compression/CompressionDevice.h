// A filter device that compresses and decompresses files on the fly: a path
// "<name>[<PARAMETERS>]<inner device path>" opens the inner file and hands
// back an InflateFile (reading) or a DeflateFile (writing). Which codec is
// used is left to CreateInflator and CreateDeflator. Registered with the
// device manager while it lives; any thread may open and close its files.
#pragma once

#include "vimble/device/FilterDevice.h"

namespace Vimble
{
class CompressionFile;
class CompressionInterface;
class MemInterface;

class CompressionDevice : public FilterDevice
{
public:
    // Files and codecs come from allocator (null: the framework's default
    // one). pDeviceName is the label.
    CompressionDevice(MemInterface* allocator, const char* pDeviceName);

    // The inner file's modes, reduced to READ, WRITE, CREATE and APPEND: a
    // compressed file is never random-access.
    bool GetModes(const char* pFileName, U32 deviceNameLength, U32& modes) override;
    // READ without WRITE: an InflateFile. WRITE without READ, or CREATE: a
    // DeflateFile. Anything else, or a mode the inner file does not allow:
    // Unsupported, no file.
    File* OpenFile(const char* pFileName, U32 deviceNameLength, U32 mode) override;
    void CloseFile(File* pFile) override;

    // The codecs for one file, from allocator. pParameters is the bracketed
    // parameter text of the path ("<CHUNK,SIZE>"; empty when none); chunked
    // is set when it asks for the chunked layout.
    virtual CompressionInterface* CreateInflator(MemInterface* allocator, const char* pParameters, bool& chunked) = 0;
    virtual CompressionInterface* CreateDeflator(MemInterface* allocator, const char* pParameters, bool& chunked) = 0;

    // The path of the inner file: after the parameters when a '>' comes
    // before the first ':' of pPath (the text after the device name).
    static const char* FindInnerPath(const char* pPath);
    // Whether the bracketed pParameters name the parameter pName exactly.
    static bool HasParameter(const char* pParameters, const char* pName);
    // "SPEED": COMPRESSION_SPEED, else "SIZE": COMPRESSION_SIZE, else COMPRESSION_DEFAULT.
    static S32 GetCompressionType(const char* pParameters);

private:
    File* OpenInflateFile(const char* pInnerPath, const char* pParameters, U32 mode);
    File* OpenDeflateFile(const char* pInnerPath, const char* pParameters, U32 mode);
    // A file that failed while it was made (its first read or write, or its
    // buffers) is destroyed; null.
    File* Refuse(CompressionFile* pFile);
};
} // namespace Vimble
