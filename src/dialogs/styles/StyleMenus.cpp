/*
 * Turns values into positions in a pop-up menu, and chosen positions back into values. Both
 * directions use the same tables, so an entry added or moved there shifts both alike, but the menu
 * itself has to list its items in the same order.
 */
#include "dialogs/styles/StyleMenus.h"

#include "core/values/VScalars.h"
#include "graphics/look/VLookHandler.h"
#include "host/VEngine.h"
#include "model/SheetTypes.h"
#include "model/styles/tbColor.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

namespace {

constexpr int32_t kSizePromptItem = 16;
constexpr int32_t kLargestSize = 127;

constexpr int32_t kSizes[] = {kCodeUnset, 9, 10, 12, 14, 18, 24, 36};

// The order here fixes the item numbers. Black is item 1 in the text colours and item 2 in the
// background colours, where no background comes first.
std::vector<RGBLong> GetColors(bool background)
{
    std::vector<RGBLong> colors{kNoColor};
    if (background)
        colors.push_back(kNoBackground);
    for (const StdColor color : {StdColor::kBlack, StdColor::kBlue, StdColor::kGreen, StdColor::kCyan, StdColor::kRed,
                                 StdColor::kMagenta, StdColor::kYellow, StdColor::kWhite})
        colors.push_back(MakeStdColor(color));
    return colors;
}

// A value that is not in the table gives the table's length, which is the item for any other
// value: size 12 is found at 3, while 11 gives 8.
template <class Value>
int32_t FindItem(std::span<const Value> values, Value value)
{
    return static_cast<int32_t>(std::ranges::find(values, value) - values.begin());
}

template <class Value>
bool ChooseItem(std::span<const Value> values, int16_t item, Value& value, bool (*askOther)(Value*))
{
    if (item == std::ssize(values))
        return askOther(&value);
    // An item outside the menu is treated like item 0: the value stays and the result is true.
    if (item > 0 && item < std::ssize(values))
        value = values[item];
    return true;
}

bool AskSize(int32_t* size)
{
    VText prompt;
    prompt.FromStrListResource(*gResFile, kSheetMessages, kSizePromptItem);
    VLong answer(*size);
    if (!gEngine->Ask(prompt, answer))
        return false;
    *size = std::clamp(answer.GetLong(), 0, kLargestSize);
    // An answer of 200 becomes 127 with a beep, and still counts as accepted.
    if (*size != answer.GetLong())
        VSystem::Beep();
    return true;
}

} // namespace

int32_t tbGetSizeMenuItem(int32_t size)
{
    return FindItem<int32_t>(kSizes, size);
}

int32_t tbGetColorMenuItem(RGBLong color)
{
    return FindItem<RGBLong>(GetColors(false), color);
}

int32_t tbGetBackColorMenuItem(RGBLong color)
{
    return FindItem<RGBLong>(GetColors(true), color);
}

bool tbGetMenuItemSize(int16_t item, int32_t& size)
{
    return ChooseItem<int32_t>(kSizes, item, size, AskSize);
}

bool tbGetMenuItemColor(int16_t item, RGBLong& color)
{
    return ChooseItem<RGBLong>(GetColors(false), item, color, VSystem::ColorChooser);
}

bool tbGetMenuItemBackColor(int16_t item, RGBLong& color)
{
    return ChooseItem<RGBLong>(GetColors(true), item, color, VSystem::ColorChooser);
}

// Choice 1 gives 13 and choice 3 gives 1. The border chooser passes 255 on purpose to get the
// unset style.
uint8_t GetTrueStyleFromDialogStyle(TBDlgEdgeStyle choice)
{
    // The menu shows the two hairlines first.
    constexpr uint8_t kStyles[] = {0, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return choice >= 0 && choice < std::ssize(kStyles) ? kStyles[choice] : kCodeUnset;
}
