// The quick test of CheckPbb for processors with POPCNT (built with -mpopcnt;
// chosen at run time by pbb_record.cpp): sound records, nearly all of a file,
// pass in a few instructions; any other goes to the full check, which names the
// fault.
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace tosk {

bool IsSoundPbbPopcnt(const uint8_t* record) {
  uint64_t hand[4];
  std::memcpy(hand, record, sizeof hand);  // little-endian: suit s in bits 16 s ..
  // Four hands that share no card and hold the 52 cards between them hold 13
  // each once three of them do.
  const uint64_t all = hand[0] | hand[1] | hand[2] | hand[3];
  const uint64_t twice = (hand[0] & hand[1]) | (hand[0] & hand[2]) | (hand[0] & hand[3]) | (hand[1] & hand[2]) |
                         (hand[1] & hand[3]) | (hand[2] & hand[3]);
  const uint64_t counts = uint64_t(__builtin_popcountll(hand[0]) ^ 13) | uint64_t(__builtin_popcountll(hand[1]) ^ 13) |
                          uint64_t(__builtin_popcountll(hand[2]) ^ 13);
  // A trick count above 13 is a nibble with its three high bits set.
  uint64_t low;
  uint16_t high;
  std::memcpy(&low, record + 32, sizeof low);
  std::memcpy(&high, record + 40, sizeof high);
  const uint64_t over =
      ((low & low >> 1 & low >> 2) & 0x2222222222222222u) | ((high & high >> 1 & high >> 2) & 0x2222u);
  return ((all ^ 0x1FFF1FFF1FFF1FFFu) | twice | counts | over) == 0;
}

}  // namespace tosk

#endif
