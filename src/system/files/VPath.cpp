/*
 * Keeps a path's text, caches what was last seen at it, and splits paths into parent and last
 * component. Both splitting functions rely on one separator search, so they agree on where the
 * last component starts.
 */
#include "system/files/VPath.h"

#include "system/files/VFolder.h"

namespace {

/// Where the last separator is, a trailing one aside.
size_t FindLastSeparator(std::u16string_view path, char16_t separator)
{
    // The size test keeps size() - 2 from wrapping. In "Disk:Folder:" the search starts at index
    // 10, before the trailing colon, and finds index 4.
    return path.size() < 2 ? path.npos : path.rfind(separator, path.size() - 2);
}

} // namespace

VPath::VPath(const char* path, CharSet set)
{
    fPath.FromCString(path, set);
}

VPath::VPath(const VString& path)
    : fPath(path)
{
}

VPath::VPath(const VFolder& folder, const VString& name)
    : fPath(folder.GetPath())
{
    fPath += name;
}

bool VPath::ExistsButIsBad() const
{
    return GetStatus() == kPathOfOtherNature;
}

VError VPath::GetName(VString& name) const
{
    GetTargetName(fPath, name);
    return kNoError;
}

std::unique_ptr<VFolder> VPath::GetParent() const
{
    return nullptr;
}

bool VPath::IsWritableByAll()
{
    Exists();
    return false;
}

PathStatus VPath::GetStatus() const
{
    if (fStatus == kPathUnknown)
        Exists();
    return fStatus;
}

void VPath::GetParentPath(const VString& path, VText& parent, PathFormat format)
{
    const std::u16string text = path.ToUTF16();
    const size_t end = FindLastSeparator(text, format == kColonPath ? u':' : format == kSlashPath ? u'/' : u'\\');
    // "Disk:Folder:File" gives "Disk:Folder". When nothing is found, end is npos and substr
    // returns the whole text.
    parent.FromUTF16(end == 0 ? text : text.substr(0, end));
}

void VPath::GetTargetName(const VString& path, VString& name)
{
    std::u16string text = path.ToUTF16();
    // "Disk:Folder:" gives "Folder", but "Disk:" has no earlier colon and so keeps its own.
    if (const size_t colon = FindLastSeparator(text, u':'); colon != text.npos) {
        if (text.ends_with(u':'))
            text.pop_back();
        text.erase(0, colon + 1);
    }
    name.FromUTF16(text);
}
