/*
 * Answers the form editor's events for an area that is shown there as an icon with a line of text.
 * The constructor joins the host's window and reads the table and the interprocess flag, which the
 * document manager receives when it is first made. DoEngineMessage then routes each event, and
 * replies go back in the same record, in `message` or in `modifiers`. For painting, DescribeLink
 * works out how the document is linked to a field, and its answer picks both the wording in
 * GetStructString and the colour in DoPaint.
 */
#include "host/areas/VDesignPlugIn.h"

#include "graphics/painters/VPainter.h"
#include "graphics/pictures/VIcon.h"
#include "host/VEngine.h"
#include "host/areas/AreaEventRecords.h"
#include "host/package/VPackage.h"
#include "platform/base/BigEndian.h"
#include "ui/windows/VWindow.h"

namespace {

constexpr int16_t kLinkTextsID = 11000;
constexpr uint8_t kInterprocessMarker = 0xD7;
constexpr int32_t kMargin = 3;

/// The items of the list. Those of a wrong and of a missing field come in threes, by what would do: either kind of
/// field, a picture, a BLOB.
enum LinkText : int16_t { kNeverLinked = 0, kLinked = 1, kWrongField = 2, kMissingField = 5 };

} // namespace

VDesignPlugIn::VDesignPlugIn(int32_t selector, AreaParams* params)
    : VPassivePlugIn(selector, params)
{
    gPackage->AddDesignPlugIn(this);
    // The prefix is dropped because fInterprocess carries that fact and GetStructString puts its
    // own marker in front: "<>Total" is kept as "Total".
    if (fVariableName.ToUTF16().starts_with(u"<>"))
        fVariableName.Remove(1, 2);
    const AreaEvent& event = *params->eventRecord;
    // After any other event fWindow stays null, fTable 0 and fInterprocess false.
    if (event.what == wire::kAreaDesignPaintOnce || event.what == wire::kAreaDesignInit)
        JoinFormEditor(event);
}

VDesignPlugIn::~VDesignPlugIn()
{
    // The member fWindow is destroyed only after this body, so the area lets go of its parent
    // while the window still exists.
    if (fWindow) {
        SetParentDirect(nullptr);
        VWindow::SetValidRect(fWindow->GetParentMacHwnd(), nullptr, true);
    }
    gPackage->RemoveDesignPlugIn(this);
}

void VDesignPlugIn::JoinFormEditor(const AreaEvent& event)
{
    const PlugInPropertiesBlock* block = ToDescription(event.when);
    // The version is tested before `window` is read, so an older description is never read at that
    // field and the area stays without a window.
    if (block && block->version >= wire::kDescriptionWithWindow && block->window) {
        fWindow = std::make_unique<VWindow>(this, static_cast<platform::Window*>(block->window));
        fParent = fWindow.get();
        fWindow->AddChild(this);
    }
    // This event carries the facts in its own record, the other one in the block. Only the low
    // byte of `where.v` counts as the flag: 1 means interprocess, 256 does not.
    if (event.what == wire::kAreaDesignPaintOnce) {
        fInterprocess = NamesInterprocessVariable(event);
        fTable = static_cast<int16_t>(event.modifiers);
    } else if (block) {
        fInterprocess = block->interprocess != 0;
        fTable = block->table;
    }
}

void VDesignPlugIn::DoEngineMessage(AreaParams* params)
{
    const platform::PortScope keptPort(platform::GetGWorld());
    AreaEvent& event = *params->eventRecord;
    switch (event.what) {
    case wire::kAreaDesignInit:
        *params->areaSlot = GetAreaRef();
        // The slot is filled first, so the host already has the reference while DoInit runs.
        Start(event);
        break;
    case wire::kAreaDesignDeinit:
        DoDeInit();
        DoDispose();
        break;
    case wire::kAreaDesignPaintOnce:
        PaintOnce(event);
        event.message = wire::kReplyPainted;
        break;
    case wire::kAreaDesignPaint:
        FollowHostRect(*params, RedrawMode::kInvalidate);
        // Without a block or a port nothing is painted and `message` stays as it came, though the
        // area has already taken its new place.
        if (const PlugInPropertiesBlock* block = ToDescription(event.when); block && block->port) {
            PaintInto(static_cast<platform::Port*>(block->port));
            event.message = wire::kReplyPainted;
        }
        break;
    case wire::kAreaHasPropertiesOnce:
    case wire::kAreaHasProperties:
        if (HandlesProperties())
            event.message = wire::kReplyHasProperties;
        break;
    case wire::kAreaEditPropertiesOnce:
    case wire::kAreaEditProperties: EditProperties(event); break;
    case wire::kAreaDisposePropertiesOnce:
    case wire::kAreaDisposeProperties: DisposeProperties(wire::ToPointer<char>(event.message)); break;
    }
}

void VDesignPlugIn::Start(const AreaEvent& event)
{
    // Stored properties reach DoInit only if the document manager handles them; otherwise it gets
    // null and 0, as for a form that keeps none.
    if (const PlugInPropertiesBlock* block = ToDescription(event.when); HandlesProperties() && block)
        DoInit(block->properties, block->propertiesSize);
    else
        DoInit(nullptr, 0);
}

// Properties

