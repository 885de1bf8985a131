/*
 * Maps a whole regular file for reading; fBase and fLength are set together, once the mapping has
 * succeeded, so Bytes() otherwise gives an empty span.
 */
#include "platform/files/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

MappedFile::MappedFile(const FSRef& file)
{
    fDescriptor = open(file.NativePath().c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    // mmap refuses a length of zero, so an empty file has to stop here.
    if (fDescriptor < 0 || fstat(fDescriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0)
        return;
    void* base = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_SHARED, fDescriptor, 0);
    if (base == MAP_FAILED)
        return;
    fBase = base;
    fLength = static_cast<size_t>(status.st_size);
}

MappedFile::~MappedFile()
{
    if (fBase)
        munmap(fBase, fLength);
    if (fDescriptor >= 0)
        close(fDescriptor);
}

} // namespace platform
