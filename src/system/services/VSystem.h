// The toolbox's questions to the operating system, in one place.
#pragma once

#include "core/services/ISystemServices.h"
#include "core/strings/VString.h"
#include "core/utilities/StdColor.h"
#include "platform/graphics/Types.h"
#include "system/files/FileKinds.h"
#include "system/services/VTSMTEDoc.h"

#include <vector>

class VArrayString;
class VClic;
class VFile;
class VFolder;
class VGetFileDialogFilter;
class VPoint;
class VRect;
class VResourceFile;
class VWindow;
template <class T>
class VArrayListPtrOf;

enum WeekDay : int32_t { kSunday, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

/// What IsAMacCharacter tests for. Every class of letters takes the underscore too.
enum MacCharacterClass : uint8_t {
    kPrintableCharacters = 0, ///< With return and tab.
    kLettersAndDigits = 1,
    kLettersOnly = 2,
    kAsciiLettersAndDigits = 3,
    kAsciiLettersOnly = 4,
    kDigitsOnly = 5,
};

class VSystem : public VObject, public ISystemServices {
public:
    /// Reads the international settings. Start-up then calls BuildKindList and BuildFontList.
    VSystem();
    ~VSystem() override;

    // The system (VSystem.cpp)

    /// 0x10XY for version 10.X.Y.
    static int32_t GetVersion();
    static void Beep();
    /// From `minimum` up to, but not including, `maximum`.
    static int32_t Random(int32_t minimum, int32_t maximum);
    /// Fills eight numbers: year, month, day, day of the week (0 for Sunday), hour, minute, second and 0.
    static void GetCurrentDateTime(int16_t* fields);
    static uint32_t GetCurrentTicks();
    static uint32_t GetDblClicTicks();
    static uint32_t GetCaretTicks();
    static uint32_t GetTipsDelay();
    VTSMTEDoc& GetTSMDoc() { return fTSMDoc; }

    // Screens (VSystemInput.cpp). The platform has one.

    static void GetAppRect(VRect& rect);
    /// The bounds of the screen that shows most of the rectangle.
    static platform::Rect GetDeviceContaining(const VRect& rect);
    /// The screen that holds the point, or all screens without one. False, and all zeros, for a point on none.
    static bool GetScreenRect(VRect& rect, const VPoint* point = nullptr);
    static int32_t GetScreenWidth(const VPoint* point = nullptr);
    static int32_t GetScreenHeight(const VPoint* point = nullptr);
    static int32_t GetMenuBarHeight(bool inWindow);
    /// The window's screen, less the window's borders. Defined beside VWindow.
    static void GetWindowMaxRect(const VWindow& window, VRect& rect);

    // Keys and mouse (VSystemInput.cpp)

    static bool GetShiftKey();
    static bool GetCapsLockKey();
    static bool GetAltKey();
    /// The command key.
    static bool GetCtrlKey();
    static bool GetNumLockKey();
    static bool GetAnyKey(bool ignoreModifiers);
    /// In global coordinates.
    static void GetMousePosition(int32_t& x, int32_t& y);
    /// With `stillDown` these are the poll of a tracking loop. The right button is a click with the control key.
    static bool GetMouseButton(bool stillDown);
    static bool GetLeftButton(bool stillDown);
    static bool GetRightButton(bool stillDown);
    /// Notes a press of the button: 1 for a single click, 2 for a double click, and so on.
    int32_t RegisterPress(int32_t x, int32_t y, uint32_t ticks);
    /// RegisterPress of the click; 0 for a release. Defined beside VClic.
    int32_t RegisterClic(VClic& click);

    // Dialogs (VSystemDialogs.cpp)

    /// True when the user chose another colour, which is then stored.
    static bool ColorChooser(RGBLong* color);
    /// Has the host show an item of a string list.
    static void Alert(VResourceFile& file, int16_t listID, int16_t index);
    /// Runs the dialog that an 'FGET' resource describes; null when cancelled. `kind` receives the chosen entry's.
    static std::unique_ptr<VFile> DialogGetFile(VResourceFile* resources, int16_t id, OSType* kind = nullptr,
                                                const VFolder* startFolder = nullptr);
    /// The same for an 'FPUT' resource; the file is not created. The dialog starts on the entry of `*kind`, if it has
    /// one.
    static std::unique_ptr<VFile> DialogPutFile(const VString* name, VResourceFile* resources, int16_t id,
                                                OSType* kind = nullptr, const VFolder* startFolder = nullptr);
    static std::unique_ptr<VFile> RunGetFileDialog(VGetFileDialogFilter* filter, VArrayListPtrOf<VFile*>* files);

