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
constexpr std::uint32_t kCacheFormat = 1;

// Native byte order: the cache never leaves the machine that wrote it.
struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t meshVersion;  // the library's data version
  std::uint64_t key;
  std::uint64_t size;
  std::uint64_t checksum;
};

}  // namespace

std::filesystem::path NavMeshCacheFile(const std::filesystem::path& directory, std::uint64_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
  return directory / name;
}

NavMeshCacheRead ReadNavMeshCache(const std::filesystem::path& file, std::uint64_t key) {
  NavMeshCacheRead read;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return read;
  read.outcome = NavMeshCacheRead::Outcome::Unusable;
  if (!std::filesystem::is_regular_file(file, error)) {
    read.problem = "it is not a regular file";
    return read;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && in.fail()) {
    read.problem = "it cannot be read";
    return read;
  }
  Header header;
  if (bytes.size() < sizeof header) {
    read.problem = "it is shorter than its header";
    return read;
  }
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) read.problem = "it is not a navigation cache file";
  else if (header.format != kCacheFormat || header.meshVersion != DT_NAVMESH_VERSION)
    read.problem = "it was written by another version";
  else if (header.key != key) read.problem = "it holds another level's mesh";
  else if (header.size != bytes.size() - sizeof header) read.problem = "it is truncated or has extra bytes";
  else if (header.checksum != Fnv1a64(bytes.data() + sizeof header, header.size)) read.problem = "its checksum is wrong";
  if (!read.problem.empty()) return read;
  read.outcome = NavMeshCacheRead::Outcome::Loaded;
  read.tile.assign(bytes.begin() + sizeof header, bytes.end());
  return read;
}

std::string WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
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
  if (!tile.empty()) std::memcpy(contents.data() + sizeof header, tile.data(), tile.size());
  const AtomicWriteResult written = WriteFileAtomically(file, contents);
  if (written.ok) return {};
  return written.error.empty() ? "writing '" + file.string() + "' failed" : written.error;
}

}  // namespace tiptoe
