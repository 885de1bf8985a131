/*
 * Pins down how a style behaves as a set of optional fields, and how styles and the lists of
 * sheets, formats, font names and input filters are stored and number their entries. FullStyle
 * supplies a style with nothing unset, while StoredHex and ReadHex turn records into hexadecimal
 * text and back. The list tests depend on the order of their calls, because an ID follows from
 * what was added before it.
 */
#include "core/values/VArrays.h"
#include "model/LanguageError.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "tests/model/styles/StyleTestTools.h"
#include "tests/support/graphics/GraphicsTest.h"

namespace test {
namespace {

using StyleRecordsTest = GraphicsTest;

// Neighbouring numbers differ, so that two of them swapped in the stored form would show.
tbStyle FullStyle()
{
    tbStyle style;
    style.SetLocked(kFlagOn);
    style.SetHidden(kFlagOff);
    style.SetGridHidden(kFlagOn);
    style.SetSpellCheck(kFlagOn);
    style.SetPictHeights(kFlagOff);
    style.SetWordWrap(kFlagOn);
    style.SetBaseStyle(3);
    style.SetInputFilter(4);
    style.SetBackColor({0x010203, kNoBackground});
    style.GetFont().SetAll(5, 12, tbFace(FaceBlock{FaceBlock::kBold | FaceBlock::kExtend}), {6, 7}, {8, 9}, {10, 11});
    style.SetAlignment({1, 2, 3});
    style.GetFormat().SetAll(256, 13, 14, 15, 6, kFlagOff);
    return style;
}

/// A text block of `words` words.
std::string TextHex(const std::string& start, size_t words)
{
    // A word takes four digits, so `start` must not exceed 4 * words: the subtraction is unsigned
    // and would wrap. With 42 words and a start of 12 digits, 156 zeros follow.
    return start + std::string(4 * words - start.size(), '0');
}

TEST_F(StyleRecordsTest, FieldOperationsLookOnlyAtWhatIsSet)
{
    const tbStyle full = FullStyle();
    EXPECT_TRUE(full.AllSet());
    EXPECT_TRUE(tbStyle().CanBeDeleted());
    EXPECT_TRUE(tbStyle().IsSubOf(full));
    // The set size of 12 equals full's and the unset fields are ignored; 13 fails on the size
    // alone.
    EXPECT_TRUE(StyleOfSize(12).IsSubOf(full));
    EXPECT_FALSE(StyleOfSize(13).IsSubOf(full));
    EXPECT_FALSE(full.IsSubOf(StyleOfSize(12)));

    tbStyle merged = StyleOfSize(20);
    // Merge fills only what is unset, so the size stays 20; SetValidFieldsFrom works the other way
    // round and puts 20 over full's 12.
    merged.Merge(full);
    tbStyle overwritten = full;
    overwritten.SetValidFieldsFrom(StyleOfSize(20));
    EXPECT_EQ(merged.GetFont().GetSize(), 20);
    EXPECT_TRUE(merged == overwritten);

    tbStyle sizeless = full;
    sizeless.ClearValidFieldsFrom(StyleOfSize(20));
    // The sizes 20 and 12 conflict, so the call answers false and unsets the size. After that a
    // size of 20 conflicts with nothing.
    EXPECT_FALSE(merged.CheckCommonStyle(full));
    EXPECT_EQ(merged.GetFont().GetSize(), kCodeUnset);
    EXPECT_TRUE(merged == sizeless);
    EXPECT_TRUE(merged.CheckCommonStyle(StyleOfSize(20)));

    // With true the style ends without an alignment although full has one, while the missing size
    // is filled in.
    merged.Merge(full, true);
    EXPECT_TRUE(merged.GetAlignment().CanBeDeleted());
    EXPECT_TRUE(merged.GetFont().AllSet());
}

TEST_F(StyleRecordsTest, TheMaskBitsTogetherClearEverythingAndEachClearsSomething)
{
    tbStyle stripped = FullStyle();
    for (int bit = 0; bit < 16; ++bit) {
        tbStyle one = FullStyle();
        one.Clear(1 << bit);
        EXPECT_FALSE(one.AllSet() || one.CanBeDeleted()) << bit;
        // The font's own bit is left out here, so the final check proves that the other bits clear
        // the font's fields between them.
        if (1 << bit != tbStyle::kFontMask)
            stripped.Clear(1 << bit);
    }
    EXPECT_TRUE(stripped.CanBeDeleted());
}

TEST_F(StyleRecordsTest, FacesConvertToAndFromStyleBytes)
{
    // Bit n of the byte becomes the nth pair of bits from the top of the word: 0x45 has bits 0, 2
    // and 6, which gives 0x4404. With bit 7 set, as in 0x85, every attribute counts as unset, and
    // each pair reads 10.
    EXPECT_EQ(tbFace(FaceBlock{0x85}).ToWord(), 0xAAA8);
    tbFace face(FaceBlock{0x45});
    EXPECT_EQ(face.ToWord(), 0x4404);
    // A value that is no flag is taken as unset, and an unset attribute leaves its bit at 0: 0x45
    // becomes 0x44.
    face.SetBold(7);
    EXPECT_EQ(face.GetBold(), kFlagUnset);
    EXPECT_EQ(face.GetFaceBlock().fBits, 0x44);
}

TEST_F(StyleRecordsTest, AStyleIsStoredByteForByte)
{
    // The option true puts the version word in front. Five flags have a byte each, followed by a
    // zero byte; word wrap and the format's flag share the byte 40, two bits each, 01 for on and
    // 00 for off.
    const std::string hex = "0001"
                            "010001010000"
                            "00030004"
                            "00010203DFFFFFFF"
                            "0005000C4004"
                            "000000060000000700000008000000090000000A0000000B"
                            "01020340"
                            "0100000D000E000F0006";
    EXPECT_EQ(StoredHex(FullStyle(), true), hex);
    EXPECT_EQ(StoredHex(tbStyle(), false), kUnsetStyleHex);

    tbStyle style;
    EXPECT_EQ(ReadHex(style, hex, true), kNoError);
    EXPECT_TRUE(style == FullStyle());
    // The unset fields behind the unknown version would blank the style if they were read, so the
    // next check shows that the version is refused first.
    EXPECT_THROW(ReadHex(style, "0002" + kUnsetStyleHex, true), TBLanguageErrorKind);
    EXPECT_TRUE(style == FullStyle());
}

TEST_F(StyleRecordsTest, AStyleObjectLivesUntilItsLastHolderGoes)
{
    tbStyleCell cell;
    {
        const tbStyleRef maker(FullStyle());
        cell = {1, 1, maker};
        // The maker and the cell hold one reference each and this call adds the third, which has
        // to be given back for the count to match the holders again.
        EXPECT_EQ(maker->Retain(), 3);
        maker->Release();
    }
    EXPECT_TRUE(cell.fStyle->GetStyle() == FullStyle());
    EXPECT_EQ(tbStyleObject::Release(nullptr), 0);
}

TEST_F(StyleRecordsTest, ListsAreStoredByteForByte)
{
    tbStyleSheetList sheets;
    tbCustomFormatList formats;
    tbFontNameList fonts;
    tbInputFilterList filters;
    sheets.AddStyleSheet(VText("Ab"));
    formats.AddCustomFormat(VText("#0"));
    fonts.AddFontName(VText(u"\u00E9"));
    // The shorter text replaces a longer one, so the zeros expected below also show that nothing
    // of the old text stays in the block.
    filters.SetText(filters.AddInputFilter(VText("a longer one")), VText("#"));

    // The version, the next free ID, a count of four bytes, then for each record its ID and its
    // text, which starts with its length. Custom formats are numbered from 256, hence 0100 and
    // 0101 below.
    EXPECT_EQ(StoredHex(sheets), "00010002000000010001" + TextHex("000200410062", 42) + kUnsetStyleHex);
    EXPECT_EQ(StoredHex(formats), "00010101000000010100" + TextHex("000200230030", 42));
    EXPECT_EQ(StoredHex(fonts), "00010002000000010001" + TextHex("000100E9", 62));
    EXPECT_EQ(StoredHex(filters), "00010002000000010001" + TextHex("00010023", 62));
}

/// Names longer than a record keeps are cut, and so found again by their kept part.
template <class List>
void ExpectLongNamesFound(List& list, int32_t kept)
{
    const auto text = [](std::string characters) { return VText(characters.c_str()); };
    const VText name = text(std::string(kept, 'n') + "-and-some-more");
    const uint16_t id = list.AddText(name);
    EXPECT_EQ(list.AddText(name), id) << kept;
    EXPECT_EQ(list.FindText(name), id) << kept;
    // Case is ignored, but the whole kept part has to match: one character less finds nothing.
    EXPECT_EQ(list.FindText(text(std::string(kept, 'N'))), id) << kept;
    EXPECT_EQ(list.FindText(text(std::string(kept - 1, 'n'))), List::kNotFound) << kept;
    EXPECT_EQ(list.GetCount(), 1) << kept;
}

TEST_F(StyleRecordsTest, ANameLongerThanItsRecordIsFoundAsItIsKept)
{
    tbStyleSheetList sheets;
    tbCustomFormatList formats;
    tbFontNameList fonts;
    tbInputFilterList filters;
    ExpectLongNamesFound(sheets, 40);
    ExpectLongNamesFound(formats, 40);
    ExpectLongNamesFound(fonts, 60);
    ExpectLongNamesFound(filters, 60);
}

TEST_F(StyleRecordsTest, IDsAreNotGivenTwiceEvenAfterStoring)
{
    tbStyleSheetList sheets;
    for (const char* name : {"One", "Two", "Three"})
        sheets.AddStyleSheet(VText(name));
    EXPECT_EQ(sheets.AddStyleSheet(VText("TWO")), 2);
    sheets.SetStyleSheetStyle(2, FullStyle());
    sheets.DeleteStyleSheet(3);

    tbStyleSheetList copy;
    ReadHex(copy, StoredHex(sheets));
    EXPECT_EQ(copy.FindStyleSheet(VText("Three")), kIDUnset);
    // The deleted ID 3 is not given again, because the next free ID is stored with the list.
    EXPECT_EQ(copy.AddStyleSheet(VText(std::string(50, 'x').c_str())), 4);
    EXPECT_TRUE(copy.FindRecord(2)->GetStyle() == FullStyle());
    EXPECT_EQ(copy.GetNthStyleSheetID(3), 4);
    EXPECT_EQ(copy.GetNthStyleSheetID(4), 0);

    VArrayString names;
    VArrayLong ids;
    copy.GetStyleSheets(names, &ids);
    ASSERT_EQ(names.GetCount(), 3);
    EXPECT_EQ(names.GetVString(3)->ToUTF8(), std::string(40, 'x'));
    EXPECT_EQ(ids.GetLong(3), 4);
}

TEST_F(StyleRecordsTest, DamagedListsAreReadSafely)
{
    std::string overlong = "0100FFFF";
    for (int word = 0; word < 41; ++word)
        overlong += "0030";

    // The counter is about to run out, the count is absurd, and the length word is beyond the block.
    tbCustomFormatList formats;
    // Only the record with ID 256 is complete; the second breaks off after its ID. The first one
    // is kept, with its length cut to 40.
    EXPECT_EQ(ReadHex(formats, "0001FFFF7FFFFFFF" + overlong + "0101"), kErrEndOfData);
    EXPECT_EQ(formats.GetCount(), 1);
    VText pattern;
    formats.GetCustomFormatString(256, pattern);
    EXPECT_EQ(pattern.ToUTF8(), std::string(40, '0'));
    // The next ID follows the highest one kept, not the stored counter of FFFF.
    EXPECT_EQ(formats.AddCustomFormat(VText("#")), 257);

    EXPECT_THROW(ReadHex(formats, "0002010000000000"), TBLanguageErrorKind);
    EXPECT_EQ(formats.GetCount(), 2);
}

TEST_F(StyleRecordsTest, MacFontNumbersAreRememberedUntilTheListIsEmptied)
{
    tbFontNameList fonts;
    EXPECT_EQ(fonts.AddFontName(VText("Times")), 1);
    EXPECT_EQ(fonts.AddMacFont(22), 2);
    EXPECT_EQ(fonts.AddMacFont(20), 1);
    EXPECT_EQ(fonts.FindFontName(VText("Courier")), 2);
    fonts.DeleteID(2);
    // The number 22 still leads to ID 2 after the deletion. Emptying the list forgets that link
    // but not the counter, so the font then gets 3.
    EXPECT_EQ(fonts.AddMacFont(22), 2);
    fonts.Destroy(ListDestroy::kDestroy);
    EXPECT_EQ(fonts.AddMacFont(22), 3);
}

} // namespace
} // namespace test
