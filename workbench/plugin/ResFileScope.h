// Makes a resource file current until the end of a scope.
#pragma once

#include "platform/resources/Resources.h"

namespace workbench {

class ResFileScope {
public:
    explicit ResFileScope(platform::ResFileRef file) { platform::UseResFile(file); }
    ~ResFileScope() { platform::UseResFile(fPrevious); }
    ResFileScope(const ResFileScope&) = delete;
    ResFileScope& operator=(const ResFileScope&) = delete;

private:
    platform::ResFileRef fPrevious = platform::CurResFile();
};

} // namespace workbench
