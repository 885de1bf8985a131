// The menu of the host's tables and fields.

#include "host/VEngine.h"
#include "ui/menus/VMenuItemSub.h"
#include "ui/menus/VTextMenu.h"

std::unique_ptr<VTextMenu> VEngine::NewTableFieldMenu(VFrame* owner, const VString& title, int32_t command,
                                                      std::span<const TypeKind> excluded, bool virtualNumbers)
{
    const std::vector<VTableFields> tables = ListTablesAndFields(excluded, virtualNumbers);
    // A caller gets null, not an empty menu, when no visible table keeps a field after the
    // exclusions.
    if (tables.empty())
        return nullptr;
    auto root = std::make_unique<VTextMenu>(owner, nullptr, command);
    root->SetTitle(title);
    for (const VTableFields& table : tables) {
        auto fields = std::make_unique<VTextMenu>(root.get(), nullptr, command);
        fields->SetTitle(table.fName);
        // Each item carries its table and field in one number, the table in the high 16 bits:
        // table 3, field 7 gives 196615. Field numbers start at 1, so no sign bit spills into the
        // table's half.
        for (const VTableFields::Field& field : table.fFields)
            (new VMenuItemText(fields.get(), command, field.fName))->SetUserData(table.fNumber << 16 | field.fNumber);
        new VMenuItemSubText(root.get(), command, std::move(fields));
    }
    return root;
}
