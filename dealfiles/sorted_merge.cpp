/*
 * Merges two runs of PBB records, each sorted by deal key, into one sorted output. Three input
 * adapters share the Advance/record/head shape: records from a RecordReader, records in memory
 * visited through an index order, and records laid out in sequence. The Merge template runs over
 * any of them. When two keys are equal, one copy goes to the output and the other to dup, which
 * gives the duplicate count. Progress is reported through a callback every 65536 records written
 * and once at the end.
 */
#include "dealfiles/sorted_merge.h"

#include "dealfiles/deal_key.h"
#include "dealfiles/pbb_record.h"

namespace tosk {
namespace {

// One input of the merge: its current record and the key of its first hand.
struct FileInput {
  RecordReader& reader;
  // Records rejected by CheckPbb also count against left, so count bounds the records read, not
  // the records used.
  uint64_t left;  // records still to take after the current one
  const uint8_t* record = nullptr;
  uint64_t head = 0;

  FileInput(RecordReader& r, uint64_t count) : reader(r), left(count) { Advance(); }
  void Advance() {
    do {
      record = left > 0 ? reader.Next() : nullptr;
      if (!record) {
        left = 0;
        return;
      }
      --left;
    } while (CheckPbb(record) != RecordStatus::kOk);
    head = DealKeyPart(record);
  }
};

struct MemoryInput {
  const uint8_t* records;
  const uint32_t* order;
  uint32_t left;
  const uint8_t* record = nullptr;
  uint64_t head = 0;

  MemoryInput(const uint8_t* r, const uint32_t* o, uint32_t count) : records(r), order(o), left(count) {
    Advance();
  }
  void Advance() {
    if (left == 0) {
      record = nullptr;
      return;
    }
    --left;
    // The records are visited in the order given by the index list, not in their storage order.
    record = records + size_t(*order++) * kPbbRecordSize;
    head = DealKeyPart(record);
  }
};

struct SequentialInput {
  // This is a reference to the caller's pointer. Each Advance moves it one record on, so after the
  // merge the caller's pointer is just past the records taken.
  const uint8_t*& next;
  uint64_t left;
  const uint8_t* record = nullptr;
  uint64_t head = 0;

  SequentialInput(const uint8_t*& p, uint64_t count) : next(p), left(count) { Advance(); }
  void Advance() {
    if (left == 0) {
      record = nullptr;
      return;
    }
    --left;
    record = next;
    next += kPbbRecordSize;
    head = DealKeyPart(record);
  }
};

// <0, 0, >0 as a's key is below, equal to or above b's.
template <class Input>
inline int Compare(const Input& a, const Input& b) {
  if (a.head != b.head) return a.head < b.head ? -1 : 1;
  // Only equal heads reach this point, and then the key bytes from offset 8 up to kPbbKeySize
  // decide.
  return CompareDealKey(a.record + 8, b.record + 8, kPbbKeySize - 8);
}

// Calls progress(written) now and then.
template <class Input, class Progress>
MergeCounts Merge(Input& inA, Input& inB, RecordWriter& out, RecordWriter& dup, Progress&& progress) {
  MergeCounts counts;
  auto publish = [&] { progress(counts.written); };
  while (inA.record && inB.record) {
    int c = Compare(inA, inB);
    if (c != 0) {
      // Random keys make this choice unpredictable: select without a branch.
      Input* smaller = c < 0 ? &inA : &inB;
      out.Write(smaller->record, kPbbRecordSize);
      smaller->Advance();
    } else {
      ++counts.duplicates;
      // For equal keys, inA's record goes to dup and inB's record goes to the output. Both inputs
      // then advance, so each key is written to the output once.
      dup.Write(inA.record, kPbbRecordSize);
      out.Write(inB.record, kPbbRecordSize);
      inA.Advance();
      inB.Advance();
    }
    // Equal keys count as one written record.
    if ((++counts.written & 0xFFFF) == 0) publish();
  }
  for (Input* rest : {&inA, &inB}) {
    while (rest->record) {
      out.Write(rest->record, kPbbRecordSize);
      rest->Advance();
      if ((++counts.written & 0xFFFF) == 0) publish();
    }
  }
  publish();
  return counts;
}

}  // namespace

MergeCounts MergeSortedRuns(RecordReader& a, uint64_t countA, RecordReader& b, uint64_t countB,
                            RecordWriter& out, RecordWriter& dup, RunControl& control,
                            bool countProgress) {
  FileInput inA(a, countA), inB(b, countB);
  // Progress is published in batches: the merge is the inner loop.
  uint64_t published = 0;
  return Merge(inA, inB, out, dup, [&](uint64_t written) {
    // Only the change since the last call is added to the shared counter, which keeps the total
    // correct across the batched calls.
    if (countProgress) control.progressDone.fetch_add(int64_t(written - published), std::memory_order_relaxed);
    published = written;
  });
}

MergeCounts MergeSortedRuns(const uint8_t* recordsA, const uint32_t* orderA, uint32_t countA,
                            const uint8_t* recordsB, const uint32_t* orderB, uint32_t countB,
                            RecordWriter& out, RecordWriter& dup) {
  MemoryInput inA(recordsA, orderA, countA), inB(recordsB, orderB, countB);
  return Merge(inA, inB, out, dup, [](uint64_t) {});
}

MergeCounts MergeSortedRuns(const uint8_t*& a, uint64_t countA, const uint8_t*& b, uint64_t countB,
                            RecordWriter& out, RecordWriter& dup) {
  SequentialInput inA(a, countA), inB(b, countB);
  return Merge(inA, inB, out, dup, [](uint64_t) {});
}

}  // namespace tosk
