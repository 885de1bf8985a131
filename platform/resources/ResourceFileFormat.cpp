/*
 * Turns a list of resources into one block of bytes and back, both in memory; the decoder reads
 * the fields in the order in which the encoder writes them.
 */
#include "platform/resources/ResourceFileFormat.h"

#include "platform/base/BigEndian.h"

namespace platform {

constexpr OSType kMagic = FourCC("ZRES");

std::string EncodeResourceFile(const std::vector<StoredResource>& resources)
{
    ByteWriter out;
    out.U32(kMagic).U32(uint32_t(resources.size()));
    for (const auto& [type, id, name, data] : resources)
        out.U32(type).I16(id).PString(name).U32(uint32_t(data.size())).Text(data);
    return {out.Data().begin(), out.Data().end()};
}

std::optional<std::vector<StoredResource>> DecodeResourceFile(std::string_view bytes)
{
    std::vector<StoredResource> resources;
    if (bytes.empty())
        return resources;

    ByteReader in(bytes.data(), bytes.size());
    if (in.U32() != kMagic)
        return std::nullopt;
    // Stops at the first failed read, so that a damaged count of billions doesn't fill the memory;
    // the check below then drops what was read so far.
    for (uint32_t left = in.U32(); left > 0 && !in.Failed(); --left) {
        StoredResource& resource = resources.emplace_back();
        resource.type = in.U32();
        resource.id = in.I16();
        resource.name = in.PString();
        resource.data = in.Text(in.U32());
    }
    if (in.Failed())
        return std::nullopt;
    return resources;
}

} // namespace platform
