// Work that is done on a file once it has been written and closed.
#pragma once

#include <cstdint>

class VFile;
class VString;

enum VTranslationMode : int32_t { kTranslateInPlace = 0, kTranslateIntoCopy = 1 };

class VFileTranslator {
public:
    virtual ~VFileTranslator() = default;

    virtual uint32_t GetTranslatorType() = 0;
    virtual void GetTranslatorName(VString& name) const = 0;
    /// Neither file is owned.
    virtual void SetSourceFile(VFile* file) { fSourceFile = file; }
    virtual void SetDestinationFile(VFile* file) { fDestinationFile = file; }
    virtual bool DoTranslation() = 0;
    virtual void SetTranslationMode(VTranslationMode mode) = 0;

protected:
    VFile* fSourceFile = nullptr;
    VFile* fDestinationFile = nullptr;
};
