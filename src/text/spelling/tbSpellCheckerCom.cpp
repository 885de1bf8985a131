/*
 * Works on the editor's whole value: a correction reads it, replaces the word and writes it all
 * back.
 */
#include "text/spelling/tbSpellCheckerCom.h"

#include "core/strings/VString.h"
#include "text/editor/VTextEditor.h"

void tbSpellCheckerCom::Change(const VString& word, int32_t start, int32_t end)
{
    VText text;
    fEditor->GetText(text);
    text.Replace(word, start, end - start);
    fEditor->SetText(text, true);
    fEditor->SetChanged(true);
}

void tbSpellCheckerCom::GetRangeToSpell(int32_t& first, int32_t& last)
{
    first = 1;
    last = fEditor->GetTextLength();
}

void tbSpellCheckerCom::GetNextSentence(int32_t first, int32_t last, VString& text)
{
    fEditor->GetText(text);
    // Both ends are included, so 3 to 7 takes 5 characters.
    text.SubString(first, last - first + 1);
}
