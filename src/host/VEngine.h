// The bridge to the host: every service of the host as an ordinary call.
//
// Nothing here throws. A call that the host refuses answers false, 0, null or an empty text. `virtualNumbers` asks
// for the numbering of tables and fields that the host's user sees; without it, numbers are the true ones.
#pragma once

#include "core/VObject.h"
#include "core/intl/DialectCode.h"
#include "core/services/IHostServices.h"
#include "core/strings/VString.h"
#include "graphics/IGraphicsHost.h"
#include "host/engine/HostTypes.h"
#include "platform/memory/Handles.h"
#include "system/services/ISystemHost.h"
#include "ui/IUiHost.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

class IPlacedFrame;
class VDialQx;
class VFolder;
class VFrame;
class VImageData;
class VKeyboardSettingsV2;
class VLibrary;
class VMacResFile;
class VPoint;
class VQxEvent;
class VRecordStream;
class VRegion;
class VResourceFile;
class VTextMenu;
struct sKeyboardSettings;
template <class T>
class VChainListOf;

namespace platform {
struct EventRecord;
struct Window;
} // namespace platform

/// A table and those of its fields that a picker offers.
struct VTableFields {
    struct Field {
        int16_t fNumber;
        VText fName;
    };

    int16_t fNumber;
    VText fName;
    std::vector<Field> fFields;
};

class VEngine final : public VObject, public IHostServices, public IGraphicsHost, public ISystemHost, public IUiHost {
public:
    // Life and the host's facts (engine/VEngine.cpp)

    /// Stores the callback of a `wire::StartupBlock`, and reads the host's environment.
    explicit VEngine(const void* startupBlock);
    VEngine(const VEngine&) = delete;
    VEngine& operator=(const VEngine&) = delete;
    ~VEngine() override;

    /// Reads the environment again. The current resource file becomes `gResFile`.
    void Reset();

    uint32_t GetVersion() const { return fVersion; }
    bool IsCompiled() const { return fIsCompiled; }
    bool IsClient() const { return fIsClient; }
    void GetStructureName(VString& name) const { name = fStructureName; }
    VMacResFile* GetQxResFile() { return fQxResFile.get(); }
    /// The resources that are kept with the structure.
    VResourceFile* GetDesignResFile() override;

    // Texts in the host's form, of at most 32000 bytes (engine/VEngine.cpp)

    /// A new handle, the caller's; null without memory.
    static platform::Handle VStringToMacHandle(const VString& text, DialectCode dialect = {});
    /// Uses the block's handle again when it has one. Throws std::bad_alloc without the memory for the text, and the
    /// block keeps the length it had, never an empty text in the text's place.
    static void FillTextBlock(const VString& text, TextBlock& block);
    static void ReadTextBlock(VString& text, const TextBlock& block);
    static void ClearTextBlock(TextBlock& block);

    // Structure (records/VEngineStructure.cpp)

    int16_t CountTables(bool virtualNumbers = false);
    int16_t CountFields(int16_t table, bool virtualNumbers = false);
    /// `TypeKind::kUnknown` when there is no such field.
    TypeKind GetFieldKind(int16_t table, int16_t field, bool virtualNumbers = false);
    void GetTableName(VString& name, int16_t table, bool virtualNumbers = false);
    void GetFieldName(VString& name, int16_t table, int16_t field, bool virtualNumbers = false);
    /// "[Table]Field", or empty when either is unknown.
    void GetTableFieldName(VString& name, int16_t table, int16_t field, bool virtualNumbers = false);
    bool IsTableVisible(int16_t table, bool virtualNumbers = false);
    bool IsFieldIndexed(int16_t table, int16_t field, bool virtualNumbers = false);
    bool IsFieldVisible(int16_t table, int16_t field, bool virtualNumbers = false);
    bool IsFieldEnterable(int16_t table, int16_t field, bool virtualNumbers = false);
    bool IsFieldModifiable(int16_t table, int16_t field, bool virtualNumbers = false);
    /// The numbers of "[Table]Field"; both 0 when it is unknown.
    void GetTableField(const VString& text, int16_t& table, int16_t& field, bool virtualNumbers = false);
    /// `name` comes without its brackets.
    int16_t GetTableFromName(const VString& name, bool virtualNumbers = false);
    int16_t GetDefaultTable();

