/*
 * Stores a baked tile as a fixed header followed by the raw tile bytes, and hands the bytes back
 * only when the header matches them. Reading checks the length before the header is copied out,
 * and the stored size before the checksum uses it, so the order of the tests matters. Writing
 * fills in the same fields from the tile and passes the whole file on as one block.
 */
#include "platform/navigation/internal/nav_mesh_cache.h"

#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/navigation/nav_geometry.h"
#include "platform/storage/atomic_file.h"

namespace tiptoe {
namespace {

constexpr char kMagic[8] = {'T', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when the header's layout changes, so that older files are refused instead of misread.
constexpr std::uint32_t kCacheFormat = 1;

// Native byte order: the cache never leaves the machine that wrote it.
struct Header {
  // Copied to and from disk as raw bytes. The fields' order and sizes are the file format.
  char magic[8];
  std::uint32_t format;
  std::uint32_t meshVersion;  // the library's data version
  // Kept here as well as in the file name, so a renamed file is noticed.
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;
};

}  // namespace

std::filesystem::path NavMeshCacheFile(const std::filesystem::path& directory, std::uint64_t key) {
  char name[32];
  // The name takes 28 characters and a terminator, which fits in 32. Key 255 gives
  // navmesh-00000000000000ff.bin.
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return directory / name;
}

Result<std::optional<std::vector<unsigned char>>> ReadNavMeshCache(const std::filesystem::path& file,
                                                                   std::uint64_t key) {
  using Read = Result<std::optional<std::vector<unsigned char>>>;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::optional<std::vector<unsigned char>>();
  if (!std::filesystem::is_regular_file(file, error)) return Read::Fail("it is not a regular file");
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the buffer directly and leave the stream's flags alone, so this catches a
  // file that did not open.
  if (!in.eof() && in.fail()) return Read::Fail("it cannot be read");
  Header header;
  if (bytes.size() < sizeof header) return Read::Fail("it is shorter than its header");
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return Read::Fail("it is not a navigation cache file");
  if (header.format != kCacheFormat || header.meshVersion != DT_NAVMESH_VERSION)
    return Read::Fail("it was written by another version");
  if (header.key != key) return Read::Fail("it holds another level's mesh");
  // The subtraction cannot wrap, because the length was checked against the header above.
  if (header.size != bytes.size() - sizeof header) return Read::Fail("it is truncated or has extra bytes");
  if (header.checksum != Fnv1a64(bytes.data() + sizeof header, header.size)) return Read::Fail("its checksum is wrong");
  return std::optional(std::vector<unsigned char>(bytes.begin() + sizeof header, bytes.end()));
}

Status WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                         const std::vector<unsigned char>& tile) {
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = kCacheFormat;
  header.meshVersion = DT_NAVMESH_VERSION;
  header.key = key;
  header.size = tile.size();
  header.checksum = Fnv1a64(tile.data(), tile.size());
  std::string contents(sizeof header + tile.size(), '\0');
  std::memcpy(contents.data(), &header, sizeof header);
  // An empty vector may give a null pointer, which memcpy does not allow even for zero bytes.
  if (!tile.empty()) std::memcpy(contents.data() + sizeof header, tile.data(), tile.size());
  return WriteFileAtomically(file, contents);
}

}  // namespace tiptoe
