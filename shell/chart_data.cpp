/*
 * Turns a run's statistics JSON into ChartData for one subject and one statistic. Subjects come
 * from a fixed table of four seats and two partnerships, each with its JSON key and card count.
 * Hand statistics come from a fixed table naming the histogram paths under a seat's object and,
 * for some, a function giving random-hand way counts. ChartSubjects and ChartStatistics list only
 * what the document holds, and BuildChart checks each request against ChartStatistics before
 * dispatching to one builder: HandChart for seat histograms, or TrickChart, ClassChart,
 * MakeSacrificeChart and CorrelationChart for the double-dummy parts. Each builder finds its part
 * of the document through At, so absent data gives an empty chart or drops a series.
 */
#include "shell/chart_data.h"

#include <functional>

#include "report/random_hand_odds.h"

namespace tosk {

// The name of the series HandChart appends with the exact random-hand percentages.
const char kRandomHandSeries[] = "Random hand (exact)";

namespace {

using nlohmann::json;

// One picker subject: name is the picker text, key the member name under "seats" and "tricks", and
// cards the number passed to a statistic's way function.
struct Subject {
  const char* name;
  const char* key;
  int cards;  // 13 a seat, 26 a partnership
};
// The table's order is the picker order; ClassChart takes entries 4 and 5 as the two partnerships.
const Subject kSubjects[] = {{"North", "north", 13},      {"South", "south", 13}, {"East", "east", 13},
                             {"West", "west", 13},        {"North-South", "ns", 26},
                             {"East-West", "ew", 26}};

// Matches the picker text exactly; any other name gives null, which every caller treats as no
// data.
const Subject* FindSubject(const QString& name) {
  for (const Subject& s : kSubjects)
    if (name == QLatin1String(s.name)) return &s;
  return nullptr;
}

// A histogram of the seat statistics: one or more series read from the subject's
// object, with the random-hand odds that belong to it (none when ways is empty).
struct HandStatistic {
  const char* name;
  const char* categoryTitle;
  std::vector<std::pair<const char*, const char*>> series;  // series name, JSON path under the subject
  // Given 13 or 26 cards, the way counts per value of the statistic; an empty function means no
  // exact odds are drawn.
  std::function<WayCounts(int cards)> ways;
  // Set only for hand patterns, which ChartStatistics does not offer for a partnership.
  bool seatOnly = false;
};

const std::vector<HandStatistic>& HandStatistics() {
  // Built on the first call and shared afterwards; its order is the order of the statistics in the
  // picker.
  static const std::vector<HandStatistic> kList = {
      {"HCP", "HCP", {{"HCP", "hcp"}}, HcpWays},
      {"Suit lengths",
       "cards",
       {{"Spades", "suit_length/spades"}, {"Hearts", "suit_length/hearts"},
        {"Diamonds", "suit_length/diamonds"}, {"Clubs", "suit_length/clubs"}},
       SuitLengthWays},
      {"Suit HCP",
       "HCP in the suit",
       {{"Spades", "suit_hcp/spades"}, {"Hearts", "suit_hcp/hearts"}, {"Diamonds", "suit_hcp/diamonds"},
        {"Clubs", "suit_hcp/clubs"}},
       SuitHcpWays},
      {"Long-suit points", "points", {{"Long-suit points", "long_suit_points"}}, {}},
      {"Short-suit points", "points", {{"Short-suit points", "short_suit_points"}}, {}},
      {"HCL", "points", {{"HCL", "hcl"}}, {}},
      {"Total points", "points", {{"Total points", "total_points"}}, {}},
      {"Special points",
       "points",
       {{"Special points", "special_points"}, {"With adjustment", "special_with_adj"}, {"SPL", "spl"},
        {"SPLS", "spls"}},
       {}},
      {"Losers", "losing tricks", {{"Losers", "losing_tricks"}}, {}},
      {"Controls", "controls (A = 2, K = 1)", {{"Controls", "controls"}}, ControlWays},
      {"Hand patterns", "pattern", {{"Patterns", "patterns"}}, [](int) { return PatternWays(); }, true},
  };
  return kList;
}

// The double-dummy chart names, shared by ChartStatistics for the picker and by BuildChart for
// dispatch, so the two always agree.
const char* const kDdTricksByDenomination = "Tricks by denomination";
const char* const kDdTricksBest = "Tricks, best contract";
const char* const kDdContractClasses = "Contract classes";
const char* const kDdNtClasses = "Notrump classes";
const char* const kDdMakeSacrifice = "Make and sacrifice";
const char* const kDdCorrelation = "Metric-trick correlation";

// Walks a slash-separated path one member at a time: "suit_length/spades" gives
// j["suit_length"]["spades"]. It returns null as soon as a step is not an object or lacks the key,
// and otherwise a pointer into j that is valid as long as j is.
const json* At(const json& j, const char* path) {
  const json* node = &j;
  for (const QString& part : QString::fromLatin1(path).split(QLatin1Char('/'))) {
    const std::string key = part.toStdString();
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
  }
  return node;
}

// Anything that is not a number counts as 0, so missing or malformed counts add nothing.
qint64 Count(const json& v) { return v.is_number() ? v.get<qint64>() : 0; }

// Counts as percentages of their sum, the way the report divides.
ChartSeries Percentages(const QString& name, const QVector<qint64>& counts) {
  // The counts are kept beside the percentages for the hover text. Example: counts 1 and 3 give 25
  // and 75; all-zero counts give zeros instead of dividing by zero.
  ChartSeries s{name, {}, counts};
  qint64 total = 0;
  for (qint64 c : counts) total += c;
  for (qint64 c : counts) s.values.push_back(total > 0 ? double(c) * 100.0 / double(total) : 0.0);
  return s;
}

QVector<qint64> Counts(const json& histogram) {
  QVector<qint64> counts;
  // A missing or non-array "counts" gives an empty vector, which no category list matches, so that
  // series is dropped.
  if (const json* c = At(histogram, "counts"); c && c->is_array())
    for (const json& v : *c) counts.push_back(Count(v));
  return counts;
}

// The categories come from the first series found: label i as dump() writes it when the histogram
// has labels, otherwise the number min + i. Later series must have the same number of counts or
// they are left out.
ChartData HandChart(const json& subjectJson, const Subject& subject, const HandStatistic& stat,
                    bool randomHands) {
  ChartData d;
  d.title = QStringLiteral("%1: %2").arg(QLatin1String(subject.name), QLatin1String(stat.name));
  d.categoryTitle = QLatin1String(stat.categoryTitle);
  d.valueTitle = QStringLiteral("% of hands");
  // min from the first series' histogram. Example: a min of 0 with 41 counts gives categories "0"
  // to "40"; a min of 4 starts them at "4".
  qint64 min = 0;  // the value of the first category
  for (const auto& [name, path] : stat.series) {
    const json* h = At(subjectJson, path);
    if (!h) continue;
    const QVector<qint64> counts = Counts(*h);
    if (d.categories.isEmpty()) {
      const json* labels = At(*h, "labels");
      min = h->contains("min") ? Count((*h)["min"]) : 0;
      for (int i = 0; i < counts.size(); ++i)
        d.categories.push_back(labels && labels->is_array() && size_t(i) < labels->size()
                                   ? QString::fromStdString((*labels)[i].dump())
                                   : QString::number(min + i));
    }
    if (counts.size() == d.categories.size()) d.series.push_back(Percentages(QLatin1String(name), counts));
  }
  // Exact odds only when at least one series was read, every hand was dealt at random and the
  // statistic has a way function.
  if (d.series.isEmpty() || !randomHands || !stat.ways) return d;

  const std::vector<double> odds = Probabilities(stat.ways(subject.cards));
  ChartSeries exact{QLatin1String(kRandomHandSeries), {}, {}};
  for (int i = 0; i < d.categories.size(); ++i) {
    // Category i stands for the value min + i, which indexes the odds; a value outside the odds
    // gives 0. Example: min 0 and category 5 read odds[5], scaled to a percentage.
    const qint64 value = min + i;
    exact.values.push_back(value >= 0 && size_t(value) < odds.size() ? odds[size_t(value)] * 100.0 : 0.0);
  }
  d.series.push_back(exact);
  return d;
}

// Tricks 0..13 of one side, one series per category of the trick histograms.
ChartData TrickChart(const json& run, const Subject& side, const char* title,
                     std::initializer_list<std::pair<const char*, const char*>> series) {
  ChartData d;
  d.title = QStringLiteral("%1: %2").arg(QLatin1String(side.name), QLatin1String(title));
  d.categoryTitle = QStringLiteral("tricks");
  d.valueTitle = QStringLiteral("% of deals");
  for (int t = 0; t <= 13; ++t) d.categories.push_back(QString::number(t));
  const json* tricks = At(run, "tricks");
  if (!tricks || !tricks->contains(side.key)) return {};
  for (const auto& [name, key] : series) {
    const json* h = At((*tricks)[side.key], key);
    if (!h) continue;
    const QVector<qint64> counts = Counts(*h);
    if (counts.size() == d.categories.size()) d.series.push_back(Percentages(QLatin1String(name), counts));
  }
  return d;
}

// The deals with a make-or-sacrifice outcome under both vulnerable: the total the
// report divides every class percentage by.
qint64 SacrificeSituationDeals(const json& run) {
  // Adds up the "count" of every entry under make_sacrifice/both; an entry without a count adds 0.
  qint64 total = 0;
  if (const json* both = At(run, "make_sacrifice/both"); both && both->is_object())
    for (const auto& item : both->items()) total += Count(item.value().value("count", json(0)));
  return total;
}

// One series per partnership over five contract classes; each class count is divided by the deal
// total from SacrificeSituationDeals, not by the series' own sum. Example: a total of 200 and a
// North-South game count of 50 give 25.
ChartData ClassChart(const json& run, const char* title, const char* key) {
  static const char* const kClassKeys[5] = {"none", "partial", "game", "small_slam", "grand_slam"};
  ChartData d;
  d.title = QLatin1String(title);
  d.categoryTitle = QStringLiteral("contract");
  d.valueTitle = QStringLiteral("% of deals with a sacrifice situation");
  d.categories = {QStringLiteral("none"), QStringLiteral("partial"), QStringLiteral("game"),
                  QStringLiteral("small slam"), QStringLiteral("grand slam")};
  const json* classes = At(run, key);
  if (!classes) return {};
  const qint64 total = SacrificeSituationDeals(run);
  for (const Subject* side : {&kSubjects[4], &kSubjects[5]}) {
    if (!classes->contains(side->key)) continue;
    ChartSeries s{QLatin1String(side->name), {}, {}};
    for (const char* k : kClassKeys) {
      const qint64 c = Count((*classes)[side->key].value(k, json(0)));
      s.counts.push_back(c);
      s.values.push_back(total > 0 ? double(c) * 100.0 / double(total) : 0.0);
    }
    d.series.push_back(s);
  }
  return d;
}

// One series per outcome and one category per vulnerability. Each vulnerability's percentages are
// taken over that row's four outcome counts, so its four bars sum to 100 unless the row is empty.
// Example: 30, 10, 40 and 20 give 30, 10, 40 and 20 percent.
ChartData MakeSacrificeChart(const json& run) {
  static const char* const kSituationKeys[4] = {"none", "ns", "ew", "both"};
  static const std::pair<const char*, const char*> kOutcomes[4] = {{"North south make", "ns_make"},
                                                                   {"East west make", "ew_make"},
                                                                   {"North south sac", "ns_sac"},
                                                                   {"East west sac", "ew_sac"}};
  ChartData d;
  d.title = QLatin1String(kDdMakeSacrifice);
  d.categoryTitle = QStringLiteral("vulnerability");
  d.valueTitle = QStringLiteral("% of deals with a sacrifice situation");
  d.categories = {QStringLiteral("both not vul"), QStringLiteral("NS vul"), QStringLiteral("EW vul"),
                  QStringLiteral("both vul")};
  const json* table = At(run, "make_sacrifice");
  if (!table) return {};
  // All four series exist before the rows are read, so series k always takes kOutcomes[k]'s value
  // for each vulnerability.
  for (const auto& [name, key] : kOutcomes) d.series.push_back(ChartSeries{QLatin1String(name), {}, {}});
  for (const char* situation : kSituationKeys) {
    // A missing vulnerability row reads as an empty object, giving zero counts and zero
    // percentages.
    const json& row = table->value(situation, json::object());
    qint64 total = 0;
    for (const auto& o : kOutcomes) total += Count(row.value(o.second, json::object()).value("count", json(0)));
    for (int k = 0; k < 4; ++k) {
      const qint64 c = Count(row.value(kOutcomes[k].second, json::object()).value("count", json(0)));
      d.series[k].counts.push_back(c);
      d.series[k].values.push_back(total > 0 ? double(c) * 100.0 / double(total) : 0.0);
    }
  }
  return d;
}

// Categories are the eleven metrics and series the three contract kinds; values are the raw
// coefficients, a missing or non-numeric one read as 0, and no counts are kept.
ChartData CorrelationChart(const json& run) {
  // In the order of the report's two correlation lines.
  static const std::pair<const char*, const char*> kMetrics[] = {
      {"SPLS", "spls"},     {"SPL", "spl"},   {"SPA", "spa"}, {"SP", "sp"},   {"SShort", "sshort"}, {"SLong", "slong"},
      {"HCLS", "hcls"},     {"HCL", "hcl"},   {"HCP", "hcp"}, {"LTC", "ltc"}, {"control", "control"}};
  static const std::pair<const char*, const char*> kKinds[] = {
      {"Best contract", "best"}, {"Best suit contract", "best_suit"}, {"No trump", "notrump"}};
  ChartData d;
  d.title = QStringLiteral("North-South: metric-trick correlation");
  d.categoryTitle = QStringLiteral("metric");
  d.valueTitle = QString::fromLatin1(kCoefficientTitle);
  const json* correlation = At(run, "correlation");
  if (!correlation) return {};
  for (const auto& m : kMetrics) d.categories.push_back(QLatin1String(m.first));
  for (const auto& [name, key] : kKinds) {
    if (!correlation->contains(key)) continue;
    ChartSeries s{QLatin1String(name), {}, {}};
    for (const auto& m : kMetrics) {
      const json& v = (*correlation)[key].value(m.second, json(nullptr));
      s.values.push_back(v.is_number() ? v.get<double>() : 0.0);
    }
    d.series.push_back(s);
  }
  return d;
}

// 26 cards marks a partnership; seats have 13.
bool IsSide(const Subject& s) { return s.cards == 26; }

}  // namespace

// A seat is listed when "seats" has its key; a partnership is listed also when the run has
// "tricks", even without a seat entry.
QStringList ChartSubjects(const json& run) {
  QStringList subjects;
  const json* seats = At(run, "seats");
  for (const Subject& s : kSubjects)
    if ((seats && seats->contains(s.key)) || (IsSide(s) && At(run, "tricks")))
      subjects.push_back(QLatin1String(s.name));
  return subjects;
}

// A hand statistic is offered when its first series path exists under the subject; the
// double-dummy charts are offered only to partnerships, and only when the run has "tricks". An
// unknown subject gets an empty list.
QStringList ChartStatistics(const json& run, const QString& subjectName) {
  QStringList list;
  const Subject* subject = FindSubject(subjectName);
  if (!subject) return list;
  if (const json* seats = At(run, "seats"); seats && seats->contains(subject->key))
    for (const HandStatistic& stat : HandStatistics())
      if (!(stat.seatOnly && IsSide(*subject)) && At((*seats)[subject->key], stat.series.front().second))
        list.push_back(QLatin1String(stat.name));
  if (IsSide(*subject) && At(run, "tricks")) {
    list << QLatin1String(kDdTricksByDenomination) << QLatin1String(kDdTricksBest)
         << QLatin1String(kDdContractClasses) << QLatin1String(kDdNtClasses) << QLatin1String(kDdMakeSacrifice);
    // Only North-South is correlated.
    if (QLatin1String(subject->key) == QLatin1String("ns")) list << QLatin1String(kDdCorrelation);
  }
  return list;
}

ChartData BuildChart(const json& run, const QString& subjectName, const QString& statistic, bool randomHands) {
  const Subject* subject = FindSubject(subjectName);
  // This check guarantees that "seats" and the subject's key exist before
  // run["seats"][subject->key] is read below.
  if (!subject || !ChartStatistics(run, subjectName).contains(statistic)) return {};
  for (const HandStatistic& stat : HandStatistics())
    if (statistic == QLatin1String(stat.name)) return HandChart(run["seats"][subject->key], *subject, stat, randomHands);
  if (statistic == QLatin1String(kDdTricksByDenomination))
    return TrickChart(run, *subject, kDdTricksByDenomination,
                      {{"No trump", "notrump"}, {"Spades", "spades"}, {"Hearts", "hearts"},
                       {"Diamonds", "diamonds"}, {"Clubs", "clubs"}});
  if (statistic == QLatin1String(kDdTricksBest))
    return TrickChart(run, *subject, kDdTricksBest, {{"Best contract", "best"}, {"Best suit contract", "best_suit"}});
  if (statistic == QLatin1String(kDdContractClasses)) return ClassChart(run, kDdContractClasses, "contract_class");
  if (statistic == QLatin1String(kDdNtClasses)) return ClassChart(run, kDdNtClasses, "nt_class");
  if (statistic == QLatin1String(kDdMakeSacrifice)) return MakeSacrificeChart(run);
  if (statistic == QLatin1String(kDdCorrelation)) return CorrelationChart(run);
  return {};
}

}  // namespace tosk
