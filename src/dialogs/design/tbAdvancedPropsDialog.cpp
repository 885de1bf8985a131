/*
 * Moves the advanced properties between the form's stored data and the dialog's controls, which
 * are addressed by object name. Opening reads the stored block, or takes the defaults, and shows
 * it on the pages; accepting gathers the controls into a new set of properties and stores that.
 * Settings with several controls also have a value object behind them, which is brought up to date
 * only when the controls are gathered. The tables at the top tie object names to bits, modes and
 * array positions, so their order matters as much as their contents. Forgetting the properties
 * stores an empty block in their place.
 */
#include "dialogs/design/tbAdvancedPropsDialog.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "host/VEngine.h"
#include "host/areas/VPlugInProperties.h"
#include "model/streams/TaggedBlocks.h"
#include "system/resources/VResourceFile.h"

#include <string>

using namespace dialogs;
using Props = tbAdvancedProperties;

namespace {

// The page without defaults of its own, on which bDefault is hidden.
constexpr int16_t kLastPage = 6;
constexpr uint32_t kFirstHandleSize = 2048;

/// The radio button of each selection mode, in the order of the buttons.
constexpr int32_t kSelectionModes[] = {0, 7, 8, 9, 4, 5, 6, 1, 2, 3};

using Bits = std::pair<const char*, int32_t>;
// The bits don't rise with the box numbers: cbDragMode4 is 0x80, while cbDragMode7 is 0x10. The
// drop boxes below follow the same pattern.
constexpr Bits kDragBoxes[] = {{"cbDragMode1", 0x2},  {"cbDragMode2", 0x4},   {"cbDragMode3", 0x8},
                               {"cbDragMode4", 0x80}, {"cbDragMode5", 0x100}, {"cbDragMode6", 0x200},
                               {"cbDragMode7", 0x10}, {"cbDragMode8", 0x20},  {"cbDragMode9", 0x40}};
constexpr Bits kDropBoxes[] = {{"cbDropMode1", 0x2},  {"cbDropMode2", 0x4},   {"cbDropMode3", 0x8},
                               {"cbDropMode4", 0x80}, {"cbDropMode5", 0x100}, {"cbDropMode6", 0x200},
                               {"cbDropMode7", 0x10}, {"cbDropMode8", 0x20},  {"cbDropMode9", 0x40}};
// The last two boxes are not in the order of kInputBoxes: cbTrigger42 is 0x4 and cbTrigger43 is
// 0x2, while cbTrigger32 is 0x2 and cbTrigger33 is 0x4.
constexpr Bits kSelectionBoxes[] = {{"cbTrigger21", 0x8},  {"cbTrigger22", 0x10},  {"cbTrigger23", 0x20},
                                    {"cbTrigger24", 0x40}, {"cbTrigger25", 0x200}, {"cbTrigger26", 0x400},
                                    {"cbTrigger27", 0x80}, {"cbTrigger28", 0x100}, {"cbTrigger41", 0x1},
                                    {"cbTrigger42", 0x4},  {"cbTrigger43", 0x2}};
constexpr Bits kInputBoxes[] = {{"cbTrigger1", 0x8},  {"cbTrigger2", 0x10},  {"cbTrigger3", 0x20},
                                {"cbTrigger4", 0x40}, {"cbTrigger5", 0x200}, {"cbTrigger6", 0x400},
                                {"cbTrigger7", 0x80}, {"cbTrigger8", 0x100}, {"cbTrigger31", 0x1},
                                {"cbTrigger32", 0x2}, {"cbTrigger33", 0x4}};
constexpr Bits kDragTriggerBoxes[] = {{"cbTrigger11", 0x8},  {"cbTrigger12", 0x10},  {"cbTrigger13", 0x20},
                                      {"cbTrigger14", 0x40}, {"cbTrigger15", 0x200}, {"cbTrigger16", 0x400},
                                      {"cbTrigger17", 0x80}, {"cbTrigger18", 0x100}};

// One bit mask on the form: the object holding the whole number, the box that is on when no bit is
// set, and a box for each bit.
struct MaskObjects {
    const char* value;
    const char* none;
    std::span<const Bits> boxes;
};
// Show finds these by index: 0 is the drags, 1 the drops, and 2 to 4 the triggers in the order of
// the Trigger enum.
const MaskObjects kMasks[] = {{"cb13", "cbDragMode0", kDragBoxes},
                              {"cb33", "cbDropMode0", kDropBoxes},
                              {"cb7", "cbTriggerSel", kSelectionBoxes},
                              {"cb6", "cbTriggerSaisie", kInputBoxes},
                              {"cb12", "cbTriggerGD", kDragTriggerBoxes}};

/// The interface switches and sizes, in the order of the block.
constexpr const char* kInterfaceObjects[] = {"cb26", "cb27", "cb29", "cb28", "cb30", "cb25", "cb34", "cb35", "cb31",
                                             "cb32", "cb24", "cb22", "cb23", "cb21", "cb1",  "cb3",  "cb40"};
// True at 11 and 13, the places of kRowHeaderWidth and kColHeaderHeight, whose numbers must not be
// reduced to 0 or 1.
constexpr bool kInterfaceIsSize[] = {false, false, false, false, false, false, false, false, false,
                                     false, false, true,  false, true,  false, false, false};

// A setting chosen from a pop-up. The mode counts from 0 and the pop-up's items from 1, so mode 2
// is item 3.
struct ModePopUp {
    const char* value;
    const char* popup;
    int32_t itemCount;
};
constexpr ModePopUp kDropBehaviour{"cb14", "_tbPop14", 3};
constexpr ModePopUp kArrowKeys{"cb9", "_tbPop9", 4};
constexpr ModePopUp kEnterKey{"cb15", "_tbPop15", 3};
constexpr ModePopUp kReturnKey{"cb8", "_tbPop8", 5};

void Fill(VDialQx& dialog, const char* name, const VArrayString& strings)
{
    dialog.NewArrayString(name, strings);
}

// The reverse of Fill: collects a dialog array, counted from 1, into strings in the same order.
VArrayString ArrayOf(VDialQx& dialog, const char* name)
{
    VArrayString strings;
    for (int32_t i = 1; i <= dialog.GetArrayCount(name); ++i) {
        VText text;
        dialog.GetArrayString(name, i, text);
        strings.AppendString(text);
    }
    return strings;
}

} // namespace

