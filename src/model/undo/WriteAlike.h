// Whether two parts of a document, or a part and what an undo action remembers of it, are the same: they write the
// same bytes. It serves where a failure needs to know whether anything changed, and costs what the two write.
#pragma once

#include <functional>

class VStream;
class tbStyleObject;

/// False when either can't be written whole. Throws std::bad_alloc when there is no memory to hold them.
bool WriteAlike(const std::function<void(VStream*)>& first, const std::function<void(VStream*)>& second);

/// Whether two own styles are the same: one object, or two that write the same. None is the same as none only.
bool SameStyle(const tbStyleObject* first, const tbStyleObject* second);
