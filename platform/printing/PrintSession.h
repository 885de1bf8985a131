// Printing, which makes a PDF file. A session prints one document at a time, a page at a time.
// The file appears, whole, when the document ends; a job that fails, is cancelled or whose process is killed leaves
// none. After each page a press of Escape cancels the job, and the progress hook hears how far it has come. What memory
// can't hold throws `std::bad_alloc`; a document that meets it while it has begun is dropped, and leaves no file.
#pragma once

#include "platform/graphics/Ports.h"
#include "platform/printing/PrintSettings.h"

#include <functional>
#include <string>

namespace platform {

class PrintSession;

enum class PrintError : int16_t { None = 0, OutOfOrder = 1, CannotWrite = 2, Cancelled = 128 };

/// A session with one reference.
PrintSession* PMCreateSession();
void PMRetain(PrintSession* session);
/// The last release drops a document that has not ended.
void PMRelease(PrintSession* session);

/// Clears the session's error. Fails if the file can't be made.
PrintError PMSessionBeginDocument(PrintSession* session, const PrintSettings& settings);
PrintError PMSessionBeginPage(PrintSession* session, const PageFormat& format);
/// The port of the page that has begun, with the adjusted page rectangle as its bounds; otherwise null.
/// It is in a new port's state at each page, and lives as long as the session.
GrafPtr PMSessionGetGraphicsContext(PrintSession* session);
/// For the port of a page: what is drawn from now on lands that far on in the page, in its units, so that a page
/// larger than the plane of a port's coordinates can be drawn a part at a time. False, and nothing done, for any
/// other port. Each page starts at (0, 0).
bool PMSetPageOrigin(GrafPtr port, int32_t h, int32_t v);
PrintError PMSessionEndPage(PrintSession* session);
/// Ends an open page too. A document without pages leaves no file.
PrintError PMSessionEndDocument(PrintSession* session);

/// The first error since the document began.
PrintError PMSessionError(const PrintSession* session);
/// With `PrintError::Cancelled`, cancels the job.
void PMSessionSetError(PrintSession* session, PrintError error);

/// Hears of each page that a job has ended, and of its end (`ended`, with the count of its pages). An answer of
/// false cancels the job.
using PrintProgress = std::function<bool(const std::string& jobName, uint32_t pages, bool ended)>;
/// Null for none.
void InstallPrintProgress(PrintProgress progress);

/// Where jobs without a destination go, under their job's name, never replacing a file. Made when needed.
/// Until it is set, or when set empty, it is "Print Jobs" in the user's home folder.
void SetSpoolFolder(std::string path);
/// The ordinary path of the file that was printed last; empty if there is none.
const std::string& GetLastPrintedFile();

} // namespace platform
