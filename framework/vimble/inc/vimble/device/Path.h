// The framework's path object: a device path text, resolved by the device
// manager whenever it is set and again on use once the registry has changed,
// with the text functions of device paths (file name, extension, folder,
// parent, relative and absolute forms). '/' and '\' are both separators. The
// texts are framework strings; a path belongs to one thread at a time.
#pragma once

#include "vimble/device/PathInterface.h"
#include "vimble/string/VimbleBasicString.h"

namespace Vimble
{
class Path : public PathInterface
{
public:
    // Tag and type name of the copies Clone makes.
    static constexpr const char* CloneTag = "Vimble::Path::Clone";
    static constexpr const char* CloneTypeName = "Path";

    Path() = default;
    explicit Path(const char* pText);
    Path(const Path& other) = default;
    ~Path() override = default;
    Path& operator=(const Path& other) = default;
    Path& operator=(const char* pText);

    // Stores the text (relative or not, one final separator stripped unless
    // the text is a device root) and resolves it: false, with the device
    // manager's error, when no device serves it.
    bool SetPath(const char* pText);
    bool Set(const char* pText) { return SetPath(pText); }

    // A copy from the framework's default allocator, freed by its Destroy.
    Path* Clone() const override;
    void Destroy() override;

    bool GetPath(char* pBuffer, U32 length) const override;
    const char* GetResolvedPath() const override { return m_ResolvedPath.CZar(); }
    void SetResolvedPath(const char* pText) override;
    // Adds pText as a further component: a '\' goes between unless one of the
    // two texts already has a separator (or ':') there.
    Path& Append(const char* pText) override;
    // The same with a relative path's text.
    Path& Append(const PathInterface& path);

    using PathInterface::IsRelative;
    // False for an empty text; true when it starts with '.'; false when it has
    // a ':' or starts with a separator; true otherwise.
    static bool IsRelative(const char* pText);

    const char* CZar() const { return m_Path.CZar(); }
    VimbleStringA GetPathString() const { return m_Path; }
    // The text before the first ':', or empty.
    VimbleStringA GetDeviceName() const;
    // The text after the first ':', or the whole text.
    VimbleStringA GetPathWithoutDevice() const;
    // The text after the last separator, or without one after the last ':';
    // empty when the text has neither.
    VimbleStringA GetFileName() const;
    // The same, but the whole text when it has neither.
    VimbleStringA GetFileNameOrPath() const;
    // The text after the last '.' of GetFileName (GetFileNameOrPath), or empty.
    VimbleStringA GetExtension() const;
    VimbleStringA GetFileExtension() const;
    // The text before the last separator, or the whole text.
    VimbleStringA GetDirectory() const;
    // The text before the last separator; without one, up to and including the
    // last ':'; without either, empty.
    VimbleStringA GetParent() const;
    Path GetParentPath() const;

    // The path texts are equal, character for character.
    bool operator==(const Path& other) const { return m_Path == other.m_Path; }

    // Removes one final separator unless the text is one of its device's names.
    static void StripTrailingSeparator(VimbleStringA& text);
    // The later of the last '/' and the last '\', or -1.
    static S32 FindLastSeparator(const char* pText);
    // The relative path that leads from the folder toPath to fromPath; empty
    // when they are on different devices. Both must be absolute.
    static Path MakeRelative(const Path& toPath, const Path& fromPath);
    // The path of MakeAbsolute (relativePath's text, basePath's text).
    static Path Combine(const Path& relativePath, const Path& basePath);
    // relativePath's components applied to basePath: "." is skipped, ".."
    // goes up (never past the base's root), the rest go down; joined with '/'
    // after the base's device and root.
    static VimbleStringA MakeAbsolute(const VimbleStringA& relativePath, const VimbleStringA& basePath);

private:
    VimbleStringA m_Path;
    VimbleStringA m_ResolvedPath;
};
} // namespace Vimble
