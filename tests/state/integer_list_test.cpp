/*
 * Tests TIntegerList, a growing array of 32-bit integers that can keep itself sorted up or down,
 * with or without duplicates. Most tests build a list with make, run one operation and compare the
 * contents through items_of, or through bytes_of when the sort type matters too. The sort type
 * decides much of the behavior: Add searches for its place in a sorted list, Insert, Exchange and
 * Move are refused there, and SetSortType may sort and remove duplicates. Refused calls and bad
 * streams must raise EListError and leave the list as it was.
 */
#include "engine/state/integer_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "tests/support/temp_folder.hpp"

namespace quillo {
namespace {

using enum TIntegerSortOption;
using Items = std::vector<int32_t>;

// A list holding `items` in this order, then switched to `sorttype`.
TIntegerList make(const Items& items, TIntegerSortOption sorttype = IntegerSortNone) {
  TIntegerList list;
  for (int32_t item : items) list.Add(item);
  // The switch comes after the adding, so the items are sorted and, in a NoDup mode, thinned out
  // here: {2, 1, 1} with UpNoDup becomes {1, 2}.
  list.SetSortType(sorttype);
  return list;
}

Items items_of(const TIntegerList& list) {
  // Copies Count() items from the list's own buffer, so the result stays valid when the list
  // changes or reallocates.
  return Items(list.List(), list.List() + list.Count());
}

std::string bytes_of(const TIntegerList& list) {
  std::ostringstream s;
  // The stream carries count, sort type and items but not the capacity, which a test has to
  // compare separately.
  list.SaveToStream(s);
  return s.str();
}

TEST(IntegerList, AppendsGrowTheCapacityInSteps) {
  TIntegerList list;
  Items capacities;
  for (int i = 0; i < 100; ++i) {
    list.Add(i);
    // Notes a capacity only when it differs from the last one, which leaves the sequence of growth
    // steps.
    if (capacities.empty() || capacities.back() != list.Capacity()) {
      capacities.push_back(list.Capacity());
    }
  }
  // The step is 4 up to capacity 8, then 16 up to 64, and a quarter of the capacity beyond that:
  // 76 + 19 = 95, 95 + 23 = 118.
  EXPECT_EQ(capacities, (Items{4, 8, 12, 28, 44, 60, 76, 95, 118}));
  // Expand grows a full list only. With 100 of 118 places used nothing happens; once the count is
  // 118, a quarter (29) is added, giving 147.
  EXPECT_EQ(list.Expand().Capacity(), 118);
  list.SetCount(118);
  EXPECT_EQ(list.Expand().Capacity(), 147);
}

TEST(IntegerList, SortedAddFindsThePositionByBinarySearch) {
  // The result is the index of the new item, or -1 when a NoDup mode refuses a duplicate. An
  // allowed duplicate goes in at the index of the equal item and pushes that one back: 5 into {9,
  // 5, 1} lands at 1. Adding 6 to {1, 5, 9} gives 2, between 5 and 9.
  const struct {
    TIntegerSortOption sorttype;
    Items before;
    int32_t value;
    int result;
    Items after;
  } cases[] = {
      {IntegerSortNone, {5, 1}, 3, 2, {5, 1, 3}},
      {IntegerSortUpNoDup, {1, 5, 9}, 5, -1, {1, 5, 9}},
      {IntegerSortUpNoDup, {1, 5, 9}, 6, 2, {1, 5, 6, 9}},
      {IntegerSortUpWithDup, {1, 5, 9}, 10, 3, {1, 5, 9, 10}},
      {IntegerSortUpWithDup, {1, 5, 9}, 0, 0, {0, 1, 5, 9}},
      {IntegerSortUpWithDup, {1, 5, 9}, 1, 0, {1, 1, 5, 9}},
      {IntegerSortDownWithDup, {9, 5, 1}, 5, 1, {9, 5, 5, 1}},
      {IntegerSortDownNoDup, {9, 5, 1}, 1, -1, {9, 5, 1}},
      {IntegerSortDownNoDup, {9, 5, 1}, 0, 3, {9, 5, 1, 0}},
      {IntegerSortDownNoDup, {9, 5, 1}, 10, 0, {10, 9, 5, 1}},
      {IntegerSortUpWithDup, {}, 4, 0, {4}},
      // One item: the position after it is 1.
      {IntegerSortUpWithDup, {5}, 7, 1, {5, 7}},
      {IntegerSortUpWithDup, {5}, 3, 0, {3, 5}},
      {IntegerSortUpWithDup, {5}, 5, 0, {5, 5}},
      {IntegerSortUpNoDup, {5}, 5, -1, {5}},
      {IntegerSortDownWithDup, {5}, 3, 1, {5, 3}},
      {IntegerSortDownNoDup, {5}, 7, 0, {7, 5}},
  };
  for (const auto& c : cases) {
    // The items are already in the order of the sort type, so make leaves them as they stand in
    // the table.
    TIntegerList list = make(c.before, c.sorttype);
    EXPECT_EQ(list.Add(c.value), c.result) << static_cast<int>(c.sorttype) << " add " << c.value;
    EXPECT_EQ(items_of(list), c.after) << static_cast<int>(c.sorttype) << " add " << c.value;
  }
}

TEST(IntegerList, RandomSortedAddsKeepTheOrderInEveryMode) {
  for (TIntegerSortOption sorttype :
       {IntegerSortUpWithDup, IntegerSortUpNoDup, IntegerSortDownWithDup, IntegerSortDownNoDup}) {
    const bool down = sorttype == IntegerSortDownWithDup || sorttype == IntegerSortDownNoDup;
    const bool nodup = sorttype == IntegerSortUpNoDup || sorttype == IntegerSortDownNoDup;
    // The fixed seed repeats the same sequence in each mode and run.
    std::mt19937 random(20261217);
    // There are 81 possible values for 600 adds, so duplicates are bound to occur.
    std::uniform_int_distribution<int32_t> values(-40, 40);
    TIntegerList list = make({}, sorttype);
    Items expected;
    for (int step = 0; step < 600; ++step) {
      // The plain vector serves as the reference. Whether the value is present must be determined
      // before the add, since that decides if a NoDup list has to refuse it.
      int32_t value = values(random);
      bool present = std::count(expected.begin(), expected.end(), value) > 0;
      int index = list.Add(value);
      if (nodup && present) {
        ASSERT_EQ(index, -1) << step;
      } else {
        expected.push_back(value);
        ASSERT_EQ(list.Get(index), value) << step;
      }
      Items items = items_of(list);
      // Turning a descending copy around lets one ascending check cover both directions.
      if (down) std::reverse(items.begin(), items.end());
      const bool ordered =
          nodup ? std::adjacent_find(items.begin(), items.end(), std::greater_equal<>()) ==
                      items.end()
                : std::is_sorted(items.begin(), items.end());
      ASSERT_TRUE(ordered)
          << static_cast<int>(sorttype) << " step " << step;
    }
    // The reference was filled in the order of the adds and has to be sorted before the
    // comparison.
    std::sort(expected.begin(), expected.end());
    Items items = items_of(list);
    if (down) std::reverse(items.begin(), items.end());
    EXPECT_EQ(items, expected);
    // The range goes one past the generated values on both sides, so -41 and 41 probe searches
    // that run off either end.
    for (int32_t value = -41; value <= 41; ++value) {
      int index = list.IndexOf(value);
      bool present = std::count(expected.begin(), expected.end(), value) > 0;
      EXPECT_EQ(index >= 0, present) << value;
      if (index >= 0) {
        // With duplicates the search may hit any of the equal items, so the value at the index is
        // compared and not the index itself.
        EXPECT_EQ(list.Get(index), value);
      }
    }
  }
}

TEST(IntegerList, SwitchingTheSortTypeSortsAndRemovesDuplicates) {
  // "before" passes through two switches, to "from" inside make and then to "to". Going from
  // UpNoDup to UpWithDup therefore does not bring back the second 3, which the first switch
  // removed. Going to None keeps the order that was reached.
  const struct {
    TIntegerSortOption from, to;
    Items before, after;
  } cases[] = {
      {IntegerSortNone, IntegerSortUpNoDup, {3, 1, 3, 2}, {1, 2, 3}},
      {IntegerSortNone, IntegerSortUpWithDup, {3, 1, 3, 2}, {1, 2, 3, 3}},
      {IntegerSortNone, IntegerSortDownWithDup, {3, 1, 3, 2}, {3, 3, 2, 1}},
      {IntegerSortNone, IntegerSortDownNoDup, {3, 1, 3, 2}, {3, 2, 1}},
      {IntegerSortUpWithDup, IntegerSortUpNoDup, {3, 1, 3, 2}, {1, 2, 3}},
      {IntegerSortUpWithDup, IntegerSortDownNoDup, {3, 1, 3, 2}, {3, 2, 1}},
      {IntegerSortDownWithDup, IntegerSortNone, {3, 1, 3, 2}, {3, 3, 2, 1}},
      {IntegerSortUpNoDup, IntegerSortUpWithDup, {3, 1, 3, 2}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    TIntegerList list = make(c.before, c.from);
    list.SetSortType(c.to);
    EXPECT_EQ(list.SortType(), c.to);
    EXPECT_EQ(items_of(list), c.after)
        << static_cast<int>(c.from) << " -> " << static_cast<int>(c.to);
  }
}

TEST(IntegerList, SiblingModesShareTheOrderWithoutSorting) {
  TIntegerList list = make({1, 2, 3}, IntegerSortUpNoDup);
  // The 9 at the front breaks the ascending order on purpose. If changing to the sibling mode
  // sorted the list, the 9 would move to the end; that it stays shows that the items are not
  // touched.
  list.Put(0, 9);  // Put does not check the order
  list.SetSortType(IntegerSortUpWithDup);
  EXPECT_EQ(items_of(list), (Items{9, 2, 3}));
  // Setting the type the list already has must not sort either.
  list.SetSortType(IntegerSortUpWithDup);
  EXPECT_EQ(items_of(list), (Items{9, 2, 3}));
}

TEST(IntegerList, QuicksortsOrderEveryItem) {
  std::mt19937 random(7);
  // Values from the full range catch a comparison by subtraction, which would overflow for items
  // far apart.
  std::uniform_int_distribution<int32_t> values(INT32_MIN, INT32_MAX);
  // Zero and one item are the cases where a quicksort has nothing to partition.
  for (int count : {0, 1, 2, 3, 17, 500}) {
    Items items;
    // Every third item is 5, so there are many equal keys: six of them among 17 items.
    for (int i = 0; i < count; ++i) items.push_back(i % 3 == 0 ? 5 : values(random));
    Items up = items;
    std::sort(up.begin(), up.end());
    Items down(up.rbegin(), up.rend());

    TIntegerList list = make(items);
    list.SortUp();
    EXPECT_EQ(items_of(list), up) << count;
    // Starts from the ascending result of the call before, and the Sort below from a descending
    // one, so ordered and reversed input are covered along with random input.
    list.SortDown();
    EXPECT_EQ(items_of(list), down) << count;
    // The comparator returns a negative, zero or positive number; the two comparisons give -1, 0
    // or 1 without the overflow a - b could have.
    list.Sort([](int32_t a, int32_t b) { return (a > b) - (a < b); });
    EXPECT_EQ(items_of(list), up) << count;
  }
}

TEST(IntegerList, SortKeepsTheSortTypeAndSortUpDownClearIt) {
  TIntegerList list = make({2, 1, 3}, IntegerSortUpWithDup);
  // The operands are swapped, so this sorts downward. Sort leaves the type at UpWithDup although
  // the items now descend; whoever calls it with such a comparator has a list whose type no longer
  // describes its order.
  list.Sort([](int32_t a, int32_t b) { return (b > a) - (b < a); });
  EXPECT_EQ(list.SortType(), IntegerSortUpWithDup);
  EXPECT_EQ(items_of(list), (Items{3, 2, 1}));

  for (void (TIntegerList::*sort)() : {&TIntegerList::SortUp, &TIntegerList::SortDown}) {
    TIntegerList sorted = make({2, 1, 3}, IntegerSortDownNoDup);
    (sorted.*sort)();
    EXPECT_EQ(sorted.SortType(), IntegerSortNone);
    // Insert is refused in a sorted list, so its success confirms that the sort type was cleared.
    sorted.Insert(0, 7);
    EXPECT_EQ(sorted.Get(0), 7);
  }
}

TEST(IntegerList, InsertDeleteExchangeMoveInAnUnsortedList) {
  TIntegerList list = make({1, 2, 3});
  // An index equal to the count is allowed and appends.
  list.Insert(3, 4);
  list.Insert(0, 0);
  EXPECT_EQ(items_of(list), (Items{0, 1, 2, 3, 4}));
  list.Exchange(0, 4);
  EXPECT_EQ(items_of(list), (Items{4, 1, 2, 3, 0}));
  // The target index counts in the list after the item is taken out: {4, 1, 2, 3, 0} loses the 4,
  // and putting it at 3 gives {1, 2, 3, 4, 0}.
  list.Move(0, 3);
  EXPECT_EQ(items_of(list), (Items{1, 2, 3, 4, 0}));
  list.Move(4, 0);
  // Moving an item onto its own place changes nothing.
  list.Move(2, 2);
  EXPECT_EQ(items_of(list), (Items{0, 1, 2, 3, 4}));
  int capacity = list.Capacity();
  list.Delete(0);
  // The first deletion left {1, 2, 3, 4}, so index 3 is the 4 at the end.
  list.Delete(3);
  EXPECT_EQ(items_of(list), (Items{1, 2, 3}));
  // Deleting closes the gap but keeps the memory for later adds.
  EXPECT_EQ(list.Capacity(), capacity);
  EXPECT_EQ(list.First(), 1);
  EXPECT_EQ(list.Last(), 3);
}

TEST(IntegerList, RefusedOperationsRaiseAndLeaveTheListAlone) {
  // The number in brackets is the offending index. Last on an empty list asks for count - 1 and so
  // reports -1.
  const std::string index = "Listenindex außerhalb des gültigen Bereichs (";
  const std::string sorted = "Invalid method call (sorted list)!";
  const std::string empty = "Invalid method call (empty list)!";
  // The cases sit on the edges: Insert accepts index 3 in a list of three but not 4, while Get,
  // Put, Delete, Exchange and Move end at 2. A capacity below the count is refused, not used to
  // cut items off. 0x20000000 is the first size over the limit; that many four-byte items would
  // need 2^31 bytes, one more than a signed 32-bit number holds.
  const struct {
    TIntegerSortOption sorttype;
    Items items;
    std::function<void(TIntegerList&)> operation;
    std::string message;
  } cases[] = {
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Insert(4, 9); }, index + "4)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Insert(-1, 9); }, index + "-1)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Get(3); }, index + "3)"},
      {IntegerSortNone, {}, [](TIntegerList& l) { l.First(); }, index + "0)"},
      {IntegerSortNone, {}, [](TIntegerList& l) { l.Last(); }, index + "-1)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Put(-1, 9); }, index + "-1)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Delete(3); }, index + "3)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Exchange(0, 3); }, index + "3)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Exchange(5, 0); }, index + "5)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Move(0, 3); }, index + "3)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.Move(3, 0); }, index + "3)"},
      {IntegerSortUpWithDup, {1, 2, 3}, [](TIntegerList& l) { l.Insert(0, 9); }, sorted},
      {IntegerSortDownNoDup, {3, 2, 1}, [](TIntegerList& l) { l.Exchange(0, 1); }, sorted},
      {IntegerSortUpNoDup, {1, 2, 3}, [](TIntegerList& l) { l.Move(0, 1); }, sorted},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.SetCapacity(2); },
       "Kapazität der Liste ist erschöpft (2)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.SetCapacity(0x20000000); },
       "Kapazität der Liste ist erschöpft (536870912)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.SetCount(-1); },
       "Zu viele Einträge in der Liste (-1)"},
      {IntegerSortNone, {1, 2, 3}, [](TIntegerList& l) { l.SetCount(0x20000000); },
       "Zu viele Einträge in der Liste (536870912)"},
      {IntegerSortNone, {}, [](TIntegerList& l) { l.Minimum(); }, empty},
      {IntegerSortUpWithDup, {}, [](TIntegerList& l) { l.Maximum(); }, empty},
      {IntegerSortDownWithDup, {}, [](TIntegerList& l) { l.Range(); }, empty},
      {IntegerSortNone, {}, [](TIntegerList& l) { l.Average(); }, empty},
  };
  for (const auto& c : cases) {
    TIntegerList list = make(c.items, c.sorttype);
    // Taken after make, so the sorting done there does not count as a change.
    const std::string before = bytes_of(list);
    const int capacity = list.Capacity();
    try {
      c.operation(list);
      ADD_FAILURE() << "no error, expected " << c.message;
    } catch (const EListError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // The check runs after the error was caught and shows that a refused call changed neither
    // items, sort type nor, below, the capacity.
    EXPECT_EQ(bytes_of(list), before) << c.message;
    EXPECT_EQ(list.Capacity(), capacity) << c.message;
  }
}