tbAdvancedPropsDialog::tbAdvancedPropsDialog(VPlugInProperties& properties)
    : VDialQx(nullptr, "TBAdvancedProperties", true)
    , fProperties(properties)
{
}

bool tbAdvancedPropsDialog::DoSetVariables()
{
    Props properties;
    std::array<bool, 5> read{};
    if (VHandle stored = fProperties.GetStoredData()) {
        VHandleStream stream(&stored);
        if (stream.OpenReading() == kNoError) {
            stream.GetLong(); // the signature and the version are not compared here
            stream.GetLong();
            read = properties.ReadParts(stream);
            stream.CloseReading();
        }
    }
    // One unread part is enough to replace the whole set, including the parts that were read, so
    // the dialog doesn't mix stored values with defaults. This is also the path when nothing is
    // stored, hence the disabled bDelete.
    if (!std::ranges::all_of(read, std::identity())) {
        properties = Props::Defaults();
        SetEnable("bDelete", false);
    }
    Show(properties, 0);
    SetVisible("bDefault", GetPage() != kLastPage);
    return true;
}

// The objects cb3 and cb40 depend on the selection highlight, so they are enabled only while it is
// on. Their values are kept.
void tbAdvancedPropsDialog::SetSelectionHilite(bool on)
{
    SetLong("cb1", on);
    SetEnable("cb3", on);
    SetEnable("cb40", on);
}

// Turns on the button whose place in the table holds the mode: mode 8 stands at index 2, so
// rbSelectMode2 goes on and the others off. A mode outside the table leaves every button off.
void tbAdvancedPropsDialog::SetSelectionMode(int32_t mode)
{
    SetLong("cb0", mode);
    for (int32_t radio = 0; radio < std::ssize(kSelectionModes); ++radio)
        SetLong(("rbSelectMode" + std::to_string(radio)).c_str(), kSelectionModes[radio] == mode);
}

// Spreads a mask over its boxes. With the drag boxes, 0x82 turns on cbDragMode1 (0x2) and
// cbDragMode4 (0x80) and turns the "none" box off.
void tbAdvancedPropsDialog::SetMask(const char* value, const char* none, std::span<const Bits> boxes, int32_t mask)
{
    SetLong(value, mask);
    SetLong(none, mask == 0);
    for (const auto& [box, bit] : boxes)
        SetLong(box, (mask & bit) != 0);
}

