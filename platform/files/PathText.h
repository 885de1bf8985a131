// Ordinary paths as plain text, split and joined the way people read them: '/' between the names, a leading '/' for
// the top of the disk, and a trailing '/' that marks a folder. Each function either gives its whole answer or throws
// std::bad_alloc and leaves its arguments as they were; none asks the disk.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// `name` inside `folder`: `name` itself when it starts at the top or `folder` is empty, and one '/' between them
/// unless `folder` ends with one. An empty name gives the folder with a trailing '/'.
std::string JoinPath(std::string_view folder, std::string_view name);
/// What follows the last '/': empty after a trailing '/'.
std::string_view LastName(std::string_view path);
/// The path without its last name and the '/' before it: "/" for an item at the top, empty for a bare name, and
/// the path without the trailing '/' for a folder written with one.
std::string ParentPath(std::string_view path);
/// The last name's end from its last '.', which is no extension at the start of a name; empty for "." and "..".
std::string_view NameExtension(std::string_view path);
/// The path without "." steps, without a name followed by "..", and with one '/' between names. At the top, ".." is
/// the top; a trailing '/' stays, except after "..". An empty path stays empty, and one that nothing is left of is ".".
std::string LexicallyNormal(std::string_view path);
/// Whether one of the steps of the path is "..".
bool HasStepUp(std::string_view path);

} // namespace platform
