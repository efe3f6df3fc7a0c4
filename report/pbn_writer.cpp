/*
 * Turns deals into PBN records and streams them through an AtomicFile, so the deal file is built
 * under a temporary name. ok_ is sticky: Open resets it, a failed write clears it, and Complete
 * and Close report it. Batch loops can therefore ignore each WriteDeal result. Complete finishes
 * the temporary but leaves the old file in place; Close then commits it, or Abandon drops it.
 */
#include "report/pbn_writer.h"

namespace tosk {
namespace {

// Suits go in mask order, joined by '.'. A suit for which SuitLetters yields no letters leaves two
// dots side by side.
void AppendHandText(std::string& out, const uint16_t mask[kSuits]) {
  char letters[kRanks];
  for (int s = 0; s < kSuits; ++s) {
    if (s) out += '.';
    out.append(letters, size_t(SuitLetters(mask[s], letters)));
  }
}

void AppendTag(std::string& out, const char* tag, const std::string& value) {
  out += '[';
  out += tag;
  out += " \"";
  out += value;
  out += "\"]\r\n";
}

}  // namespace

std::string PbnRecord(int board, const DealCards& deal, const char* date) {
  // The tag lists the hands clockwise from its first seat, North.
  constexpr Compass kFirst = kN;
  std::string dealText = {kCompassLetters[kFirst], ':'};
  for (int listed = 0; listed < kCompasses; ++listed) {
    if (listed) dealText += ' ';
    // CompassOfListed turns a position in the list into a compass point, and SeatOf turns that
    // into the DealCards seat index, whose order differs from the list's.
    AppendHandText(dealText, deal.SeatHand(SeatOf(CompassOfListed(kFirst, listed))));
  }
  std::string out;
  out.reserve(400);
  AppendTag(out, "Event", "Zorvan Bridge simulation system");
  AppendTag(out, "Site", "Zorvan statistical analysis");
  AppendTag(out, "Date", date);
  AppendTag(out, "Board", std::to_string(board));
  AppendTag(out, "West", "Zorvan");
  AppendTag(out, "North", "Quenna");
  AppendTag(out, "East", "Tavio");
  AppendTag(out, "South", "Losinda");
  AppendTag(out, "Dealer", "N");
  AppendTag(out, "Vulnerable", "None");
  AppendTag(out, "Deal", dealText);
  AppendTag(out, "Scoring", "IMP");
  AppendTag(out, "Declarer", "");
  AppendTag(out, "Contract", "");
  AppendTag(out, "Result", "");
  out += "\r\n";
  return out;
}

bool PbnWriter::Open(const std::string& path) {
  ok_ = file_.Open(path);
  return ok_;
}

bool PbnWriter::WriteDeal(int board, const DealCards& deal, const char* date) {
  if (!file_.IsOpen()) return false;
  if (!file_.Write(PbnRecord(board, deal, date))) ok_ = false;
  return ok_;
}

bool PbnWriter::WriteFirstAndClose(const std::vector<DealCards>& deals, size_t count, const char* date) {
  // Boards are numbered from 1 over the first min(count, deals.size()) deals. A failed write shows
  // up through ok_ when Close returns.
  for (size_t k = 0; k < deals.size() && k < count; ++k) WriteDeal(int(k) + 1, deals[k], date);
  return Close();
}

bool PbnWriter::Complete() {
  // Not open means the file was already completed, abandoned or never opened. This returns true
  // only when an earlier completion succeeded and its temporary is still waiting.
  if (!file_.IsOpen()) return ok_ && file_.IsPending();
  if (!file_.Close()) ok_ = false;
  return ok_;
}

bool PbnWriter::WriteFirstAndComplete(const std::vector<DealCards>& deals, size_t count, const char* date) {
  for (size_t k = 0; k < deals.size() && k < count; ++k) WriteDeal(int(k) + 1, deals[k], date);
  return Complete();
}

bool PbnWriter::Close() {
  // When nothing is pending (never opened, already committed, or abandoned), ok_ is returned as it
  // was. Otherwise Commit closes the temporary and renames it over the old file.
  if (!file_.IsPending()) return ok_;
  if (!file_.Commit()) ok_ = false;
  return ok_;
}

}  // namespace tosk
