// The description of one open or save dialog, as read from an 'FGET' or 'FPUT' resource.
#pragma once

#include "system/dialogs/VFileFilter.h"

class ByteReader;
class VFolder;
class VResourceFile;

class VFileDialogFilter : public VObject {
public:
    struct Flags {
        bool translation = false;
        bool previews = false;
        bool keepAliases = false;
        bool openPackages = false;
        bool selectAllReadable = false;
        bool severalFiles = false;
        bool matchAllByExtension = false;
        bool noPopupForOneEntry = true;
    };

    /// Called at start-up; the dialogs need no preparation.
    static void Init() {}

    void GetPos(int16_t* horizontal, int16_t* vertical) const;
    const VString& GetMessage() const { return fMessage; }
    Flags& GetFlags() { return fFlags; }
    const Flags& GetFlags() const { return fFlags; }
    int32_t GetPreferenceKey() const { return fPreferenceKey; }
    void SetPreferenceKey(int32_t key) { fPreferenceKey = key; }
    /// Not owned; null leaves the choice to the system.
    const VFolder* GetStartFolder() const { return fStartFolder; }
    void SetStartFolder(const VFolder* folder) { fStartFolder = folder; }

    // Entries count from 1.

    VFileFilter& AddEntry(const VString& name);
    int32_t CountEntries() const { return static_cast<int32_t>(fEntries.size()); }
    /// Null when there is no such entry.
    const VFileFilter* GetEntry(int32_t position) const;
    int32_t GetDefaultEntry() const { return fDefaultEntry; }
    /// Makes an entry that reports the kind the default one, if there is any.
    void StartWithKind(OSType kind);
    /// 0 for none.
    void SetChosenEntry(int32_t position) { fChosenEntry = position; }
    /// The chosen entry, else the default one; null when it doesn't exist.
    const VFileFilter* GetEntryInForce() const { return GetEntry(fChosenEntry ? fChosenEntry : fDefaultEntry); }
    /// The default kind of that entry, or 0.
    OSType GetChosenChosenKind() const;

    void AddKindForMappedExtension(OSType kind) { fExtensionKinds.push_back(kind); }
    bool IsKindForMappedExtension(OSType kind) const;
    bool IsExtensionMappingNeeded() const { return fFlags.matchAllByExtension || !fExtensionKinds.empty(); }

protected:
    /// What both resources hold before their entries, besides what ReadHeader keeps.
    struct Header {
        uint8_t flags;
        int16_t entryCount;
    };

    Header ReadHeader(ByteReader& reader, VResourceFile& resources);
    VFileFilter& AddEntry(std::string_view nameSource, VResourceFile& resources);

    Flags fFlags;

private:
    int16_t fHorizontal = -1;
    int16_t fVertical = -1;
    VStr<255> fMessage;
    std::vector<std::unique_ptr<VFileFilter>> fEntries;
    int32_t fDefaultEntry = 1;
    int32_t fChosenEntry = 0;
    std::vector<OSType> fExtensionKinds;
    int32_t fPreferenceKey = 0;
    const VFolder* fStartFolder = nullptr;
};

/// Mac types that the file-kind map doesn't know are in it for as long as the filter lives.
class VGetFileDialogFilter : public VFileDialogFilter {
public:
    VGetFileDialogFilter() = default;
    /// Stays empty without the resource.
    VGetFileDialogFilter(VResourceFile* resources, int16_t id);
    ~VGetFileDialogFilter() override;

private:
    bool ReadEntry(ByteReader& reader, VResourceFile& resources);
    OSType KindForMacType(OSType type);

    std::vector<OSType> fTemporaryKinds;
};

class VPutFileDialogFilter : public VFileDialogFilter {
public:
    /// Stays empty without the resource.
    VPutFileDialogFilter(VResourceFile* resources, int16_t id);
};

/// Fills an entry with every kind of picture that the platform can import, matched by extension.
void QT_InitFileFilterForPict(VGetFileDialogFilter* dialog, VFileFilter* entry);