// Builds the mask from the boxes alone, so a stored bit that has no box is dropped when the dialog
// is accepted.
int32_t tbAdvancedPropsDialog::ReadMask(std::span<const Bits> boxes)
{
    int32_t mask = 0;
    for (const auto& [box, bit] : boxes)
        mask |= GetLong(box) != 0 ? bit : 0;
    return mask;
}

// A mode the pop-up can't show leaves it without a current item, but the number stays in the value
// object. Read changes that object only for a valid item, so such a mode survives an OK.
void tbAdvancedPropsDialog::SetPopUpMode(const char* value, const char* popup, int32_t mode, int32_t itemCount)
{
    SetLong(value, mode);
    SetArrayCurrent(popup, mode >= 0 && mode < itemCount ? mode + 1 : 0);
}

// Page 0 fills every page, and 1 to 5 only their own. Page 6 matches no part and changes nothing.
void tbAdvancedPropsDialog::Show(const Props& properties, int32_t page)
{
    const auto shows = [&](int32_t which) { return page == 0 || page == which; };
    if (shows(1)) {
        for (size_t i = 0; i < std::size(kInterfaceObjects); ++i)
            SetLong(kInterfaceObjects[i], kInterfaceIsSize[i] ? properties.interface[i] : properties.interface[i] != 0);
        // A header's size can be typed only while that header is shown. DoSimpleEvent keeps this
        // up when cb24 or cb23 changes.
        SetEnterable("cb22", properties.interface[Props::kRowHeaders] != 0);
        SetEnterable("cb21", properties.interface[Props::kColHeaders] != 0);
        SetSelectionHilite(properties.interface[Props::kSelectionHilite] != 0);
    }
    if (shows(2)) {
        const auto& behaviour = properties.behaviour;
        SetLong("cb39", behaviour[Props::kUndo] != 0);
        SetLong("cb2", behaviour[Props::kEmptySelection] != 0);
        SetLong("cb4", behaviour[Props::kColsSizeable] != 0);
        SetLong("cb5", behaviour[Props::kRowsSizeable] != 0);
        for (const auto& [popup, mode] :
             {std::pair{kDropBehaviour, behaviour[Props::kDropBehaviour]},
              std::pair{kArrowKeys, behaviour[Props::kArrowKeys]}, std::pair{kEnterKey, behaviour[Props::kEnterKey]},
              std::pair{kReturnKey, behaviour[Props::kReturnKey]}})
            SetPopUpMode(popup.value, popup.popup, mode, popup.itemCount);
    }
    if (shows(3)) {
        SetSelectionMode(properties.selectionMode);
        SetMask(kMasks[0].value, kMasks[0].none, kMasks[0].boxes, properties.allowedDrags);
        SetMask(kMasks[1].value, kMasks[1].none, kMasks[1].boxes, properties.allowedDrops);
        Fill(*this, "_TBSignDrag", properties.dragSignatures);
        Fill(*this, "_TBSignDrop", properties.dropSignatures);
    }
    if (shows(4)) {
        for (int32_t trigger = 0; trigger < Props::kTriggerCount; ++trigger)
            SetMask(kMasks[2 + trigger].value, kMasks[2 + trigger].none, kMasks[2 + trigger].boxes,
                    properties.triggers[trigger]);
    }
    if (shows(5)) {
        const auto& copying = properties.copying;
        SetLong("cb19", copying[Props::kCopyHidden] != 0);
        SetLong("cb37", copying[Props::kConfirmModifs] != 0);
        SetLong("cb17", copying[Props::kColumnSeparator]);
        SetLong("cb16", copying[Props::kRowSeparator]);
        SetLong("cb18", copying[Props::kTextDelimiter]);
    }
}

