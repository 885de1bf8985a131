/*
 * Splits, joins and tidies paths by their characters alone. NameExtension builds on LastName,
 * while LexicallyNormal and HasStepUp walk a path alike: a step runs from `start` to the next
 * separator or the end of the text. The functions that return a view point into the caller's text,
 * which must outlive the result; those that return a string give a copy.
 */
#include "platform/files/PathText.h"

#include <vector>

namespace platform {

namespace {

constexpr char kSeparator = '/';

bool IsStep(std::string_view name, std::string_view step)
{
    return name == step;
}

} // namespace

std::string JoinPath(std::string_view folder, std::string_view name)
{
    if (folder.empty() || name.starts_with(kSeparator))
        return std::string(name);
    std::string path;
    const bool separate = !folder.ends_with(kSeparator);
    path.reserve(folder.size() + separate + name.size());
    path += folder;
    if (separate)
        path += kSeparator;
    path += name;
    return path;
}

std::string_view LastName(std::string_view path)
{
    const size_t slash = path.rfind(kSeparator);
    return slash == path.npos ? path : path.substr(slash + 1);
}

std::string ParentPath(std::string_view path)
{
    // A trailing separator is itself the cut, so "/a/b/" gives "/a/b", while "/a/b" is cut before
    // its last name and gives "/a".
    const size_t slash = path.ends_with(kSeparator) ? path.size() - 1 : path.rfind(kSeparator);
    if (slash == path.npos)
        return {};
    // Skips a whole run of separators: "a//b" gives "a", not "a/".
    const size_t end = path.find_last_not_of(kSeparator, slash);
    // A path of separators alone is the top, and is its own parent.
    if (end == path.npos)
        return std::string(path.find_first_not_of(kSeparator) == path.npos ? path : path.substr(0, 1));
    return std::string(path.substr(0, end + 1));
}

std::string_view NameExtension(std::string_view path)
{
    const std::string_view name = LastName(path);
    const size_t dot = name.rfind('.');
    // A leading dot marks no extension: ".profile" has none, while "a.tar.gz" has ".gz".
    if (IsStep(name, ".") || IsStep(name, "..") || dot == name.npos || dot == 0)
        return {};
    return name.substr(dot);
}

std::string LexicallyNormal(std::string_view path)
{
    // The top keeps its separators as they were written.
    if (path.find_first_not_of(kSeparator) == path.npos)
        return std::string(path);
    const bool fromTop = path.starts_with(kSeparator);
    std::vector<std::string_view> names;
    bool endsAsFolder = path.ends_with(kSeparator);
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(kSeparator, start);
        if (end == path.npos)
            end = path.size();
        const std::string_view name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty())
            continue;
        // True when only separators follow. A final "." or ".." names a folder, so "a/b/.."
        // becomes "a/" even though it was written without a trailing '/'.
        const bool last = end == path.size() || path.find_first_not_of(kSeparator, end) == path.npos;
        if (IsStep(name, ".")) {
            endsAsFolder |= last;
        } else if (IsStep(name, "..") && !names.empty() && !IsStep(names.back(), "..")) {
            names.pop_back();
            endsAsFolder |= last;
        } else if (IsStep(name, "..") && fromTop) {
            endsAsFolder |= last;
        } else {
            // Also takes a ".." that has no name to cancel in a relative path: "../../a" keeps
            // both steps.
            names.push_back(name);
            endsAsFolder = last ? path.ends_with(kSeparator) : endsAsFolder;
        }
    }
    if (names.empty())
        return fromTop ? std::string(1, kSeparator) : std::string(".");
    // An upper bound, with room for a separator at both ends, so that the appends below need no
    // further memory.
    size_t length = fromTop + 1;
    for (const std::string_view name : names)
        length += name.size() + 1;
    std::string normal;
    normal.reserve(length);
    for (const std::string_view name : names) {
        if (fromTop || !normal.empty())
            normal += kSeparator;
        normal += name;
    }
    if (endsAsFolder && !IsStep(names.back(), ".."))
        normal += kSeparator;
    return normal;
}

bool HasStepUp(std::string_view path)
{
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find(kSeparator, start);
        if (end == path.npos)
            end = path.size();
        if (IsStep(path.substr(start, end - start), ".."))
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace platform