    /// All four convert in place, and change nothing while the host has no virtual structure.
    bool GetVirtualTableField(int16_t& table, int16_t& field);
    bool GetTrueTableField(int16_t& table, int16_t& field);
    bool GetVirtualTable(int16_t& table);
    bool GetTrueTable(int16_t& table);

    /// The visible tables that have a visible field of a type that is not excluded, with those fields.
    std::vector<VTableFields> ListTablesAndFields(std::span<const TypeKind> excluded, bool virtualNumbers);
    /// Those tables as sub-menus of their fields, or null when there is none. A field's item sends the command with
    /// table * 65536 + field.
    std::unique_ptr<VTextMenu> NewTableFieldMenu(VFrame* owner, const VString& title, int32_t command,
                                                 std::span<const TypeKind> excluded, bool virtualNumbers);
    /// The host's pop-up at a click: the fields of `table` when that names one, else every table. Both numbers end
    /// 0 when nothing is chosen.
    void TableAndFieldPopup(const VPoint& click, int16_t& table, int16_t& field, bool virtualNumbers = false);

    // Records and selections (records/VEngineRecords.cpp)

    void SaveRecord(int16_t table);
    /// `position` counts from 1. Answers the host's error, 0 for success.
    int16_t GotoRecordInSelection(int16_t table, int32_t position, bool option1 = false, bool option2 = false);
    int32_t CountSelectedRecords(int16_t table);
    /// The position of the current record, from 1; 0 when there is none.
    int32_t GetRecordInSelectionNumber(int16_t table);
    int32_t GetCurrentRecordNumber(int16_t table);
    bool IsCurrentRecordLocked(int16_t table);
    bool CanModifyTableData(int16_t table);
    bool CanLoadRecord(int16_t table);
    double GetFieldSum(int16_t table, int16_t field);
    double GetFieldMax(int16_t table, int16_t field);
    double GetFieldMin(int16_t table, int16_t field);
    /// The host's own sort and query editors.
    void SortUsingDialog(int16_t table);
    void SearchUsingDialog(int16_t table);

    /// The field of the table's current record.
    std::unique_ptr<VValue> GetField(int16_t table, int16_t field, bool virtualNumbers = false);
    /// Opens the stream on the bytes of a text, picture or BLOB field; false when there are none.
    bool GetField(VRecordStream* stream, int16_t table, int16_t field, bool virtualNumbers = false);
    /// Converts the value to the field's type. The record is not saved.
    bool SetField(const VValue& value, int16_t table, int16_t field, bool virtualNumbers = false);
    /// The value in a reply of `wire::kGetField`.
    static std::unique_ptr<VValue> FieldToVValue(const EngineBlock& reply);

    // Variables (language/VEngineVariables.cpp). A local variable is out of reach.

    /// Copies the name, without its prefix when that decides the scope, and answers the scope.
    static EngineVarRange SetVarName(wire::String255& destination, const VString& name, EngineVarRange range);

    /// The handles in the block stay the host's.
    bool GetVariable(VariableBlock& variable, const VString& name, EngineVarRange range);
    std::unique_ptr<VValue> GetVariable(const VString& name, EngineVarRange range);
    /// The host adopts the block's handles. With `freeOldValue` it frees those that the variable had.
    bool SetVariable(const VariableBlock& variable, const VString& name, EngineVarRange range, bool freeOldValue);
    /// False for a kind of value that `ValueToVariable` can't convert.
    bool SetVariable(const VValue& value, const VString& name, EngineVarRange range, bool freeOldValue = true);
    /// Has the host free what the block holds.
    void ClearVariable(VariableBlock& variable);
    bool GetCompiledVarName(VString& name, EngineVarRange range);
    bool SetEngineVariable(EngineVariable variable, const VValue& value);
    /// The name by which the host knows one of its system variables.
    void GetEngineVariableName(EngineVariable variable, VString& name) const;
    void SetVariableOK(bool ok);
    void SetVariableDocument(const VString& path);

