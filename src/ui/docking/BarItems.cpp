// The control that each kind of item stands for.
#include "ui/docking/BarRecord.h"

#include "ui/controls/VCheckRadioButton.h"
#include "ui/controls/VEditBox.h"
#include "ui/controls/VIconControl.h"
#include "ui/controls/VKeyListener.h"
#include "ui/controls/VMenuButton.h"
#include "ui/controls/VPushButton.h"
#include "ui/controls/VTextBox.h"
#include "ui/controls/VTextDropDown.h"
#include "ui/docking/VSpace.h"
#include "ui/menus/VMenuChoosers.h"

// Turns one listed item into a control built on the bar. Null means that the kind isn't handled
// here: the two choosers of tool bars end in the default case, and so do the group markers, which
// change how a bar treats later items and have no control of their own.
VFrame* BuildCommonItem(VView* bar, VPainter* painter, VResourceFile* file, const BarItem& item)
{
    switch (item.fKind) {
    case kButtonItem: {
        auto* button = new VPushButton(bar, painter, file, item.fID);
        button->SetRollover(true);
        return button;
    }
    case kCheckBoxItem: return new VCheckBox(bar, painter, file, item.fID);
    case kEditBoxItem: return new VEditBox(bar, painter, file, item.fID);
    case kDropDownItem: return new VTextDropDown(bar, painter, file, item.fID);
    case kMenuButtonItem: return new VMenuButton(bar, painter, file, item.fID);
    case kIconItem: return new VIconControl(bar, painter, file, item.fID);
    case kKeyListenerItem: return new VKeyListener(bar, painter, file, item.fID);
    case kTextBoxItem: return new VTextBox(bar, painter, file, item.fID);
    case kColorChooserItem: return new VColorChooser(bar, painter, file, item.fID);
    // Separators and spaces share a class and differ by the flag. The item's id isn't used.
    case kSeparatorItem: return new VSpace(bar, true);
    case kSpaceItem: return new VSpace(bar, false);
    default: return nullptr;
    }
}

// Looks at the two tool bar kinds first and passes the rest on, so a kind added to BuildCommonItem
// works here too. A kButtonItem takes that way, and a kGroupItem comes back as null.
VFrame* BuildToolBarItem(VView* bar, VPainter* painter, VResourceFile* file, const BarItem& item)
{
    switch (item.fKind) {
    case kPatternChooserItem: return new VPatternChooser(bar, painter, file, item.fID);
    case kLineWidthChooserItem: return new VLineWidthChooser(bar, painter, file, item.fID);
    default: return BuildCommonItem(bar, painter, file, item);
    }
}
