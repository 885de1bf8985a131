// What the host keeps for the plug-in's international manager: its table of keyboard layouts by dialect, and
// conversion tables of script groups. The workbench has no conversion tables of its own, so the plug-in always falls
// back to its own files; it keeps a keyboard table only when one is given it.
#pragma once

#include "workbench/host/Host.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace workbench {

class International {
public:
    /// One row of the keyboard table. Names are UTF-16, at most 254 units.
    struct Layout {
        std::u16string name;
        int32_t id = 0;
        int32_t dialect = 0;
        std::u16string dialectName;
        int16_t kind = 0; ///< 0 none, 1 found by name, 2 by id.
    };
    struct KeyboardTable {
        int32_t version = 2; ///< The plug-in ignores the rows of a table whose version is 0 or below.
        bool enabled = true;
        int32_t dialect = -1;
        std::vector<Layout> layouts;
    };

    explicit International(Host& host);
    ~International();
    International(const International&) = delete;
    International& operator=(const International&) = delete;

    /// None, the default, makes the plug-in keep an empty table.
    void SetKeyboardTable(std::optional<KeyboardTable> table) { fKeyboard = std::move(table); }

    /// Keyboard records handed out and not yet given back.
    size_t CountLentRecords() const { return fLent.size(); }

private:
    void ReadKeyboardSettings(wire::EngineBlock&);
    void DisposeKeyboardSettings(wire::EngineBlock&);

    std::optional<KeyboardTable> fKeyboard;
    std::set<void*> fLent;
};

} // namespace workbench