    // Values to and from variable blocks (language/VEngineValues.cpp)

    /// Chooses the block's type. False, and the block stays, for big and 64-bit longs, BLOBs and arrays. Throws
    /// std::bad_alloc, and the block stays, when a picture can't be copied.
    static bool ValueToVariable(const VValue& value, VariableBlock& variable);
    /// Keeps the type that the host gave the block; an undefined block gets one unless the host runs compiled. Throws
    /// std::bad_alloc when a text or an array's storage can't be had; an array that can't be sized stays as it was.
    void VariableFromValue(const VValue& value, VariableBlock& variable) const;
    /// Null for a type without a value. With `takeOver` the block's texts, pictures and BLOB are used up. Throws
    /// std::bad_alloc when the value can't be had whole: an array without its elements would pass for an empty one.
    static std::unique_ptr<VValue> VariableToValue(VariableBlock& variable, bool takeOver);
    static std::unique_ptr<VValue> VariableToValue(const VariableBlock& variable);
    static ValueKind ValueKindFromTypeKind(TypeKind type);

    // Elements 0 to the count of a host array (language/VEngineArrays.cpp). With another index, or an array of
    // another type, a read answers zero and a write does nothing.

    static bool IsAnArray(const VariableBlock& variable) { return wire::IsAnArray(variable.type); }
    static bool IsNumericArray(const VariableBlock& variable) { return wire::IsNumericArray(variable.type); }
    static bool IsStringArray(const VariableBlock& variable) { return wire::IsStringArray(variable.type); }
    static int32_t GetArrayCount(const VariableBlock& array) { return array.array.count; }
    /// New elements are zero or empty. False, and nothing changes, without memory.
    static bool SetArrayCount(VariableBlock& array, int32_t count);
    /// Null for pictures and pointers.
    static std::unique_ptr<VValue> GetArrayValue(const VariableBlock& array, int32_t index);
    static bool GetArrayBoolean(const VariableBlock& array, int32_t index);
    static int16_t GetArrayWord(const VariableBlock& array, int32_t index);
    static int32_t GetArrayLong(const VariableBlock& array, int32_t index);
    static double GetArrayReal(const VariableBlock& array, int32_t index);
    static void SetArrayBoolean(VariableBlock& array, int32_t index, bool value);
    static void SetArrayWord(VariableBlock& array, int32_t index, int16_t value);
    static void SetArrayLong(VariableBlock& array, int32_t index, int32_t value);
    static void SetArrayReal(VariableBlock& array, int32_t index, double value);
    static void SetArrayDate(VariableBlock& array, int32_t index, const DateBlock& value);
    /// Throws std::bad_alloc, and the element stays as it was, when a text element can't be written.
    static void SetArrayString(VariableBlock& array, int32_t index, const VString& value);

    // The host's language (language/VEngineLanguage.cpp)

    /// Runs one line. An empty value when it gives none; null when it fails.
    std::unique_ptr<VValue> Execute(const VString& line);
    int16_t GetQxCommandID(const VString& name);
    void GetQxCommandName(VString& name, int16_t number);
    int16_t GetUserMethodID(const VString& name);
    void GetUserMethodName(VString& name, int16_t number);
    /// The expression compiled by the host; null when it can't be.
    platform::OwnedHandle Tokenize(const VString& expression);
    /// The host's formula editor. Answers the edited formula's tokens, or null when it is cancelled.
    platform::OwnedHandle EditFormula(VString& formula, int16_t table);
    /// Evaluates the expression in "name{…}", and with `strip` cuts it off. -1 when there is none, or no value.
    int32_t GetArray2DIndex(VString& name, bool strip);
    /// The text ends null when the host doesn't know it.
    void GetLocalizedString(EngineLocalizedString which, VString& text);