void VDesignPlugIn::DoInit(char* data, int32_t size)
{
    if (data)
        SetPlugInProperties(data, size);
}

void VDesignPlugIn::MakePluginProperties(PlugInPropertiesBlock* block)
{
    VPlugInProperties(this, GetDocMgr(), block).Run();
}

void VDesignPlugIn::EditProperties(AreaEvent& event)
{
    // The block comes in `message` here, while starting and painting find it in `when`.
    PlugInPropertiesBlock* block = ToDescription(event.message);
    if (!block || !HandlesProperties())
        return;
    MakePluginProperties(block);
    // The answer depends on what the block holds after the editor has run, so empty properties
    // give 0. If the method returned earlier, `modifiers` is unchanged.
    event.modifiers = block->properties && block->propertiesSize != 0 ? wire::kAnswerDone : 0;
}

void VDesignPlugIn::DisposeProperties(char* data)
{
    if (!data || !HandlesProperties())
        return;
    // An editor that was cancelled hands back the bytes as they were, in whichever order.
    const OSType signature = GetDocMgr()->GetSignature();
    // The block must hold at least the four bytes of a signature. With the signature 'ABCD', both
    // ABCD and DCBA match and the block is freed; one that starts otherwise is left alone.
    const OSType stored = LoadBig<OSType>(data);
    if (stored == signature || ByteSwapped(stored) == signature)
        platform::DisposePtr(data);
}

// The placeholder

void VDesignPlugIn::PaintOnce(const AreaEvent& event)
{
    const PlugInPropertiesBlock* block = ToDescription(event.when);
    // The properties are set before painting, so that a DoPaint that depends on them sees the
    // stored values.
    if (HandlesProperties() && block && block->properties && block->propertiesSize != 0)
        SetPlugInProperties(block->properties, block->propertiesSize);
    PaintInto(platform::GetGWorld());
    DoDispose();
}

void VDesignPlugIn::PaintInto(platform::Port* port)
{
    // The painter is a temporary that lives until the end of this statement, so DoPaint must not
    // keep the pointer.
    DoPaint(MakePainter(port, Medium::kScreen, gEngine->GetCurrentLook()).get());
}

int16_t VDesignPlugIn::DescribeLink() const
{
    VPlugInDocMgr* manager = GetDocMgr();
    const bool takesPicture = manager && manager->CanSaveInPictField();
    const bool takesBlob = manager && manager->CanSaveInBlobField();
    if (!takesPicture && !takesBlob)
        return kNeverLinked;
    // One of the two flags is true here, so the manager can't be null.
    if (manager->CanAutoSave())
        return kLinked;
    // The kind is an offset into a group of three. A picture-only area with a field set gives 2 +
    // 1 = 3; a BLOB-only area without a field gives 5 + 2 = 7.
    const int whatWouldDo = takesPicture && takesBlob ? 0 : takesPicture ? 1 : 2;
    return static_cast<int16_t>((manager->GetField() > 0 ? kWrongField : kMissingField) + whatWouldDo);
}

void VDesignPlugIn::GetStructString(VString& text, VResourceFile* file, int16_t index)
{
    const VPlugInDocMgr* manager = GetDocMgr();
    text.Clear();
    if (fInterprocess)
        text.AppendMacChar(kInterprocessMarker);
    text.AppendVString(fVariableName);
    if (index == kNeverLinked)
        return;

    text.AppendCString(": ");
    text.AppendVString(fName);
    text.AppendStrListResource(*file, kLinkTextsID, index);
    VText fieldName;
    // Below kMissingField there is a field to name. From there on the text uses the variable's
    // name with an underscore instead, so "Doc" gives "Doc_". Either one takes the place of "$" in
    // the list's item.
    if (index < kMissingField && manager) {
        gEngine->GetFieldName(fieldName, manager->GetTable(), manager->GetField());
    } else {
        fieldName.AppendVString(fVariableName);
        fieldName.AppendUniChar(u'_');
    }
    text.Exchange(VText("$"), fieldName, 1, 1);
}

void VDesignPlugIn::DoPaint(VPainter* painter)
{
    const int16_t link = DescribeLink();
    VText text;
    GetStructString(text, gPackage->GetResFile(), link);

    StandardPaint(painter, PaintMethod::kEditField, PaintStatus::kNormal);
    VIcon icon(painter, gPackage->GetResFile(), static_cast<int16_t>(GetID()));
    icon.SetPos(kMargin, kMargin);
    painter->DrawVIcon(icon);
    if (text.IsEmpty())
        return;

    // With an icon 32 wide the text starts at 3 + 32 + 3 = 38, and in an area 200 wide its box is
    // 200 - 38 - 3 = 159 wide.
    const int32_t left = kMargin + icon.GetWidth() + kMargin;
    painter->SetStdFont(StdFont::kMenu);
    // A wrong or missing field, from 2 upwards, shows in red.
    painter->SetTextStdColor(link <= kLinked ? StdColor::kBlack : StdColor::kRed);
    painter->DrawTextBoxMultiLines(text, AlignStyle::kLeft, AlignStyle::kTop,
                                   VRect(left, kMargin, fWidth - left - kMargin, fHeight - 2 * kMargin), true);
}
