// The back-end of a folder.
#pragma once

#include "system/files/VFileObject_Mac.h"

enum eFolderKind : int32_t { kDocumentsFolder = 0, kTemporaryFolder = 1 };

class VFolder_Mac : public VFileObject_Mac {
public:
    explicit VFolder_Mac(VFolder* owner = nullptr)
        : fOwner(owner)
    {
    }

    using VFileObject_Mac::Init;
    virtual VError Init(eFolderKind kind);
    /// The name is length-prefixed Mac Roman, of which 31 characters count; null for the numbered folder itself.
    virtual VError Init(int16_t volume, int32_t folderID, const uint8_t* name);

    VError _Create() override;
    VPath* _GetOwner() const override;

private:
    VFolder* fOwner;
};
