/*
 * Both functions only set error to a message naming the path and return false; the document is
 * never read or changed.
 */
#include "stats/document_file.h"

namespace tosk {

bool LoadDocument(const std::string& path, Document&, std::string& error) {
  error = path + ": .tos documents are not supported yet";
  return false;
}

bool SaveDocument(const std::string& path, const Document&, std::string& error) {
  error = path + ": .tos documents are not supported yet";
  return false;
}

}  // namespace tosk
