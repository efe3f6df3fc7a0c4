#include "stats/dealer.h"

#include <cstring>

#include "hand/seat_conditions.h"
#include "hand/suit_tables.h"
#include "report/deal_cards.h"

namespace tosk {
namespace {

struct CardTable {
  Card card[kDeckSize];
  CardTable() {
    for (int i = 0; i < kDeckSize; ++i) card[i] = Card{i / kRanks, i % kRanks};
  }
};
const CardTable kCardTable;

// Takes the card at position i out of the deck.
inline void TakeOut(Deck& deck, int i) { deck.cards[i] = deck.cards[--deck.count]; }

}  // namespace

void InitDeck(Deck& deck) {
  deck.count = kDeckSize;
  for (int i = 0; i < kDeckSize; ++i) deck.cards[i] = kCardTable.card[i];
}

int FindCard(const Deck& deck, int suit, int rank) {
  for (int i = 0; i < deck.count; ++i)
    if (deck.cards[i].suit == suit && deck.cards[i].rank == rank) return i;
  return -1;
}

bool RemoveCards(const Hand& hand, Deck& deck) {
  for (int k = 0; k < hand.cardCount; ++k) {
    const int i = FindCard(deck, hand.cards[k].suit, hand.cards[k].rank);
    if (i < 0) return false;
    TakeOut(deck, i);
  }
  return true;
}

void PrepareRun(const SettingsSet& settings, DealerPresets& p) {
  for (int seat = 0; seat < kSeats; ++seat)
    ResetHand(p.presetHand[seat], settings.seats[seat].main.shortSuits531 == 1);
  InitDeck(p.presetDeck);
  for (int seat = 0; seat < kSeats; ++seat) {
    p.presetFailed[seat] = 0;
    const SpecificCards& specific = settings.seats[seat].specific;
    if (!specific.InUse()) continue;
    Hand& hand = p.presetHand[seat];
    for (int i = 0; i < kDeckSize; ++i)
      if (specific.flag[i]) AddCard(hand, i / kRanks, i % kRanks);
    if (hand.cardCount <= kRanks)
      p.presetFailed[seat] = RemoveCards(hand, p.presetDeck) ? 0 : 1;
    else
      p.presetFailed[seat] = 1;
  }
}

namespace {

constexpr int kCodeSuitShift = 4;


// r mod n for 32-bit r by two multiplications instead of a division (Lemire,
// "Faster remainder by direct computation"): exact for every r and n < 2^32.
struct FastModulo {
  uint64_t magic[kDeckSize + 1];
  FastModulo() {
    magic[0] = 0;
    for (uint64_t n = 1; n <= kDeckSize; ++n) magic[n] = ~uint64_t(0) / n + 1;
  }
  uint32_t Mod(uint32_t r, uint32_t n) const {
    const uint64_t low = magic[n] * r;
    return uint32_t((static_cast<unsigned __int128>(low) * n) >> 64);
  }
};
const FastModulo kFastModulo;

}  // namespace

Dealer::Dealer(const SettingsSet& settings, const DealerPresets& presets) {
  inclusive16_ = settings.run.inclusive16Mode != 0;
  eval_ = EvalSettingsOf(settings.run, /*suitMaskForm=*/true);
  for (int seat = 0; seat < kSeats; ++seat) {
    Hand& hand = deal_.seat[seat];
    hand = presets.presetHand[seat];
    presetCount_[seat] = hand.cardCount;
    presetFailed_[seat] = presets.presetFailed[seat] != 0;
    uint16_t masks[kSuits];
    SuitMasksOf(hand, masks);
    presetMask_[seat] = 0;
    for (int s = 0; s < kSuits; ++s) presetMask_[seat] |= uint64_t(masks[s]) << (16 * s);
    seat_[seat] = MakeMatchPlan(settings.seats[seat].main, settings.seats[seat].second, inclusive16_);
    shortcut_[seat] = SeatShortcutOf(settings.seats[seat], inclusive16_, eval_);
  }
  northSouthAcceptsAll_ = AcceptsEveryHand(settings.northSouth);
  // A hand that no condition looks at beyond its HCP, neither its seat's nor its
  // partnership's (East-West has none), is not evaluated here: a found deal is counted from
  // its masks (CountDeal).
  for (int seat = 0; seat < kSeats; ++seat)
    countedOnly_[seat] = !shortcut_[seat].Matches() &&
                         (seat == kEast || seat == kWest || northSouthAcceptsAll_);
  ResetHand(deal_.northSouth, false);
  presetDeckCount_ = presets.presetDeck.count;
  presetDeckMask_ = 0;
  for (int i = 0; i < presetDeckCount_; ++i) {
    presetDeck_[i] = uint8_t(presets.presetDeck.cards[i].suit << kCodeSuitShift |
                             presets.presetDeck.cards[i].rank);
    presetDeckMask_ |= uint64_t(1) << presetDeck_[i];
  }
  deckCount_ = 0;
  northSouth_ = MakeMatchPlan(settings.northSouth.main, settings.northSouth.second, inclusive16_);
  triesPerFirstHand_ = settings.run.triesPerFirstHand;
}

int Dealer::DealCards(Seat seat, Rng& rng) {
  // The preset cards stay in front of the card list for the whole run and every
  // metric is recomputed from the masks, so restoring a hand is resetting its
  // masks. The generator and the deck count live in locals: the byte stores into
  // the deck would otherwise force them through memory on every card.
  Rng local = rng;
  uint32_t left = uint32_t(deckCount_);  // unsigned: the indexes need no sign extension
  uint64_t held = presetMask_[seat];  // suit s in bits 16 s ..
  // Each pick is the next 32-bit value of the generator (the two halves of one
  // 64-bit draw, high half first) modulo the cards left.
  auto pick = [&](uint32_t r) {
    const uint32_t i = kFastModulo.Mod(r, left);
    const uint32_t code = deck_[i];
    deck_[i] = deck_[--left];
    held |= uint64_t(1) << code;
  };
  int missing = kRanks - presetCount_[seat];
  if (missing == int(left)) {
    // The hand takes every card left (West, when no seat has fixed cards): the
    // order they would come in does not matter to a hand.
    held |= deckMask_;
    missing = left = 0;
  }
  for (; missing >= 2; missing -= 2) {
    const uint64_t r = local.Next();
    pick(uint32_t(r >> 32));
    pick(uint32_t(r));
  }
  if (missing == 1) pick(uint32_t(local.Next() >> 32));
  rng = local;
  deckCount_ = int(left);
  deckMask_ &= ~held;

  Hand& hand = deal_.seat[seat];
  hand.cardCount = kRanks;
  int hcp = 0;
  for (int s = 0; s < kSuits; ++s) {
    const uint32_t mask = uint32_t(held >> (16 * s)) & 0xFFFF;
    hand.suitMask[s] = uint16_t(mask);
    hcp += SuitMaskHcp(mask);
  }
  return hcp;
}

bool Dealer::Accepts(Seat seat, int hcp) {
  const SeatShortcut& shortcut = shortcut_[seat];
  if (shortcut.hcpFilter && !(shortcut.hcpAllowed >> hcp & 1)) return false;
  if (countedOnly_[seat]) return true;
  Hand& hand = deal_.seat[seat];
  EvaluateHand(hand, eval_);
  if (!shortcut.Matches()) return true;
  return MatchSeat(hand, seat_[seat]) == kAccept;
}

IterationOutcome Dealer::DealIteration(Rng& rng, int64_t* northTriedHcp, int64_t* southTriedHcp) {
  IterationOutcome out{kNorth, 0};
  if (triesPerFirstHand_ <= 0) return out;
  if (presetFailed_[kNorth]) {
    out.northTries = triesPerFirstHand_;
    return out;
  }
  bool north = false;
  while (!north && out.northTries < triesPerFirstHand_) {
    std::memcpy(deck_, presetDeck_, sizeof deck_);
    deckCount_ = presetDeckCount_;
    deckMask_ = presetDeckMask_;
    ++out.northTries;
    const int hcp = DealCards(kNorth, rng);
    ++northTriedHcp[hcp];
    north = Accepts(kNorth, hcp);
  }
  if (!north) return out;

  out.failedSeat = kSouth;
  if (presetFailed_[kSouth]) return out;
  const int southHcp = DealCards(kSouth, rng);
  ++southTriedHcp[southHcp];
  if (!Accepts(kSouth, southHcp)) return out;
  Hand& pair = deal_.northSouth;
  if (!northSouthAcceptsAll_) {
    BuildPartnership(pair, deal_.seat[kNorth], deal_.seat[kSouth], eval_);
    if (MatchSeat(pair, northSouth_) != kAccept) return out;
  }

  for (int s = kEast; s <= kWest; ++s) {  // East, then West
    const Seat seat = Seat(s);
    out.failedSeat = seat;
    if (presetFailed_[seat] || !Accepts(seat, DealCards(seat, rng))) return out;
  }
  out.failedSeat = kDealFound;
  return out;
}

}  // namespace tosk
