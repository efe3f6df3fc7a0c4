// The malformed records found in one input: counted, and the first few kept by
// number and fault for the report and the operation's messages. Fixed size: a
// pass over millions of records keeps it without allocating.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "dealfiles/record_status.h"

namespace tosk {

struct MalformedRecords {
  static constexpr size_t kNamed = 20;  // as many as the messages list
  struct Named {
    uint64_t number;  // in the input, counted from 1
    RecordStatus status;
  };
  uint64_t count = 0;
  std::array<Named, kNamed> first{};

  void Add(uint64_t number, RecordStatus status) {
    if (count < kNamed) first[size_t(count)] = {number, status};
    ++count;
  }
  size_t named() const { return count < kNamed ? size_t(count) : kNamed; }
  // Those found in a later stretch of the same input.
  void Append(const MalformedRecords& later);
};

// Checks the 42-byte records records[0, count), numbered from firstNumber on in
// their input (CheckPbb): the malformed ones go to malformed, the good ones close
// up in their order. Returns how many are left.
size_t DropMalformedPbb(uint8_t* records, size_t count, uint64_t firstNumber, MalformedRecords& malformed);

}  // namespace tosk
