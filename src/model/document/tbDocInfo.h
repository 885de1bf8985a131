// What a document says about itself.
#pragma once

#include "core/strings/VString.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"

// Holds a document's title, subject, author, company and note, with the dates and times of its
// creation and last change. A new object is already stamped, since its constructor runs New. The
// setters leave the modification stamp alone: only New, Save and FromStream touch it.
class tbDocInfo {
public:
    tbDocInfo() { New(); }

    /// Empties the texts; the document was created and modified now.
    void New();
    /// The document was modified now.
    void Save();

    const VString& GetTitle() const { return fTitle; }
    const VString& GetSubject() const { return fSubject; }
    const VString& GetAuthor() const { return fAuthor; }
    const VString& GetCompany() const { return fCompany; }
    const VString& GetNote() const { return fNote; }
    const VDate& GetCreationDate() const { return fCreationDate; }
    const VHour& GetCreationTime() const { return fCreationTime; }
    const VDate& GetModificationDate() const { return fModificationDate; }
    const VHour& GetModificationTime() const { return fModificationTime; }

    void SetTitle(const VString& text) { fTitle = text; }
    void SetSubject(const VString& text) { fSubject = text; }
    void SetAuthor(const VString& text) { fAuthor = text; }
    void SetCompany(const VString& text) { fCompany = text; }
    void SetNote(const VString& text) { fNote = text; }

    // Writes a version word and then the fields, in the order in which FromStream reads them back.
    void ToStream(VStream* stream) const;
    /// Throws kNewerVersion.
    void FromStream(VStream* stream);

private:
    // Self is deduced as const or not, so that ToStream and FromStream can share one walk.
    template <class Self, class Visit>
    static void VisitFields(Self& info, Visit visit);

    VText fTitle;
    VText fSubject;
    VText fAuthor;
    VText fCompany;
    VText fNote;
    VDate fCreationDate;
    VHour fCreationTime;
    VDate fModificationDate;
    VHour fModificationTime;
};
