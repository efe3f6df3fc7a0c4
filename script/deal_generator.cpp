#include "script/deal_generator.h"

#include <algorithm>

namespace tosk::script {
namespace {
constexpr uint64_t kSuitBits = 0x1FFF;
constexpr uint64_t kDeckMask = kSuitBits | kSuitBits << 16 | kSuitBits << 32 | kSuitBits << 48;

// Moves k cards picked at random from the set pool (at least k cards) into hand.
inline void TakeRandom(uint64_t& pool, uint64_t& hand, int k, Rng& rng) {
  uint8_t cards[52];
  int n = 0;
  for (uint64_t m = pool; m; m &= m - 1) cards[n++] = uint8_t(__builtin_ctzll(m));
  for (int i = 0; i < k; ++i) {
    const int j = i + int(Scale(uint32_t(rng.Next() >> 32), uint32_t(n - i)));
    const uint8_t c = cards[j];
    cards[j] = cards[i];
    cards[i] = c;
    hand |= uint64_t(1) << c;
    pool &= ~(uint64_t(1) << c);
  }
}
}  // namespace

DealGenerator::DealGenerator(const Predeal& predeal) {
  uint64_t held = 0;
  for (int seat = 0; seat < kCompasses; ++seat) {
    predealt_[seat] = predeal.cards[seat];
    held |= predeal.cards[seat];
    missing_[seat] = 13 - __builtin_popcountll(predeal.cards[seat]);
    for (int suit = 0; suit < 4; ++suit) {
      length_[seat][suit] = predeal.length[seat][suit];
      lengths_ = lengths_ || length_[seat][suit] >= 0;
    }
  }
  freeMask_ = kDeckMask & ~held;
  // Seats with more fixed suits take the rest of their hands first.
  int fixedSuits[kCompasses];
  for (int seat = 0; seat < kCompasses; ++seat) {
    order_[seat] = seat;
    fixedSuits[seat] = 0;
    for (int suit = 0; suit < 4; ++suit) fixedSuits[seat] += length_[seat][suit] >= 0;
  }
  std::stable_sort(order_, order_ + kCompasses, [&](int a, int b) { return fixedSuits[a] > fixedSuits[b]; });
  for (uint64_t m = freeMask_; m; m &= m - 1) free_[freeCount_++] = uint8_t(__builtin_ctzll(m));
}

void DealGenerator::Deal(Rng& rng, DealMasks& deal) {
  if (lengths_) {
    DealWithLengths(rng, deal);
    return;
  }
  // A partial shuffle of the free cards: North, East and South draw theirs, West
  // takes what is left. Each draw is one 32-bit half of the generator's output.
  uint8_t deck[52];
  for (int i = 0; i < freeCount_; ++i) deck[i] = free_[i];
  uint32_t left = uint32_t(freeCount_);
  Rng local = rng;
  uint64_t remaining = freeMask_;
  for (int seat = 0; seat < kW; ++seat) {
    uint64_t hand = predealt_[seat];
    int k = missing_[seat];
    auto pick = [&](uint32_t r) {
      const uint32_t i = Scale(r, left);
      hand |= uint64_t(1) << deck[i];
      deck[i] = deck[--left];
    };
    for (; k >= 2; k -= 2) {
      const uint64_t r = local.Next();
      pick(uint32_t(r >> 32));
      pick(uint32_t(r));
    }
    if (k) pick(uint32_t(local.Next() >> 32));
    deal.hand[seat] = hand;
    remaining &= ~hand;
  }
  deal.hand[kW] = predealt_[kW] | remaining;
  rng = local;
}

void DealGenerator::DealWithLengths(Rng& rng, DealMasks& deal) {
  for (;;) {
    uint64_t pool = freeMask_;
    uint64_t hands[kCompasses];
    uint64_t allowed[kCompasses];
    // First the suits whose length is given, from that suit's free cards.
    for (int seat = 0; seat < kCompasses; ++seat) {
      hands[seat] = predealt_[seat];
      allowed[seat] = kDeckMask;
      for (int suit = 0; suit < 4; ++suit) {
        if (length_[seat][suit] < 0) continue;
        const uint64_t suitBits = kSuitBits << (16 * suit);
        allowed[seat] &= ~suitBits;
        const int need = length_[seat][suit] - __builtin_popcountll(hands[seat] & suitBits);
        uint64_t suitPool = pool & suitBits;
        TakeRandom(suitPool, hands[seat], need, rng);
        pool = (pool & ~suitBits) | suitPool;
      }
    }
    // Then the rest of each hand from the suits left free for it, the seats with
    // fixed suits first: the others can take whatever they leave. A seat left
    // short of cards it may take starts the deal again (only possible when two
    // seats have fixed suits).
    bool dealt = true;
    for (int k = 0; k < kCompasses && dealt; ++k) {
      const int seat = order_[k];
      uint64_t mine = pool & allowed[seat];
      const int need = 13 - __builtin_popcountll(hands[seat]);
      if (__builtin_popcountll(mine) < need) {
        dealt = false;
        break;
      }
      const uint64_t before = hands[seat];
      TakeRandom(mine, hands[seat], need, rng);
      pool &= ~(hands[seat] & ~before);
    }
    if (!dealt) continue;
    for (int seat = 0; seat < kCompasses; ++seat) deal.hand[seat] = hands[seat];
    return;
  }
}

}  // namespace tosk::script