    // Fonts (VSystemFonts.cpp)

    void BuildFontList();
    /// The visible families, sorted. Both arrays stay the system's.
    VArrayString* GetFontList(bool = false) { return fFontNames.get(); }
    VArrayString* GetATSFontList() { return fTypographicNames.get(); }
    int16_t MacGetFontNum(const VString& name) const;
    /// 0 is the system font and 1 the application font.
    void MacGetFontName(int16_t number, VString& name) const;
    static int16_t MacGetSysFontSize();

    // International settings (VSystemIntl.cpp)

    /// Reads the settings again from the 'itl0' resource of the current chain.
    void _InitIntl();
    char16_t GetDecimalSeparator() const override { return fIntl.decimalSeparator; }
    char16_t GetThousandsSeparator() const override { return fIntl.thousandsSeparator; }
    char16_t GetDateSeparator() const override { return fIntl.dateSeparator; }
    char16_t GetTimeSeparator() const override { return fIntl.timeSeparator; }
    DateOrder GetDateOrder() const override { return fIntl.dateOrder; }
    const VString& GetMorningText() const override { return fIntl.morningText; }
    const VString& GetEveningText() const override { return fIntl.eveningText; }
    void GetBoolString(VString& text, bool value) override;
    /// Empty for a day or month that doesn't exist. Months count from 1.
    static void GetWeekDayName(WeekDay day, bool abbreviated, VString& name);
    static void GetMonthName(int16_t month, bool abbreviated, VString& name);
    static bool IsAMacCharacter(uint8_t character, uint8_t characterClass);

    // File kinds (VSystemFileKinds.cpp). A virtual kind is the toolbox's, a Mac kind is a file's type, and a Windows
    // kind is up to four upper-case characters of an extension. The first row that matches wins; none gives 0.

    /// Reads every 'FMAP' resource of `gResFile`.
    void BuildKindList();
    bool IsValidFileKind(OSType kind) const;
    bool IsTemplateFileKind(OSType kind) const;
    OSType GetMacKindFromVirtualKind(OSType kind) const;
    OSType GetWinKindFromVirtualKind(OSType kind) const;
    /// For the type 'TEXT', the extension of the file's name decides.
    OSType GetVirtualKindFromMacKind(OSType type, bool isTemplate, const VString* fileName = nullptr) const;
    /// For a file that has no type.
    OSType GetVirtualKindFromExtension(const VString& fileName) const;
    /// Makes a Windows kind of an extension's four bytes; true when it had to go through upper-casing.
    static bool AdjustWinKind(OSType& code);
    static OSType GetWinKindFromExtension(const VString& fileName);
    /// Both add a row and answer its new virtual kind.
    OSType AddTemporaryMacKind(OSType type);
    OSType AddTemporaryWinKind(OSType extension);
    void RemoveTemporaryFileKind(OSType kind);

private:
    struct FileKindRow {
        OSType virtualKind;
        OSType macKind;
        OSType winKind;
        bool isTemplate;
    };

    struct FontFamily {
        VText name;
        int16_t number;
    };

    struct IntlSettings {
        char16_t decimalSeparator = u'.';
        char16_t thousandsSeparator = u',';
        char16_t dateSeparator = u'/';
        char16_t timeSeparator = u';';
        DateOrder dateOrder = kMonthDayYear;
        VStr<8> morningText = u" AM";
        VStr<8> eveningText = u" PM";
    };

    static constexpr int32_t kNowhere = -32000;

    const FileKindRow* FindRow(OSType FileKindRow::*column, OSType value, const FileKindRow* after = nullptr) const;
    OSType NewTemporaryKind() const;

    static inline int32_t sVersion = 0;

    std::vector<FileKindRow> fFileKinds;
    std::vector<FontFamily> fFonts; ///< The visible families, then the hidden ones.
    std::unique_ptr<VArrayString> fFontNames;
    std::unique_ptr<VArrayString> fTypographicNames;
    int32_t fLastClickX = kNowhere;
    int32_t fLastClickY = kNowhere;
    uint32_t fLastClickTicks;
    int32_t fRepeatedClicks = 0;
    IntlSettings fIntl;
    VStr<15> fFalseText;
    VStr<15> fTrueText;
    VTSMTEDoc fTSMDoc{false};
};

/// Lives from the toolbox's start-up to its shut-down.
extern VSystem* gSystem;