    // Processes, their windows and events (tasks/VEngineProcesses.cpp)

    int32_t CurrentTaskID() override;
    /// Process 0 is the current one.
    void PutTaskToSleep(int32_t ticks, int32_t process = 0) override;
    /// Lets the other processes run: for `count` time slices, or once when it is 0 or less.
    void GiveHand(int32_t count = 0) override;
    /// Suspend and restore the host's interception of events: for all processes, or for the current one.
    void WNEDeTrap() override;
    void WNEReTrap() override;
    void WNETaskDeTrap() override;
    void WNETaskReTrap() override;
    int32_t GetWindowTaskID(platform::Window* window);
    void SetWindowFocusable(platform::Window* window, bool focusable) override;
    void SetWindowFocused(platform::Window* window);
    int16_t GetPriorityTask();
    int32_t GetFreeStack(int32_t process) override;
    /// True when an event was delivered.
    bool WaitNextEvent(uint16_t mask, platform::EventRecord* event, int32_t sleepTicks);
    /// The host queues a copy for the process.
    void ProcessPostQxEvent(VQxEvent* event, int32_t process);
    /// The event that the host is handling, for the caller to release; null when it handles none.
    VQxEvent* GetCurrentQxEvent();

    // Tool bars (tasks/VFloaterTask.cpp, dialogs/VToolbarsUserDialog.cpp)

    std::unique_ptr<VTask_Root> RunFloaterTask(VDockView& dock) override;
    bool RunToolbarsDialog(VDockView& dock, VArrayBoolean& shown, VArrayString& names) override;

    // Change notifiers (engine/VEngineNotifiers.cpp). `reference` names the notifier in the callback and later calls.

    void AddVarChangeNotifier(AreaRef area, intptr_t reference, int32_t process, wire::NotifierCallback callback,
                              const VString& name, EngineVarRange range);
    void AddFieldChangeNotifier(AreaRef area, intptr_t reference, int32_t process, wire::NotifierCallback callback,
                                int16_t table, int16_t field);
    void AddSelChangeNotifier(AreaRef area, intptr_t reference, int32_t process, wire::NotifierCallback callback,
                              int16_t table);
    void KillNotifier(AreaRef area, intptr_t reference);
    /// Tells the host that the area's copy of the data is up to date.
    void SynchronizeNotifier(AreaRef area, intptr_t reference);

    // The user and the host's interface (engine/VEngineInterface.cpp)

    void Alert(const VString& text);
    /// The same for a text of ASCII bytes, cut at 255, which needs no memory: what is left to say when the text of an
    /// alert couldn't be made. A host that has no memory for it throws std::bad_alloc.
    void AlertWithoutMemory(std::string_view text);
    /// An empty item shows nothing, and is not confirmed.
    void Alert(VResourceFile& file, int16_t list, int16_t item) override;
    bool Confirm(const VString& text);
    bool Confirm(VResourceFile& file, int16_t list, int16_t item);
    /// Asks for a text, starting from the value's when `useValue` is set. When accepted, the value takes it.
    bool Ask(const VString& prompt, VValue& value, const VString* okTitle = nullptr,
             const VString* cancelTitle = nullptr, bool useValue = true);
    /// `point` is relative to the frame.
    void CreateTip(const VString& text, const IPlacedFrame& frame, const VPoint* point = nullptr) override;

    StdLook GetCurrentLook() override;
    void GetToolbarInfo(bool& visible, int16_t& height) override;
    void HideToolbar();
    void ShowToolbar();
    /// Bit n - 1 of `flags` enables edit command n.
    void UpdateEditMenu(uint32_t flags, const VString& undoText, const VString& redoText);
    bool IsInCustomMenuMode();
    int32_t GetCurrentPage();
    void SetNextWindowLevel(int32_t level) override;
    /// Asks for the focus on the form object of a variable.
    void AskFocus(const VString& name, EngineVarRange range);
    void RedrawLayout();
    void RedrawField(int16_t table, int16_t field);
    void RedrawVariable(const VString& name, EngineVarRange range);

