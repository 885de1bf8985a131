// The string lists and the items of the plug-in's resource file that the dialogs show. Their wording lives in the
// resources; the code knows them by number only.
#pragma once

#include "model/SheetTypes.h"

namespace dialogs {

/// Prompts, alerts and the first items of pop-ups.
inline constexpr int16_t kMessages = kSheetMessages;
inline constexpr int16_t kNumberFormats = 12261;
inline constexpr int16_t kDateTimeFormats = 12262;
inline constexpr int16_t kColors = 12265;
inline constexpr int16_t kSizes = 12266;
inline constexpr int16_t kFixedStyles = 12267;
inline constexpr int16_t kSearchTabs = 12270;
inline constexpr int16_t kPictureFormats = 12271;
inline constexpr int16_t kStyleTabs = 12272;
inline constexpr int16_t kPictureSourceTabs = 11003;
inline constexpr int16_t kConversionTexts = 12356;
inline constexpr int16_t kPropertyTexts = 12358;

// Items of kMessages.
inline constexpr int16_t kUnsavedPrompt = 2;
inline constexpr int16_t kFirstColumnKeyTitle = 3; ///< Then 4 to 6; the row keys are 7 to 10.
inline constexpr int16_t kFirstRowKeyTitle = 7;
inline constexpr int16_t kAnyFormat = 11;
inline constexpr int16_t kColumnWidthPrompt = 12;
inline constexpr int16_t kRowHeightPrompt = 13;
inline constexpr int16_t kMoveNameQuestion = 14;
inline constexpr int16_t kPreviewSample = 15;
inline constexpr int16_t kNone = 17;
inline constexpr int16_t kNoPictureFields = 19;
inline constexpr int16_t kNotAPictureField = 20;
inline constexpr int16_t kCutPrompt = 22;
inline constexpr int16_t kPasteSpecialPrompt = 23;
inline constexpr int16_t kClearPrompt = 24;
inline constexpr int16_t kStyleSheetNamePrompt = 25;
inline constexpr int16_t kStyleSheetNameDefault = 26;
inline constexpr int16_t kStyleSheetNameTaken = 27;
inline constexpr int16_t kDeleteStyleSheetQuestion = 28;
inline constexpr int16_t kNoCellNames = 30;
inline constexpr int16_t kBadCellReference = 32;
inline constexpr int16_t kReplaceLinkQuestion = 33;
inline constexpr int16_t kInherited = 45;
inline constexpr int16_t kReplaceArrayColumns = 52;
inline constexpr int16_t kReplaceFieldColumns = 53;
inline constexpr int16_t kVariableRefused = 54;
inline constexpr int16_t kMarginsLeaveNoRoom = 56;

/// Of kConversionTexts.
inline constexpr int16_t kConversionWarning = 152;
/// Of kPropertyTexts.
inline constexpr int16_t kForgetPropertiesQuestion = 100;

} // namespace dialogs