TEST(IntegerList, PopsTakeFromEitherEndOrGiveTheDefault) {
  TIntegerList list = make({1, 2, 3});
  EXPECT_EQ(list.LifoPop(-1), 3);
  EXPECT_EQ(list.FifoPop(-1), 1);
  EXPECT_EQ(items_of(list), (Items{2}));
  // A single item is both first and last; taking it empties the list.
  EXPECT_EQ(list.FifoPop(-1), 2);
  // Two different defaults show that the caller's value comes back, not a fixed one.
  EXPECT_EQ(list.LifoPop(-7), -7);
  EXPECT_EQ(list.FifoPop(-8), -8);
}

TEST(IntegerList, SearchRemoveAndPack) {
  const struct {
    TIntegerSortOption sorttype;
    Items items;
    int32_t value;
    int index;
  } cases[] = {
      {IntegerSortNone, {4, 2, 4}, 4, 0},
      {IntegerSortNone, {4, 2, 4}, 3, -1},
      {IntegerSortUpNoDup, {1, 3, 5, 7}, 7, 3},
      {IntegerSortUpNoDup, {1, 3, 5, 7}, 6, -1},
      {IntegerSortDownNoDup, {7, 5, 3, 1}, 3, 2},
      {IntegerSortDownNoDup, {7, 5, 3, 1}, 8, -1},
      {IntegerSortUpWithDup, {}, 1, -1},
  };
  for (const auto& c : cases) {
    TIntegerList list = make(c.items, c.sorttype);
    EXPECT_EQ(list.IndexOf(c.value), c.index) << c.value;
    // Remove returns the index the item had, or -1, and takes out a single item: from {4, 2, 4}
    // one 4 remains.
    EXPECT_EQ(list.Remove(c.value), c.index) << c.value;
    EXPECT_EQ(list.Count(), static_cast<int>(c.items.size()) - (c.index >= 0 ? 1 : 0));
  }
  // The zeros stand at both ends and side by side, so Pack must cope with runs and with a match in
  // the last place.
  TIntegerList list = make({0, 1, 0, 0, 2, 0});
  list.Pack(0);
  EXPECT_EQ(items_of(list), (Items{1, 2}));
}