    /// Runs a drag from `start`, in desktop coordinates. `info` is filled only when something was dropped.
    bool DragAndDrop(const VPoint& start, VRegion& outline, AreaRef area, int32_t content, DropInfoBlock& info);
    wire::DragDropProperties* GetPlugInDragDropProperties(AreaRef area);
    void SetPlugInDragDropProperties(AreaRef area, wire::DragDropProperties* properties);
    wire::DragDropProperties* GetQxObjectDragDropProperties(PointerBlock* object);

    // Folders, the server, the printer, keyboards and spelling (engine/VEngineEnvironment.cpp)

    std::unique_ptr<VFolder> GetPrefsFolder();
    void GetStructurePath(VString& path);
    /// The folder that all structures share.
    void GetOruFolderPath(VString& path);
    bool FileOnServerExists(const VString& name);
    bool SendDataToFileOnServer(VHandle data, const VString& name, OSType kind, OSType creator);
    /// Also tries the name with the kind's extension. `data` keeps its size on failure.
    bool GetDataFromFileOnServer(VHandle data, const VString& name, OSType kind, OSType creator);

    /// With `take`: true for a new take, which is to be released. Without: true when the printer is free.
    /// `mine` tells whether the current process held it already.
    bool TakePrinter(bool take, bool& mine) override;
    void ReleasePrinter() override;
    platform::PrintSession* GetHostPrintSession(int16_t& printerResFile) override;
    void BeforePrintDialog() override;
    bool SetPrintDestination(int32_t kind, const VString& path, platform::PrintSettings& settings) override;

    /// The last three answer the host's error, 0 for success.
    VKeyboardSettingsV2* ReadKeybordMapping() override;
    int16_t WriteKeybordMapping(VKeyboardSettingsV2* settings) override;
    int16_t ReadKeybordMappingV2(sKeyboardSettings*** settings) override;
    int16_t DisposeKeybordMappingV2(sKeyboardSettings** settings) override;

    /// The library stays the host's; null when it has none.
    void LoadSpellerLibrary(int32_t& language, VLibrary** library, intptr_t& session, int16_t& userDictionary);

    // Formatting and text boxes (engine/VEngineDrawing.cpp)

    void FormatReal(double value, const VString& format, VString& result) override;
    void AppendRealBytes(double value, std::string& bytes) override;
    int32_t EvalTime(const VString& text) override;
    int32_t GetCenturyInfo(int32_t& pivot, int32_t& century) override;

    /// Wraps the text in a rectangle of the current port, without erasing.
    void DrawTransparentTextBox(const VString& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int16_t justification) override;
    /// Answers the number of lines.
    int16_t GetTextBoxSize(const VString& text, int16_t* width, int16_t* height, int16_t wrapWidth) override;

    // Pictures (engine/HostPictures.cpp)

    /// These three answer a handle that is the caller's, or null unless the image is a picture with data.
    /// Without `copy` the image gives its data up.
    static platform::Handle GetMacPicture(VImageData& image, bool copy);
    /// With the host's trailer.
    static platform::Handle GetQxPicture(VImageData& image, bool copy);
    /// `size` is that of the picture's data alone.
    static platform::Handle BuildMacPicture(const VImageData& image, int32_t& size, bool withTrailer);

private:
    void ReleaseEnvironment();

    bool fIsCompiled = false;
    bool fIsClient = false;
    uint32_t fVersion = 0;
    VStr<255> fStructureName;
    std::unique_ptr<VMacResFile> fQxResFile;
    std::unique_ptr<VResourceFile> fDesignResFile;
};

/// Lives from the toolbox's start-up to its shut-down.
extern VEngine* gEngine;

/// The dialogs that exist, which add and remove themselves.
extern VChainListOf<VDialQx*>* gVDialQxList;
