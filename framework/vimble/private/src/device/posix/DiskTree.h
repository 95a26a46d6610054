// The disk device's work on whole folder trees and single entries, in system
// terms: every function answers 0 or the errno of the first failure, and
// stops there. Walks use descriptors relative to the folder they are in and
// never follow a link inside a tree: a link is removed, recreated or renamed
// as a link. Only "." and ".." are passed over; names starting with '.' are
// entries like any other. Called by DiskDevice on the caller's thread.
#pragma once

namespace Vimble::DiskTree
{
// Makes the folder and its missing parents; EEXIST when the folder itself
// was already there.
int MakeDirectories(const char* pPath);

// Removes the folder pPath and everything in it.
int RemoveFolder(const char* pPath);

// Copies the file pSource (a link is followed) to pDestination, which must
// not exist, with its permissions and last-write time. A copy that fails
// leaves no destination behind. Only regular files can be copied.
int CopyFile(const char* pSource, const char* pDestination);

// Renames pSource to pDestination, which must not exist; across file
// systems the entry is copied and the source then removed.
int MoveEntry(const char* pSource, const char* pDestination);

// Copies (or moves) every entry of the folder pSource into the folder
// pDestination, subfolders into subfolders of the same name, made when
// missing; moved subfolders are removed once empty. No entry is replaced.
int TransferEntries(const char* pSource, const char* pDestination, bool move);

// True when the folder pInner is the folder pOuter or lies inside it (links
// and ".." followed to the folders they name); false also when either
// cannot be examined.
bool Contains(const char* pOuter, const char* pInner);
} // namespace Vimble::DiskTree
