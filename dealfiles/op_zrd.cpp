// "Convert zrd to pbb" and "Convert pbb to zrd": Richard Pavlicek's solved-deal
// library and the binary records, both ways, record for record.
#include <sys/stat.h>

#include "dealfiles/file_op_context.h"
#include "dealfiles/pbb_record.h"
#include "dealfiles/record_conversion.h"
#include "dealfiles/zrd_record.h"

namespace tosk {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The library is built on Windows as "rpdd.zrd"; tosk writes ".ZRD". Either is
// read, the upper-case name first; a missing file is reported under that name.
std::string ZrdInputPath(const std::string& base) {
  const std::string upper = WithExtension(base, ".ZRD");
  const std::string lower = WithExtension(base, ".zrd");
  return !Exists(upper) && Exists(lower) ? lower : upper;
}

}  // namespace

void ConvertZrdToPbb(FileOpContext& ctx) {
  ConvertRecords<ZrdRecord, PbbRecord>(ctx, ZrdInputPath(ctx.names.input3), WithExtension(ctx.names.output3, ".PBB"),
                                       ZrdToPbb, nullptr);
}

void ConvertPbbToZrd(FileOpContext& ctx) {
  ConvertRecords<PbbRecord, ZrdRecord>(ctx, WithExtension(ctx.names.input3, ".PBB"),
                                       WithExtension(ctx.names.output3, ".ZRD"), PbbToZrd, nullptr);
}

}  // namespace tosk
