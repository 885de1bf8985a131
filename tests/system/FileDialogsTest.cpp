/*
 * Checks the file and colour dialogs of the system layer against scripted answers. A test queues
 * an answer, calls the dialog through gSystem, and then looks at the result, at what the platform
 * dialog was offered, and at the calls made to the host. The fixture is that host, so it can log
 * calls and set how much stack appears to be free.
 */
#include "core/containers/VArrayListOf.h"
#include "platform/dialogs/DialogScript.h"
#include "system/dialogs/VFileDialogFilter.h"
#include "system/files/VFile.h"
#include "system/resources/VMacResFile.h"
#include "system/services/ISystemHost.h"
#include "system/services/VSystem.h"
#include "tests/support/system/SystemTest.h"

namespace {

constexpr int16_t kOpenDialog = 12256;
constexpr int16_t kSaveDialog = 12258;
constexpr int16_t kExportDialog = 12260;

class FileDialogsTest : public SystemTest, public ISystemHost {
protected:
    // The base class has started the system by now. The destructor clears the pointer before the
    // base shuts down, so no call reaches a fixture that is already partly destroyed.
    FileDialogsTest() { gSystemHost = this; }
    ~FileDialogsTest() override { gSystemHost = nullptr; }

    void Alert(VResourceFile&, int16_t, int16_t) override {}
    int32_t GetFreeStack(int32_t) override { return fFreeStack; }
    void WNETaskDeTrap() override { fHostCalls += "("; }
    void WNETaskReTrap() override { fHostCalls += ")"; }
    void PutTaskToSleep(int32_t, int32_t) override { fHostCalls += "sleep "; }
    void GiveHand(int32_t) override { fHostCalls += "yield "; }

