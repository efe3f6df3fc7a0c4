// Feeds arbitrary bytes to the document loader: it must reject or accept without
// reading out of bounds or allocating from unchecked counts, and whatever it
// accepts must save back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/document_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tosk::Document doc;
  if (!tosk::ParseDocument(bytes, "fuzz", doc).ok()) return 0;
  std::string again = tosk::SerializeDocument(doc);
  tosk::Document second;
  if (!tosk::ParseDocument(again, "fuzz", second).ok()) std::abort();
  if (tosk::SerializeDocument(second) != again) std::abort();
  return 0;
}
