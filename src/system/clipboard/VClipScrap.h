// The system's clipboard, and the kinds that the program can paste from it.
#pragma once

#include "system/clipboard/VScrap.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class VClipScrap : public VScrap {
public:
    /// 'TEXT' and 'PICT' are registered from the start.
    VClipScrap();

    /// Counts the registered kinds that the clipboard holds, and notes them for GetAvailableKind.
    int32_t CountAvailableKinds() override;
    bool IsKindAvailable(OSType kind) override;
    VHandle GetData(OSType kind) override;
    int32_t GetDataSize(OSType kind) override;
    std::optional<std::string_view> ViewData(OSType kind) override;
    bool PutData(OSType kind, const void* data, int32_t size) override;

    /// Registrations are counted.
    void RegisterKind(OSType kind);
    void UnregisterKind(OSType kind);
    /// From 1, in the order of registration; 0 when there are fewer.
    OSType GetAvailableKind(int32_t position) const;
    void EmptyData();

    /// While one lives, what is put on the clipboard waits beside it, and Commit puts it there in place of everything
    /// that the clipboard held; one that ends without it leaves the clipboard as it was. So a copy whose last part
    /// fails leaves no first part there.
    class Replacement {
    public:
        explicit Replacement(VClipScrap& scrap);
        Replacement(const Replacement&) = delete;
        Replacement& operator=(const Replacement&) = delete;
        ~Replacement();

        /// Throws std::bad_alloc, and the clipboard keeps what it held, when memory lacks.
        void Commit();

    private:
        VClipScrap& fScrap;
    };

private:
    struct Registration {
        OSType kind;
        int32_t count;
        bool available;
    };

    std::vector<Registration> fRegistry;
    /// What a Replacement gathers.
    std::optional<std::vector<std::pair<OSType, std::string>>> fWaiting;
};

/// Lives from the toolbox's start-up to its shut-down.
extern VClipScrap* gScrap;
