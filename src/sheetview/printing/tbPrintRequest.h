// How a document is to be printed.
#pragma once

#include <cstdint>

struct tbPrintRequest {
    bool fPageSetup = false; ///< The paper dialog comes first. It always does when a document is first printed.
    bool fJobDialog = false;
    int32_t fSinglePage = 0; ///< 0 for the job's pages.
    bool fPaintCells = true;
    bool fCountPages = false; ///< The job dialog, a single page and a text with the page count imply it.
};