TEST(IntegerList, Statistics) {
  const struct {
    TIntegerSortOption sorttype;
    Items items;
    int32_t minimum, maximum;
    // Needs 64 bits: from INT32_MIN to INT32_MAX the distance is 4294967295, about twice what an
    // int32_t holds.
    int64_t range;
  } cases[] = {
      {IntegerSortNone, {3, -2, 8}, -2, 8, 10},
      {IntegerSortUpWithDup, {3, -2, 8}, -2, 8, 10},
      {IntegerSortDownNoDup, {3, -2, 8}, -2, 8, 10},
      {IntegerSortNone, {INT32_MAX, INT32_MIN}, INT32_MIN, INT32_MAX, 4294967295LL},
      {IntegerSortUpNoDup, {INT32_MAX, INT32_MIN}, INT32_MIN, INT32_MAX, 4294967295LL},
  };
  for (const auto& c : cases) {
    TIntegerList list = make(c.items, c.sorttype);
    EXPECT_EQ(list.Minimum(), c.minimum);
    EXPECT_EQ(list.Maximum(), c.maximum);
    EXPECT_EQ(list.Range(), c.range);
  }
  TIntegerList list = make({3, -2, 8});
  EXPECT_EQ(list.Sum(), 9);
  // 9 + 4 + 64 = 77, and the average is 9 / 3 = 3.
  EXPECT_EQ(list.SumSqr(), 77);
  EXPECT_EQ(list.Average(), 3);
  // An empty list has a sum of 0, whereas its average, minimum, maximum and range are refused.
  EXPECT_EQ(TIntegerList().Sum(), 0);
  EXPECT_EQ(TIntegerList().SumSqr(), 0);
}