    int32_t fFreeStack = 100000;
    // The host calls in order: "(" and ")" mark WNETaskDeTrap and WNETaskReTrap, with the words
    // for sleeping and yielding between them.
    std::string fHostCalls;
};

TEST_F(FileDialogsTest, TheOpenDialogOffersWhatItsEntryAccepts)
{
    VFile(VText("Boot:model"), FourCC("TABT")).Create();
    for (const char* name : {"a.sylk", "a.tsv", "unknown"})
        test::WriteFile(fDisk / name, "x");
    // Each case holds the file answered, the entry chosen, and the kind expected, where 0 means
    // that the file is refused. The template "model" passes entry 1 and is reported as TABR, yet
    // entry 2 refuses it. Entry 6 takes the unknown file but not a missing one.
    const std::tuple<const char*, int, OSType> cases[] = {{"model", 1, FourCC("TABR")},
                                                          {"model", 2, 0},
                                                          {"a.tsv", 2, FourCC("TEXT")},
                                                          {"a.sylk", 3, FourCC("SYLK")},
                                                          {"a.sylk", 2, 0},
                                                          {"unknown", 1, 0},
                                                          {"unknown", 6, kAnyFileKind},
                                                          {"a.sylk", 0, FourCC("TABR")},
                                                          {"missing", 6, 0}};
    for (const auto& [name, entry, expectedKind] : cases) {
        platform::ScriptFileAnswer({{fDisk / name}, entry});
        OSType kind = 0;
        const auto file = gSystem->DialogGetFile(gResFile, kOpenDialog, &kind);
        // The kind counts only if a file came back, so whatever a refused dialog leaves in it is
        // ignored.
        EXPECT_EQ(file ? kind : 0, expectedKind) << name << ' ' << entry;
    }
}

TEST_F(FileDialogsTest, TheSaveDialogGivesTheEntrysTypeAndKeepsTheName)
{
    const VText proposed(u"Предложение");
    const VFolder start(VText("Boot:"));
    OSType kind = 0;
    // Entry 2 is formats[1] below, as entries count from 1 here. The answered name has no
    // extension and must stay that way, although the offered one got ".html".
    platform::ScriptFileAnswer({{"予算 é"}, 2});
    auto file = gSystem->DialogPutFile(&proposed, gResFile, kExportDialog, &kind, &start);
    ASSERT_TRUE(file);
    EXPECT_EQ(platform::GetLastFileDialog().proposedName, u"Предложение.html");
    EXPECT_EQ(platform::GetLastFileDialog().clientName, u"Di Zivu");
    EXPECT_EQ(platform::GetLastFileDialog().formats[1].extension, u"slk");
    EXPECT_EQ(kind, FourCC("SYLK"));
    // The dialog only names the file; it is Create that puts it on the disk.
    EXPECT_FALSE(file->Exists());
    ASSERT_EQ(file->Create(), kNoError);
    file->Close();
    // The file exists by now, and Create(true) has to succeed all the same.
    ASSERT_EQ(file->Create(true), kNoError);
    const VFile made(VText(u"Boot:予算 é"));
    EXPECT_EQ(made.GetKind(), FourCC("SYLK"));
    EXPECT_EQ(made.GetCreator(), FourCC("QxSP"));

    // This answer names no entry, and the result has to be a template, as the kind set beforehand
    // asks.
    kind = FourCC("TABT");
    platform::ScriptFileAnswer({{fDisk / "model"}});
    EXPECT_TRUE(gSystem->DialogPutFile(nullptr, gResFile, kSaveDialog, &kind)->IsTemplate());
}

TEST_F(FileDialogsTest, TheOfferedNameTakesTheExtensionOfTheKindThatTheDialogStartsWith)
{
    // A known extension is replaced and an unknown one is kept: "budget.qtb" becomes "budget.slk",
    // but "Report 1.2" becomes "Report 1.2.slk". Only the last extension goes, so
    // "old.budget.html" keeps its "old.budget".
    const struct {
        const char16_t* proposed;
        int16_t dialog;
        OSType kind;
        const char16_t* offered;
    } cases[] = {
        {u"budget.qtb", kExportDialog, FourCC("HTML"), u"budget.html"},
        {u"budget.qtb", kExportDialog, FourCC("SYLK"), u"budget.slk"},
        {u"budget.qtb", kExportDialog, FourCC("TEXT"), u"budget.txt"},
        {u"budget.qtb", kSaveDialog, FourCC("TABR"), u"budget.qtb"},
        {u"budget.qtb", kSaveDialog, FourCC("TABT"), u"budget.qtt"},
        {u"Report 1.2", kExportDialog, FourCC("SYLK"), u"Report 1.2.slk"},
        {u"old.budget.html", kExportDialog, FourCC("SYLK"), u"old.budget.slk"},
    };
    for (const auto& [proposed, dialog, start, offered] : cases) {
        platform::ScriptFileAnswer({});
        // The dialog gets a pointer to the kind, so each case passes a copy of its own.
        OSType kind = start;
        const VText name(proposed);
        gSystem->DialogPutFile(&name, gResFile, dialog, &kind);
        EXPECT_EQ(platform::GetLastFileDialog().proposedName, offered);
    }
}

TEST_F(FileDialogsTest, TheHostRunsWhileTheUserHesitates)
{
    platform::ScriptFileAnswer({.hesitation = 2});
    EXPECT_FALSE(gSystem->DialogGetFile(gResFile, kOpenDialog));
    // A hesitation of 2 gives two rounds of sleep and yield inside a single pair of brackets.
    EXPECT_EQ(fHostCalls, "(sleep yield sleep yield )");

    fHostCalls.clear();
    // Neither of these calls may touch the host: the first asks for dialog 1, and the second finds
    // a free stack of 11999 too small.
    EXPECT_FALSE(gSystem->DialogPutFile(nullptr, gResFile, 1));
    fFreeStack = 11999;
    EXPECT_FALSE(gSystem->DialogGetFile(gResFile, kOpenDialog));
    EXPECT_EQ(fHostCalls, "");
}

TEST_F(FileDialogsTest, AFilterBorrowsKindsAndKeepsWholeEntries)
{
    // The head ends with the number of entries, 2. An entry is a name, a four-letter code, a count
    // and that many kinds: "Pictures" lists none and relies on its code, while "Odd" has no code
    // and lists two.
    ByteWriter bytes;
    bytes.U8(1).U8(0).I16(-1).I16(-1).PString(":9003,2", 32).I16(5).I16(2);
    bytes.PString("Pictures", 32).Text("grip").I16(0);
    const size_t endOfFirstEntry = bytes.Size();
    bytes.PString("Odd", 32).U32(0).I16(2).Text("ODD1ODD2");
    VMacResFile resources(VText("Boot:dialogs"), true);
    resources.SetUseChain(true);
    for (size_t size = 0; size < bytes.Size(); ++size) {
        resources.CreateResource(FourCC("FGET"), 1, nullptr, bytes.Data().data(), size);
        // The record is cut at every length short of the whole. The comparison gives 0 or 1, so no
        // entry may appear before the first is complete, and a partly written second one must not
        // count.
        EXPECT_EQ(VGetFileDialogFilter(&resources, 1).CountEntries(), size >= endOfFirstEntry) << size;
    }

    resources.CreateResource(FourCC("FGET"), 1, nullptr, bytes.Data().data(), bytes.Size());
    {
        // The filter lives in a block of its own, because the check after it needs the filter
        // gone.
        VGetFileDialogFilter filter(&resources, 1);
        EXPECT_EQ(filter.GetMessage().ToUTF8(), "True");
        EXPECT_EQ(filter.GetDefaultEntry(), 1);
        EXPECT_EQ(filter.GetEntry(2)->GetDefaultKind(), gSystem->GetVirtualKindFromMacKind(FourCC("ODD1"), false));

        VFile(VText("Boot:odd"), FourCC("ODD2")).Create();
        test::WriteFile(fDisk / "a.png", "x");
        // One file matches each entry: the picture through the borrowed kinds, and "odd" through
        // ODD2.
        platform::ScriptFileAnswer({{fDisk / "a.png", fDisk / "odd"}});
        VArrayListPtrOf<VFile*> files;
        EXPECT_TRUE(gSystem->RunGetFileDialog(&filter, &files));
        EXPECT_EQ(files.GetCount(), 2);
        // The list holds plain pointers, so the files are destroyed along with it on request.
        files.Destroy(ListDestroy::kDestroy);
        // This is the resource file made above, which neither entry accepts.
        platform::ScriptFileAnswer({{fDisk / "dialogs"}});
        EXPECT_FALSE(gSystem->RunGetFileDialog(&filter, nullptr));
    }
    // The kind for ODD1 was known only while the filter lived.
    EXPECT_EQ(gSystem->GetVirtualKindFromMacKind(FourCC("ODD1"), false), 0u);
}

TEST_F(FileDialogsTest, TheColorChooserReportsOnlyAChange)
{
    RGBLong color = MakeRGBLong(1, 2, 3);
    // The first answer equals the starting colour and so reports no change. The second differs and
    // is stored; the third call finds no answer and must leave that colour alone.
    platform::ScriptColorAnswer(platform::MakeColor(0x010203));
    platform::ScriptColorAnswer(platform::MakeColor(0xFF8000));
    EXPECT_FALSE(gSystem->ColorChooser(&color));
    EXPECT_TRUE(gSystem->ColorChooser(&color));
    EXPECT_FALSE(gSystem->ColorChooser(&color));
    EXPECT_EQ(color, MakeRGBLong(0xFF, 0x80, 0));
    // Each call brackets its dialog once, whether or not the colour changed.
    EXPECT_EQ(fHostCalls, "()()()");
}

} // namespace
