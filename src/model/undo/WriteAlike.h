// Whether two parts of a document, or a part and what an undo action remembers of it, are the same: they write the
// same bytes. It serves where a failure needs to know whether anything changed, and costs what the two write.
#pragma once

#include <functional>

class VStream;
class tbCellData;
class tbStyleObject;

/// False when either can't be written whole. Throws std::bad_alloc when there is no memory to hold them.
bool WriteAlike(const std::function<void(VStream*)>& first, const std::function<void(VStream*)>& second);

/// Whether two cells hold the same, as their copies write it: a copy of a formula holds no result, so that one computed
/// since is the same as its copy. Copying a formula takes a little memory, and without it this throws std::bad_alloc.
/// The cells' styles are not compared.
bool SameContent(const tbCellData& first, const tbCellData& second);

/// Whether two own styles are the same: one object, or two that write the same. None is the same as none only.
bool SameStyle(const tbStyleObject* first, const tbStyleObject* second);
