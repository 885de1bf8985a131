/*
 * Lends the plug-in its keyboard table as two linked handles, and takes them back later.
 * ReadKeyboardSettings builds a new copy from fKeyboard at each call and notes it in fLent;
 * DisposeKeyboardSettings accepts only what is noted there. Records still lent when the object is
 * destroyed are disposed of with it, so the plug-in can't use them after that.
 */
#include "workbench/environment/International.h"

#include "platform/memory/Handles.h"
#include "wire/KeyboardSettings.h"
#include "wire/Selectors.h"

#include <algorithm>
#include <cstring>

namespace workbench {

namespace {

// Cuts a name that is too long and always ends it with a zero: with a Capacity of 4, "Greek" is
// stored as "Gre" and a zero. Units after the zero are not written.
template <size_t Capacity>
void PutName(char16_t (&field)[Capacity], const std::u16string& name)
{
    const size_t length = std::min(name.size(), Capacity - 1);
    std::copy_n(name.begin(), length, field);
    field[length] = 0;
}

void DisposeRecord(void* handle)
{
    const auto record = static_cast<platform::Handle>(handle);
    // The rows hang from the record, so their handle has to be read and disposed of before the
    // record goes.
    platform::DisposeHandle(static_cast<platform::Handle>(reinterpret_cast<wire::KeyboardSettings*>(*record)->entries));
    platform::DisposeHandle(record);
}

} // namespace

International::International(Host& host)
{
    host.Register(wire::kReadKeyboardSettings, this, &International::ReadKeyboardSettings);
    host.Register(wire::kDisposeKeyboardSettings, this, &International::DisposeKeyboardSettings);
    // The older table is an object of the plug-in's own, which a host that only speaks the wire can neither make nor
    // keep: it has none to give, and can store none.
    host.Register(wire::kReadKeyboardMapping, [](wire::EngineBlock& block) { block.handle = nullptr; });
    host.Register(wire::kWriteKeyboardMapping, [](wire::EngineBlock& block) { block.error = kFailed; });
    // Nor has it conversion tables of its own: the plug-in then builds them from its files.
    host.Register(wire::kGetConverter, [](wire::EngineBlock& block) { block.error = kNotFound; });
    host.Register(wire::kReleaseConverter, [](wire::EngineBlock& block) { block.error = kBadArgument; });
}

International::~International()
{
    for (void* record : fLent)
        DisposeRecord(record);
}

void International::ReadKeyboardSettings(wire::EngineBlock& block)
{
    block.handle = nullptr;
    if (!fKeyboard) {
        block.error = kNotFound;
        return;
    }
    const std::vector<Layout>& layouts = fKeyboard->layouts;
    const platform::Handle entries = platform::NewHandleClear(int64_t(layouts.size() * sizeof(wire::KeyboardEntry)));
    const platform::Handle record = platform::NewHandleClear(sizeof(wire::KeyboardSettings));
    if (!entries || !record) {
        platform::DisposeHandle(entries);
        platform::DisposeHandle(record);
        block.error = kFailed;
        return;
    }
    for (size_t row = 0; row < layouts.size(); ++row) {
        // Cleared for each row, so that the units PutName leaves alone are zero in the plug-in's
        // copy.
        wire::KeyboardEntry entry{};
        PutName(entry.layoutName, layouts[row].name);
        entry.layoutID = layouts[row].id;
        entry.dialect = layouts[row].dialect;
        PutName(entry.dialectName, layouts[row].dialectName);
        entry.kind = layouts[row].kind;
        // Rows lie end to end without a gap: row 2 starts at twice the entry's size.
        std::memcpy(*entries + row * sizeof entry, &entry, sizeof entry);
    }
    // The record carries the number of rows and the size of one beside the handle to them. From
    // here on that handle belongs to the record.
    wire::KeyboardSettings settings{fKeyboard->version,      fKeyboard->enabled ? 1 : 0,           fKeyboard->dialect,
                                    int32_t(layouts.size()), int32_t(sizeof(wire::KeyboardEntry)), entries};
    std::memcpy(*record, &settings, sizeof settings);
    fLent.insert(record);
    block.handle = record;
}

void International::DisposeKeyboardSettings(wire::EngineBlock& block)
{
    // A null handle, one that was never lent and one given back before are all missing from the
    // set, so they end here with an error and nothing is disposed of twice.
    if (!fLent.erase(block.handle)) {
        block.error = kBadArgument;
        return;
    }
    DisposeRecord(block.handle);
}

} // namespace workbench