// Works in two steps: the value objects are first derived from the buttons, boxes and pop-ups,
// then the properties are filled from the value objects. Reversing the steps would return the
// values from before the user's changes.
Props tbAdvancedPropsDialog::Read()
{
    // The controls are what the user changed: the values behind them follow them first.
    for (int32_t radio = 0; radio < std::ssize(kSelectionModes); ++radio) {
        if (GetLong(("rbSelectMode" + std::to_string(radio)).c_str()))
            SetLong("cb0", kSelectionModes[radio]);
    }
    for (const MaskObjects& mask : kMasks)
        SetLong(mask.value, ReadMask(mask.boxes));
    for (const ModePopUp& popup : {kDropBehaviour, kArrowKeys, kEnterKey, kReturnKey}) {
        if (const int32_t item = GetArrayCurrent(popup.popup); item >= 1 && item <= popup.itemCount)
            SetLong(popup.value, item - 1);
    }

    Props properties;
    for (size_t i = 0; i < std::size(kInterfaceObjects); ++i)
        properties.interface[i] = GetLong(kInterfaceObjects[i]);
    // The order is that of the Behaviour enum and not of the object numbers: cb14, the drop
    // behaviour, stands between cb2 and cb4.
    properties.behaviour = {GetLong("cb39"), GetLong("cb2"), GetLong("cb14"), GetLong("cb4"),
                            GetLong("cb5"),  GetLong("cb9"), GetLong("cb15"), GetLong("cb8")};
    properties.selectionMode = GetLong("cb0");
    properties.allowedDrags = GetLong("cb13");
    properties.allowedDrops = GetLong("cb33");
    properties.dragSignatures = ArrayOf(*this, "_TBSignDrag");
    properties.dropSignatures = ArrayOf(*this, "_TBSignDrop");
    properties.triggers = {GetLong("cb7"), GetLong("cb6"), GetLong("cb12")};
    properties.copying = {GetLong("cb19"), GetLong("cb37"), GetLong("cb17"), GetLong("cb16"), GetLong("cb18")};
    return properties;
}

void tbAdvancedPropsDialog::DoSimpleEvent(const VString& name, int16_t page)
{
    if (name == "vOnglet") {
        SetVisible("bDefault", GetPage() != kLastPage);
    } else if (name == "bDefault") {
        // Only the part of this page is filled and the rest of the object stays zero or empty.
        // Show therefore gets the same page, or those zeros would overwrite the other pages.
        Props defaults;
        defaults._LoadDefaultSettings(page);
        Show(defaults, page);
    } else if (name == "bDelete") {
        if (!gEngine->Confirm(*gResFile, kPropertyTexts, kForgetPropertiesQuestion))
            return;
        // The signature and version the form already has are written back, so only the properties
        // behind them are replaced.
        OSType signature = 0;
        int32_t version = 0;
        fProperties.GetSignatureAndVersion(signature, version);
        VHandle data = nullptr;
        VHandleStream stream(&data);
        stream.OpenWriting();
        stream.PutLong(static_cast<int32_t>(signature));
        stream.PutLong(version);
        tbStreamWriter writer(&stream);
        // ReadParts refuses this tag, so the next opening shows the defaults with bDelete
        // disabled.
        writer.OpenBlock(Props::kEmptyTag);
        writer.CloseBlock();
        stream.CloseWriting();
        fProperties.SetStoredData(data);
        // Leaves without going through DoDialogOK, which would store the settings on the controls
        // over the empty block.
        Cancel();
    } else if (name == "cb24" || name == "cb23") {
        SetEnterable(name == "cb24" ? "cb22" : "cb21", GetLong(name == "cb24" ? "cb24" : "cb23") != 0);
    } else if (name == "cb1") {
        SetSelectionHilite(GetLong("cb1") != 0);
    } else {
        // A "none" box clears the bits of its mask, and a bit clears the "none" box.
        for (const MaskObjects& mask : kMasks) {
            if (name == mask.none) {
                // Acts only when the box has been turned on; turning it off sets no bit.
                if (GetLong(mask.none))
                    SetMask(mask.value, mask.none, mask.boxes, 0);
                return;
            }
            for (const auto& [box, bit] : mask.boxes) {
                // The "none" box is worked out from all the boxes of the mask, so it comes back on
                // when the last bit is turned off. The value object is left for Read to update.
                if (name == box)
                    SetLong(mask.none, ReadMask(mask.boxes) == 0);
            }
        }
    }
}

// Stores what Read gathers, under the signature and version the form already has.
bool tbAdvancedPropsDialog::DoDialogOK()
{
    OSType signature = 0;
    int32_t version = 0;
    fProperties.GetSignatureAndVersion(signature, version);
    VHandle data = gMemory->NewHandleClear(kFirstHandleSize);
    VHandleStream stream(&data);
    if (stream.OpenWriting() == kNoError) {
        Read().Write(stream, signature, version);
        // The write position is the exact length of the data. The handle is cut to it, so the
        // unused rest of the first 2048 bytes isn't stored.
        const int32_t written = stream.GetPos();
        stream.CloseWriting();
        gMemory->SetHandleSize(data, static_cast<uint32_t>(written));
    }
    fProperties.SetStoredData(data);
    return true;
}