TEST(IntegerList, CountAndCapacity) {
  TIntegerList list = make({5, 6, 7});
  list.SetCount(1);
  // Growing again must fill with zeros; without that the 6 and 7 dropped by SetCount(1) could
  // reappear from the old buffer.
  list.SetCount(10);
  EXPECT_EQ(items_of(list), (Items{5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // SetCount takes exactly the room it needs, without the spare places that Add reserves.
  EXPECT_EQ(list.Capacity(), 10);
  list.SetCount(2);
  // A capacity equal to the count is the smallest one accepted.
  list.SetCapacity(2);
  EXPECT_EQ(items_of(list), (Items{5, 0}));
  EXPECT_EQ(list.Capacity(), 2);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Clear gives the memory back too, unlike Delete.
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(IntegerList, CopyFromKeepsOrTakesTheSortType) {
  const struct {
    TIntegerSortOption own;
    bool keep;
    TIntegerSortOption sorttype;
    Items items;
  } cases[] = {
      {IntegerSortDownNoDup, false, IntegerSortUpWithDup, {1, 1, 2}},
      {IntegerSortDownNoDup, true, IntegerSortDownNoDup, {2, 1}},
      {IntegerSortNone, true, IntegerSortNone, {1, 1, 2}},
      {IntegerSortUpWithDup, true, IntegerSortUpWithDup, {1, 1, 2}},
  };
  const TIntegerList source = make({2, 1, 1}, IntegerSortUpWithDup);
  for (const auto& c : cases) {
    // Five old items leave a larger capacity than the source needs, so the check for 3 shows that
    // the buffer is resized. It stays 3 even where a duplicate is dropped afterwards.
    TIntegerList copy = make({9, 9, 9, 9, 9}, c.own);
    copy.CopyFrom(source, c.keep);
    EXPECT_EQ(copy.SortType(), c.sorttype);
    EXPECT_EQ(items_of(copy), c.items);
    EXPECT_EQ(copy.Capacity(), 3);  // sized to the source's count

    TIntegerList target = make({}, c.own);
    // CopyTo is the same copy seen from the source and must give equal results.
    source.CopyTo(target, c.keep);
    EXPECT_EQ(target.SortType(), c.sorttype);
    EXPECT_EQ(items_of(target), c.items);
  }
  TIntegerList self = make({4, 5});
  // Copying a list onto itself must not empty it before reading from it.
  self.CopyFrom(self, false);
  EXPECT_EQ(items_of(self), (Items{4, 5}));
}

TEST(IntegerList, StreamHoldsCountSortTypeAndItemsLittleEndian) {
  // Put does not reorder, so the items stand as written.
  TIntegerList list = make({0, 0}, IntegerSortUpWithDup);
  list.Put(0, 7);
  list.Put(1, -1);
  // The explicit length is required because the text contains zero bytes, at the first of which a
  // plain string would end. Eight bytes of header and two items of four bytes make 16.
  const std::string expected("\x02\0\0\0\x01\0\0\0\x07\0\0\0\xff\xff\xff\xff", 16);
  EXPECT_EQ(bytes_of(list), expected);

  TIntegerList loaded = make({3}, IntegerSortDownNoDup);
  std::istringstream in(expected);
  loaded.LoadFromStream(in, false);
  EXPECT_EQ(loaded.SortType(), IntegerSortUpWithDup);
  // Loading takes the items in stream order without sorting: 7 stays before -1 although the type
  // says ascending.
  EXPECT_EQ(items_of(loaded), (Items{7, -1}));

  loaded = make({3}, IntegerSortDownNoDup);
  std::istringstream again(expected);
  // With keep true the type in the stream is read past and the list's own type stays.
  loaded.LoadFromStream(again, true);
  EXPECT_EQ(loaded.SortType(), IntegerSortDownNoDup);
  EXPECT_EQ(items_of(loaded), (Items{7, -1}));
}

TEST(IntegerList, BadStreamsAreRefused) {
  const struct {
    std::string bytes;
    std::string message;
  } cases[] = {
      {std::string("\x02\0\0\0\x01\0", 6), "Stream read error (2 items expected)!"},
      {std::string("\x02\0\0\0\x01\0\0\0\x07\0\0\0", 12), "Stream read error (2 items expected)!"},
      {std::string("\xff\xff\xff\x1f\0\0\0\0\x07\0\0\0", 12),
       "Stream read error (536870911 items expected)!"},
      {std::string("\xff\xff\xff\xff\0\0\0\0", 8), "Zu viele Einträge in der Liste (-1)"},
      {std::string("\x00\0\0\x20\0\0\0\0", 8), "Zu viele Einträge in der Liste (536870912)"},
      {std::string("\x00\0\0\0\x05\0\0\0", 8), "Invalid sort type in stream (5)!"},
  };
  for (const auto& c : cases) {
    TIntegerList list = make({4, 2}, IntegerSortDownWithDup);
    std::istringstream in(c.bytes);
    try {
      list.LoadFromStream(in, false);
      ADD_FAILURE() << "no error, expected " << c.message;
    } catch (const EListError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
    // A failed load must not leave a half-read list, so both the items and the sort type are still
    // the old ones.
    EXPECT_EQ(items_of(list), (Items{4, 2}));
    EXPECT_EQ(list.SortType(), IntegerSortDownWithDup);
  }
}

TEST(IntegerList, FilesRoundTrip) {
  TempFolder dir;
  const std::string file = (dir.path() / "counts.bin").string();
  make({3, 1, 2}, IntegerSortUpNoDup).SaveToFile(file);
  // Count and sort type take 8 bytes, the three items 12.
  EXPECT_EQ(read_file(file)->size(), 20u);
  TIntegerList list;
  list.LoadFromFile(file, false);
  EXPECT_EQ(items_of(list), (Items{1, 2, 3}));
  EXPECT_EQ(list.SortType(), IntegerSortUpNoDup);
  // A missing file raises an error before the list is touched.
  EXPECT_THROW(list.LoadFromFile((dir.path() / "missing.bin").string(), false), std::runtime_error);
  EXPECT_EQ(items_of(list), (Items{1, 2, 3}));
}

TEST(IntegerList, ShowListWritesOneLinePerItem) {
  const TIntegerList list = make({7, -3});
  std::vector<std::string> lines = {"old"};
  // Without a formatting function the lines have the form "Items[index] = value"; with false as
  // last argument they are appended to what is there.
  list.ShowList(&lines, nullptr, false);
  EXPECT_EQ(lines, (std::vector<std::string>{"old", "Items[0] = 7", "Items[1] = -3"}));
  auto product = [](int index, int32_t value) { return std::to_string(index * value); };
  // The function gets index and value, giving 0 * 7 = 0 and 1 * -3 = -3, and true clears the
  // earlier lines first.
  list.ShowList(&lines, product, true);
  EXPECT_EQ(lines, (std::vector<std::string>{"0", "-3"}));
  // Without a target for the lines the call must simply do nothing, even when asked to clear.
  list.ShowList(nullptr, nullptr, true);
}

}  // namespace
}  // namespace quillo
