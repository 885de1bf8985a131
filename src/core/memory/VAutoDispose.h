// Frees a memory manager's pointer when it goes out of scope.
#pragma once

#include "core/VObject.h"

class VMemoryMgr;

/// A null manager stands for `gMemory`.
class VAutoDispose : public VObject {
public:
    explicit VAutoDispose(char* block = nullptr, VMemoryMgr* manager = nullptr);
    VAutoDispose(const VAutoDispose&) = delete;
    VAutoDispose& operator=(const VAutoDispose&) = delete;
    ~VAutoDispose() override { Dispose(); }

    /// Takes another pointer. The one held so far is not freed.
    void Set(char* block, VMemoryMgr* manager = nullptr);
    char* Get() const { return fBlock; }
    operator char*() const { return fBlock; }
    void Dispose();

private:
    char* fBlock;
    VMemoryMgr* fManager;
};
