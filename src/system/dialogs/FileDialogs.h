// Runs the open and save dialogs, keeping the host's other processes alive meanwhile.
#pragma once

#include <memory>

class VFile;
class VGetFileDialogFilter;
class VPutFileDialogFilter;
class VString;
template <class T>
class VArrayListPtrOf;

/// The first chosen file; null when cancelled. `files`, when given, receives a new file for every chosen item.
std::unique_ptr<VFile> MAC_RunGetFileDialog(VGetFileDialogFilter* filter, VArrayListPtrOf<VFile*>* files);

/// The file to save, with the type and creator of the chosen entry and not yet created; null when cancelled.
std::unique_ptr<VFile> MAC_RunPutFileDialog(const VString* proposedName, VPutFileDialogFilter* filter);
