// One use of a print session, which stays open for as long as this lives.
#pragma once

#include <cstdint>
#include <functional>

class tbTabulon;
class VPainter;
class VPrintSession;

class PrintJob {
public:
    /// As the number of pages.
    static constexpr int32_t kUncounted = -1;

    PrintJob(tbTabulon& view, VPrintSession& session);
    PrintJob(const PrintJob&) = delete;
    ~PrintJob();

    /// All three answer false when the user cancels, and tell a language call's OK variable. The dialogs answer false
    /// too when the host refuses the printer, as it does while another job holds it; that is told as an error.
    bool RunPaperDialog();
    bool RunJobDialog();
    /// Asks for a file, if the job is to go to one and has none.
    bool SettleDestination();

    /// The pages that the job asks for, out of `pageCount`.
    void GetPages(int32_t pageCount, int32_t& first, int32_t& last);
    /// Draws each page through `paint`, until the job is cancelled. Nothing is made for no pages. A job for a file
    /// that can't be made reports a file failure, and one without the printer its own error; one that memory can't
    /// hold throws `std::bad_alloc`, and a job that fails leaves no file.
    void Print(int32_t first, int32_t last, const std::function<void(VPainter&, int32_t page)>& paint);

private:
    bool Report(bool accepted) const;
    /// Tells why, when the job can't have the printer: the host has refused it, or another job of the area has it.
    bool IsRefused(bool dialog);

    tbTabulon& fView;
    VPrintSession& fSession;
    bool fBusy;
    bool fOpen;
    bool fPrinting = false;
};
