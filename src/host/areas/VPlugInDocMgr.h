// An area's document manager: it finds the host field that keeps the area's document, and names the area's stored
// data. The field is that of the area's table whose name is the area's variable followed by "_".
#pragma once

#include "core/VObject.h"

class VString;

class VPlugInDocMgr : public VObject {
public:
    /// Stored properties start with a big-endian signature and version.
    static constexpr int32_t kPropertiesHeaderSize = 8;

    /// An area without a table, or with an interprocess variable, is never linked.
    void Init(int16_t table, const VString& variableName, bool interprocess);

    int16_t GetTable() const { return fTable; }
    /// 0 when no field has the name. One that has may still be of a kind that can't be linked.
    int16_t GetField() const { return fField; }
    /// Whether the document is kept in the field.
    bool CanAutoSave() const { return fLinked; }

    /// Whether stored properties have this signature and no newer version, in either byte order.
    bool AcceptsProperties(const char* data, int32_t size);

    virtual bool CanHandlePlugInProperties() { return true; }
    /// Also the resource kind of the area's stored interface.
    virtual OSType GetSignature() { return 0; }
    virtual int32_t GetCurrentVersion() { return 0; }
    virtual bool CanSaveInBlobField() { return false; }
    virtual bool CanSaveInPictField() { return false; }
    virtual void DoLoadRecord() {}
    virtual void DoSaveRecord() {}

protected:
    int16_t fTable = 0;
    int16_t fField = 0;
    bool fLinked = false;
};

bool IsPropertiesHeaderKnown(const char* data, int32_t size, OSType signature, int32_t currentVersion);
