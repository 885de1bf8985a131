// A growing text that can't have the memory for what it is given throws std::bad_alloc and keeps what it held, its
// null state among it: a copy that came out empty or short would pass for the whole one. Each allocation fails in
// turn, those of the heap that texts take their memory from among them.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "core/strings/VString.h"
#include "core/values/VScalars.h"
#include "tests/area/FailingAllocations.h"
#include "tests/area/FailingHeap.h"
#include "tests/support/core/CoreTest.h"

#include <functional>
#include <new>
#include <string>

namespace {

/// A text that fills the room that it was given: seven characters take all of eight bytes or sixteen.
constexpr std::u16string_view kHeld = u"Grüße —";

/// Longer than any room that a short text has, and beyond ASCII, so that the byte kinds convert it.
const std::u16string kLong = [] {
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"Ünit — ";
    return text;
}();

struct Growth {
    const char* name;
    std::function<void(VString&)> change;
};

/// Every operation that gives a text more than it holds.
const Growth kGrowths[] = {
    {"Assignment", [](VString& text) { text = VText(kLong); }},
    {"FromVStringOfAnotherSet", [](VString& text) { text.FromVString(VMacText(kLong)); }},
    {"FromVStringOfAnotherWindowsSet", [](VString& text) { text.FromVString(VAnsiText(kLong)); }},
    {"FromUTF16", [](VString& text) { text.FromUTF16(kLong); }},
    {"FromUTF8", [](VString& text) { text.FromUTF8(VText(kLong).ToUTF8()); }},
    {"FromCString", [](VString& text) { text.FromCString(VMacText(kLong).ToBytes().c_str()); }},
    {"FromAnsiCString",
     [](VString& text) {
         const std::string bytes = VAnsiText(kLong).ToBytes(CharSet::kAnsi);
         text.FromAnsiCString(reinterpret_cast<const uint8_t*>(bytes.c_str()));
     }},
    {"FromPString",
     [](VString& text) {
         uint8_t counted[256];
         VText(kLong).ToMacPString(counted, 255);
         text.FromPString(counted);
     }},
    {"FromUniBlock", [](VString& text) { text.FromUniBlock(kLong.data(), 2, 200); }},
    {"FromBlockOfUTF8",
     [](VString& text) {
         const std::string bytes = VText(kLong).ToUTF8();
         text.FromBlock(bytes.data(), 0, static_cast<int32_t>(bytes.size()), CharSet::kUTF8);
     }},
    {"FromMacBytes", [](VString& text) { text.FromMacBytes(VMacText(kLong).ToBytes()); }},
    {"FromLong", [](VString& text) { text.FromLong(-1234567890); }},
    {"FromValue", [](VString& text) { text.FromValue(VLong(-1234567890)); }},
    {"LoadFromPtr",
     [](VString& text) {
         // A slot that a text of the same kind wrote.
         const auto slotted = NewStringFromStringKind(text.GetStringKind());
         slotted->FromUTF16(kLong.substr(0, 100));
         std::string slot(static_cast<size_t>(slotted->GetSpace()), '\0');
         slotted->WriteToPtr(slot.data());
         text.LoadFromPtr(slot.data());
     }},
    {"AppendVString", [](VString& text) { text.AppendVString(VText(kLong)); }},
    {"AppendCString", [](VString& text) { text += VMacText(kLong).ToBytes().c_str(); }},
    {"AppendUTF16", [](VString& text) { text.AppendUTF16(kLong); }},
    {"AppendBytes", [](VString& text) { text.AppendBytes(VAnsiText(kLong).ToBytes(CharSet::kAnsi), CharSet::kAnsi); }},
    {"AppendChar", [](VString& text) { text.AppendChar('!'); }},
    {"AppendUniChar", [](VString& text) { text.AppendUniChar(u'é'); }},
    {"AppendLong", [](VString& text) { text.AppendLong(42); }},
    {"InsertChar", [](VString& text) { text.Insert(u'ñ', 1); }},
    {"InsertText", [](VString& text) { text.Insert(VText(kLong), 3); }},
    {"Replace", [](VString& text) { text.Replace(VMacText(kLong), 2, 3); }},
    {"Exchange", [](VString& text) { text.Exchange(VText(u"ü"), VText(kLong)); }},
};

void PrintTo(const Growth& growth, std::ostream* out)
{
    *out << growth.name;
}

constexpr StringKind kGrowingKinds[] = {StringKind::kText, StringKind::kMacText, StringKind::kAnsiText};

/// A text and its null state, to tell whether an operation left them alone.
std::string Seen(const VString& text)
{
    return (text.IsNull() ? "null " : "") + text.ToUTF8();
}

class StringsWithoutMemory : public CoreTest, public testing::WithParamInterface<Growth> {
protected:
    /// A text of that kind as it stands before the operation: held, or null.
    static std::unique_ptr<VString> Before(StringKind kind, bool null)
    {
        auto text = NewStringFromStringKind(kind);
        if (null)
            text->SetNull(true);
        else
            text->FromUTF16(kHeld);
        return text;
    }
};

TEST_P(StringsWithoutMemory, ThrowsAndKeepsTheTextOrChangesItWhole)
{
    for (const StringKind kind : kGrowingKinds) {
        for (const bool null : {false, true}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << (null ? ", null" : ""));
            auto whole = Before(kind, null);
            GetParam().change(*whole);
            const std::string before = Seen(*Before(kind, null));
            const std::string after = Seen(*whole);
            // Editing an empty text may find nothing to change.
            if (null && before == after)
                continue;
            ASSERT_NE(before, after);

            int64_t refusals = 0;
            for (int64_t attempt = 0;; ++attempt) {
                auto text = Before(kind, null);
                bool threw = false;
                bool failed = false;
                {
                    const test::FailingAllocations failing(attempt);
                    const test::FailingHeap heapToo;
                    try {
                        GetParam().change(*text);
                    } catch (const std::bad_alloc&) {
                        threw = true;
                    }
                    failed = failing.HasFailed();
                }
                refusals += threw;
                EXPECT_EQ(Seen(*text), threw ? before : after) << "allocation " << attempt;
                if (!failed || HasFailure())
                    break;
            }
            EXPECT_GT(refusals, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, StringsWithoutMemory, testing::ValuesIn(kGrowths),
                         [](const testing::TestParamInfo<Growth>& info) { return std::string(info.param.name); });

using StringsWithoutMemoryTest = CoreTest;

// The answers that the caller gets keep their forms: SetLength answers false, and the stream form's reader 100, with
// the text as it was and the stream after the stored one.
TEST_F(StringsWithoutMemoryTest, OperationsWithAnAnswerKeepIt)
{
    for (const StringKind kind : kGrowingKinds) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        auto text = NewStringFromStringKind(kind);
        text->FromUTF16(kHeld);
        {
            const test::FailingAllocations failing(0);
            const test::FailingHeap heapToo;
            EXPECT_FALSE(text->SetLength(500));
        }
        EXPECT_EQ(text->ToUTF8(), VText(kHeld).ToUTF8());

        VHandleStream out;
        out.OpenWriting();
        VText(kLong).WriteToStream(&out);
        out.PutLong(77);
        out.CloseWriting();
        std::string stored;
        if (const VHandleLock bytes(out.GetHandle()); bytes.GetData())
            stored.assign(bytes.GetData(), bytes.GetSize());
        gMemory->DisposeHandle(out.GetHandle());
        VPtrStream in(stored.data(), static_cast<int32_t>(stored.size()));
        in.OpenReading();
        VError error = kNoError;
        {
            const test::FailingAllocations failing(0);
            const test::FailingHeap heapToo;
            error = text->ReadFromStream(&in);
        }
        EXPECT_EQ(error, kErrMemoryFull);
        EXPECT_EQ(text->ToUTF8(), VText(kHeld).ToUTF8());
        EXPECT_EQ(in.GetLong(), 77);
    }
}

// What does not fit a fixed capacity is cut without a word: that takes no memory, and nothing fails.
TEST_F(StringsWithoutMemoryTest, AFixedKindCutsWithoutAllocating)
{
    VStr<8> fixed(u"ab");
    VMacStr<8> fixedBytes("ab");
    const std::u16string_view given(kLong.data(), 200);
    const VStr<255> other(given.substr(0, 100));
    {
        const test::FailingAllocations failing(0);
        const test::FailingHeap heapToo;
        fixed.AppendUTF16(given);
        fixedBytes.AppendVString(other);
        fixed.Insert(u'x', 1);
        EXPECT_FALSE(failing.HasFailed());
    }
    EXPECT_EQ(fixed.ToUTF8(), "abÜnit —");
    EXPECT_EQ(fixedBytes.ToUTF8(), "abÜnit —");
}

} // namespace
