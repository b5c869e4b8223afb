/*
 * Implements the integer list on an array sized to its capacity, of which the first FCount items
 * are live. The sort mode decides the path an item takes: unsorted lists append and search
 * linearly, while sorted ones place and find items by binary search, so calls that set a position
 * by hand are refused there. Growth, copying and loading go through the same count and capacity
 * setters, which enforce the size limits. Streams carry the count, the sort mode and then the
 * items.
 */
#include "engine/state/integer_list.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "common/files.hpp"

namespace quillo {

namespace {

const char* const kIndexError = "Listenindex außerhalb des gültigen Bereichs (%d)";
const char* const kCapacityError = "Kapazität der Liste ist erschöpft (%d)";
const char* const kCountError = "Zu viele Einträge in der Liste (%d)";
const char* const kSortedError = "Invalid method call (sorted list)!";
const char* const kEmptyError = "Invalid method call (empty list)!";
const char* const kSortTypeError = "Invalid sort type in stream (%d)!";
const char* const kReadError = "Stream read error (%d items expected)!";

bool is_up(TIntegerSortOption sorttype) {
  return sorttype == TIntegerSortOption::IntegerSortUpWithDup ||
         sorttype == TIntegerSortOption::IntegerSortUpNoDup;
}

bool is_down(TIntegerSortOption sorttype) {
  return sorttype == TIntegerSortOption::IntegerSortDownWithDup ||
         sorttype == TIntegerSortOption::IntegerSortDownNoDup;
}

bool is_nodup(TIntegerSortOption sorttype) {
  return sorttype == TIntegerSortOption::IntegerSortUpNoDup ||
         sorttype == TIntegerSortOption::IntegerSortDownNoDup;
}

// Binary search in items ordered by `before` (std::less ascending,
// std::greater descending). Found: the index of an equal item. Not found:
// the position that keeps the order.
template <class Before>
bool binaryfind(const int32_t* items, int count, int32_t value, Before before, int& index) {
  // Index 0 is already the answer for an empty list, for a match with the first item and for a
  // value before it.
  index = 0;
  if (count == 0) return false;
  if (value == items[0]) return true;
  if (before(value, items[0])) return false;
  // From here items[lo] comes before the value, and items[hi] after it
  // (or hi = count). The position is hi when the range closes; with one
  // item the loop never probes and the position is 1.
  int lo = 0;
  int hi = count;
  // Example: 25 in {10, 20, 30} starts with lo 0, hi 3; item 1 (20) moves lo to 1, item 2 (30)
  // moves hi to 2, and the insert position is 2. Among equal items the probe may hit any one, not
  // necessarily the first.
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (value == items[mid]) {
      index = mid;
      return true;
    }
    if (before(value, items[mid])) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  index = hi;
  return false;
}

// Quicksort of items[lo..hi]; `compare` answers negative when its first
// argument belongs before the second, positive when after.
template <class Compare>
void integerquicksort(int32_t* items, int lo, int hi, const Compare& compare) {
  int i;
  do {
    i = lo;
    int j = hi;
    // The pivot is copied by value because the swaps below may move the item it came from.
    const int32_t pivot = items[(static_cast<unsigned>(lo) + static_cast<unsigned>(hi)) / 2];
    do {
      while (compare(items[i], pivot) < 0) ++i;
      while (compare(items[j], pivot) > 0) --j;
      // Equal indices also swap and step, otherwise the loop would stay on that item forever.
      // Example: {3, 1, 2} with pivot 1 becomes {1, 3, 2} with i = 1, j = 0, and the next pass
      // sorts the right part.
      if (i <= j) {
        std::swap(items[i], items[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    // Only the left part recurses; the right part is handled by the outer loop with lo moved up to
    // i.
    if (lo < j) integerquicksort(items, lo, j, compare);
    lo = i;
  } while (i < hi);
}

// Comparing instead of subtracting keeps the sign right for far apart values, where a - b would
// overflow 32 bits.
int ascending(int32_t a, int32_t b) { return (a > b) - (a < b); }
int descending(int32_t a, int32_t b) { return ascending(b, a); }

void sortupquick(int32_t* items, int count) {
  if (count > 0) integerquicksort(items, 0, count - 1, ascending);
}

void sortdownquick(int32_t* items, int count) {
  if (count > 0) integerquicksort(items, 0, count - 1, descending);
}

std::string formatitem(int index, int32_t value) {
  return "Items[" + std::to_string(index) + "] = " + std::to_string(value);
}

void writeint32(std::ostream& s, int32_t value) {
  // Low byte first whatever the host's byte order: 258 is written as 2, 1, 0, 0. The unsigned copy
  // gives negative values well-defined shifts.
  const auto bits = static_cast<uint32_t>(value);
  const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8),
                         static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)};
  s.write(bytes, 4);
}

bool readint32(std::istream& s, int32_t& value) {
  unsigned char bytes[4];
  // A short read leaves `value` untouched and is reported by the result.
  if (!s.read(reinterpret_cast<char*>(bytes), 4)) return false;
  value = static_cast<int32_t>(uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 |
                               uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24);
  return true;
}

}  // namespace

// Formats without a placeholder can be passed too: the surplus argument is ignored. Text beyond
// 127 characters is cut.
std::string TIntegerList::ErrMsg(const char* format, int value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// `limit` is inclusive: inserting passes FCount, which allows the position after the last item,
// while item access passes FCount - 1, which is -1 for an empty list and so rejects every index.
void TIntegerList::checkindex(int index, int limit) const {
  if (index < 0 || index > limit) throw EListError(ErrMsg(kIndexError, index));
}

void TIntegerList::checkunsorted() const {
  if (FSortType != TIntegerSortOption::IntegerSortNone) throw EListError(ErrMsg(kSortedError, 0));
}

void TIntegerList::checknotempty() const {
  if (FCount == 0) throw EListError(ErrMsg(kEmptyError, 0));
}

// Small lists grow by 4, medium ones by 16 and large ones by a quarter, giving capacities 0, 4, 8,
// 12, 28, 44, 60, 76, 95 and so on.
void TIntegerList::Grow() {
  int delta = 4;
  if (FCapacity > 64) {
    delta = FCapacity / 4;
  } else if (FCapacity > 8) {
    delta = 16;
  }
  SetCapacity(FCapacity + delta);
}

void TIntegerList::SetCapacity(int newcapacity) {
  if (newcapacity < FCount || newcapacity > MaxListSize) {
    throw EListError(ErrMsg(kCapacityError, newcapacity));
  }
  if (newcapacity == FCapacity) return;
  // The new array is filled before the swap, so a failed allocation leaves the list as it was.
  // FCapacity must stay equal to the size of FList.
  std::vector<int32_t> list(static_cast<size_t>(newcapacity));
  std::copy_n(FList.begin(), FCount, list.begin());
  FList.swap(list);
  FCapacity = newcapacity;
}

void TIntegerList::SetCount(int newcount) {
  if (newcount < 0 || newcount > MaxListSize) throw EListError(ErrMsg(kCountError, newcount));
  if (newcount > FCapacity) SetCapacity(newcount);
  // Slots past FCount may still hold items deleted earlier, so they are zeroed before they become
  // live again.
  if (newcount > FCount) std::fill(FList.begin() + FCount, FList.begin() + newcount, 0);
  FCount = newcount;
}

void TIntegerList::Clear() {
  // The count has to drop first, because SetCapacity refuses a capacity below it. The sort mode
  // survives a clear.
  SetCount(0);
  SetCapacity(0);
}

void TIntegerList::append(int32_t item) {
  if (FCount == FCapacity) Grow();
  FList[FCount] = item;
  ++FCount;
}

void TIntegerList::insertat(int index, int32_t item) {
  if (FCount == FCapacity) Grow();
  // Copied from the back because the ranges overlap; a forward copy would overwrite items not yet
  // moved. The callers supply an index in 0..FCount.
  std::copy_backward(FList.begin() + index, FList.begin() + FCount, FList.begin() + FCount + 1);
  FList[index] = item;
  ++FCount;
}

bool TIntegerList::findup(int32_t value, int& index) const {
  return binaryfind(FList.data(), FCount, value, std::less<int32_t>(), index);
}

bool TIntegerList::finddown(int32_t value, int& index) const {
  return binaryfind(FList.data(), FCount, value, std::greater<int32_t>(), index);
}

int TIntegerList::Add(int32_t item) {
  if (FSortType == TIntegerSortOption::IntegerSortNone) {
    append(item);
    return FCount - 1;
  }
  // The search sets `index` on every path, either to an equal item or to the place that keeps the
  // order. Adding 3 to an ascending {1, 3, 3, 5} finds index 2 and inserts there; without
  // duplicates the result is -1 and nothing changes.
  int index;
  bool found = is_up(FSortType) ? findup(item, index) : finddown(item, index);
  if (found && is_nodup(FSortType)) return -1;
  insertat(index, item);
  return index;
}

void TIntegerList::Insert(int index, int32_t item) {
  checkunsorted();
  checkindex(index, FCount);
  insertat(index, item);
}

// Allowed in sorted modes as well, since removing an item cannot break the order. The capacity
// stays.
void TIntegerList::Delete(int index) {
  checkindex(index, FCount - 1);
  std::copy(FList.begin() + index + 1, FList.begin() + FCount, FList.begin() + index);
  --FCount;
}

int32_t TIntegerList::Get(int index) const {
  checkindex(index, FCount - 1);
  return FList[index];
}

void TIntegerList::Put(int index, int32_t item) {
  checkindex(index, FCount - 1);
  FList[index] = item;
}

void TIntegerList::Exchange(int index1, int index2) {
  // Swapping two items of a sorted list would break the order that the binary search relies on.
  checkunsorted();
  checkindex(index1, FCount - 1);
  checkindex(index2, FCount - 1);
  std::swap(FList[index1], FList[index2]);
}

void TIntegerList::Move(int curindex, int newindex) {
  checkunsorted();
  if (curindex == newindex) return;
  // Both indexes are checked before anything is removed: this one here, `curindex` by Get. The
  // target counts positions after the removal, so moving index 0 to 2 turns {5, 6, 7, 8} into {6,
  // 7, 5, 8}.
  checkindex(newindex, FCount - 1);
  int32_t item = Get(curindex);
  Delete(curindex);
  Insert(newindex, item);
}

// An unsorted list gives the first match; a sorted one may give any of several equal items.
int TIntegerList::IndexOf(int32_t value) const {
  int index = -1;
  bool found;
  if (is_up(FSortType)) {
    found = findup(value, index);
  } else if (is_down(FSortType)) {
    found = finddown(value, index);
  } else {
    const int32_t* end = FList.data() + FCount;
    const int32_t* at = std::find(FList.data(), end, value);
    found = at != end;
    index = static_cast<int>(at - FList.data());
  }
  return found ? index : -1;
}

int TIntegerList::Remove(int32_t value) {
  int index = IndexOf(value);
  if (index >= 0) Delete(index);
  return index;
}

void TIntegerList::Pack(int32_t nilvalue) {
  // The remaining items close up in their old order, so a sorted list stays sorted.
  auto end = std::remove(FList.begin(), FList.begin() + FCount, nilvalue);
  FCount = static_cast<int>(end - FList.begin());
}

TIntegerList& TIntegerList::Expand() {
  if (FCount == FCapacity) Grow();
  return *this;
}

void TIntegerList::Sort(const TIntegerListSortCompare& compare) {
  if (FCount > 0) integerquicksort(FList.data(), 0, FCount - 1, compare);
}

void TIntegerList::SortUp() {
  sortupquick(FList.data(), FCount);
  // The mode ends as unsorted, so later adds append and do not maintain this order.
  FSortType = TIntegerSortOption::IntegerSortNone;
}

void TIntegerList::SortDown() {
  sortdownquick(FList.data(), FCount);
  FSortType = TIntegerSortOption::IntegerSortNone;
}

// Equal items must already be neighbours, which is why the callers sort first or come from a mode
// of the same direction.
void TIntegerList::removeduplicates() {
  // Keeps the first item of every run of equal neighbours.
  auto end = std::unique(FList.begin(), FList.begin() + FCount);
  FCount = static_cast<int>(end - FList.begin());
}

void TIntegerList::SetSortType(TIntegerSortOption newsorttype) {
  using enum TIntegerSortOption;
  if (newsorttype == FSortType) return;
  // The "with" and "without duplicates" modes of one direction share the
  // order, so switching between them needs no sort.
  switch (newsorttype) {
    case IntegerSortUpWithDup:
      if (FSortType != IntegerSortUpNoDup) sortupquick(FList.data(), FCount);
      break;
    case IntegerSortUpNoDup:
      // Example: {3, 1, 3} is sorted to {1, 3, 3} and then reduced to {1, 3}.
      if (FSortType != IntegerSortUpWithDup) sortupquick(FList.data(), FCount);
      removeduplicates();
      break;
    case IntegerSortDownWithDup:
      if (FSortType != IntegerSortDownNoDup) sortdownquick(FList.data(), FCount);
      break;
    case IntegerSortDownNoDup:
      if (FSortType != IntegerSortDownWithDup) sortdownquick(FList.data(), FCount);
      removeduplicates();
      break;
    // Leaving a sorted mode keeps the items where they are and only lifts its restrictions.
    case IntegerSortNone:
      break;
  }
  FSortType = newsorttype;
}

// Takes the item at the end, which in a sorted list is the last in order and not the last one
// added. An empty list yields `defvalue`.
int32_t TIntegerList::LifoPop(int32_t defvalue) {
  if (FCount == 0) return defvalue;
  int32_t item = FList[FCount - 1];
  Delete(FCount - 1);
  return item;
}

int32_t TIntegerList::FifoPop(int32_t defvalue) {
  if (FCount == 0) return defvalue;
  int32_t item = FList[0];
  // Shifts all remaining items down, so the cost grows with the length of the list.
  Delete(0);
  return item;
}

int32_t TIntegerList::Minimum() const {
  checknotempty();
  // In a sorted list the extremes stand at the ends, so no scan is needed.
  if (is_up(FSortType)) return FList[0];
  if (is_down(FSortType)) return FList[FCount - 1];
  return *std::min_element(FList.begin(), FList.begin() + FCount);
}

int32_t TIntegerList::Maximum() const {
  checknotempty();
  if (is_up(FSortType)) return FList[FCount - 1];
  if (is_down(FSortType)) return FList[0];
  return *std::max_element(FList.begin(), FList.begin() + FCount);
}

int64_t TIntegerList::Range() const {
  checknotempty();
  // Widened before subtracting: 2147483647 minus -2147483648 is 4294967295, which 32 bits cannot
  // hold.
  if (FSortType != TIntegerSortOption::IntegerSortNone) return int64_t{Maximum()} - Minimum();
  auto [lowest, highest] = std::minmax_element(FList.begin(), FList.begin() + FCount);
  return int64_t{*highest} - *lowest;
}

long double TIntegerList::Sum() const {
  long double sum = 0;
  for (int i = 0; i < FCount; ++i) sum += FList[i];
  return sum;
}

long double TIntegerList::SumSqr() const {
  long double sum = 0;
  // The cast comes before the product, as 100000 squared already exceeds 32 bits.
  for (int i = 0; i < FCount; ++i) sum += static_cast<long double>(FList[i]) * FList[i];
  return sum;
}

long double TIntegerList::Average() const {
  // Checked first so that an empty list raises an error instead of dividing by zero.
  checknotempty();
  return Sum() / FCount;
}

void TIntegerList::assignitems(const int32_t* items, int count, TIntegerSortOption sourcesorttype,
                               bool keepcurrentsorttype) {
  TIntegerSortOption own = FSortType;
  // This releases the old array, so `items` must not point into this list.
  Clear();
  // With the mode at none, the SetSortType call below really sorts; with the old mode still set it
  // would return at once. A list without duplicates that receives an unsorted {3, 1, 3} thus ends
  // as {1, 3} or {3, 1}, by its direction.
  FSortType = TIntegerSortOption::IntegerSortNone;
  SetCount(count);
  std::copy_n(items, count, FList.begin());
  if (keepcurrentsorttype && own != sourcesorttype) {
    SetSortType(own);
  } else {
    // Items that come with the mode to be used are taken in their given order, without another
    // sort.
    FSortType = sourcesorttype;
  }
}

void TIntegerList::CopyFrom(const TIntegerList& list, bool keepcurrentsorttype) {
  // Through a copy, so that a list copied onto itself keeps its items.
  std::vector<int32_t> items(list.FList.begin(), list.FList.begin() + list.FCount);
  assignitems(items.data(), list.FCount, list.FSortType, keepcurrentsorttype);
}

void TIntegerList::CopyTo(TIntegerList& list, bool keepdestsorttype) const {
  list.CopyFrom(*this, keepdestsorttype);
}

void TIntegerList::SaveToStream(std::ostream& s) const {
  // Four bytes each for count, mode and every item: three items take 20 bytes. LoadFromStream
  // reads the same order.
  writeint32(s, FCount);
  writeint32(s, static_cast<int32_t>(FSortType));
  for (int i = 0; i < FCount; ++i) writeint32(s, FList[i]);
}

void TIntegerList::LoadFromStream(std::istream& s, bool keepcurrentsorttype) {
  // Everything is read and checked before the list changes.
  int32_t count = 0;
  int32_t sorttype = 0;
  // The 2 in the message stands for the two header values, count and sort mode.
  if (!readint32(s, count) || !readint32(s, sorttype)) throw EListError(ErrMsg(kReadError, 2));
  if (count < 0 || count > MaxListSize) throw EListError(ErrMsg(kCountError, count));
  if (sorttype < 0 || sorttype > static_cast<int32_t>(TIntegerSortOption::IntegerSortDownNoDup)) {
    throw EListError(ErrMsg(kSortTypeError, sorttype));
  }
  // Grown as the items arrive, so a false count in a short stream costs
  // no more memory than the stream holds.
  std::vector<int32_t> items;
  int32_t item;
  while (static_cast<int32_t>(items.size()) < count && readint32(s, item)) items.push_back(item);
  if (static_cast<int32_t>(items.size()) < count) throw EListError(ErrMsg(kReadError, count));
  assignitems(items.data(), count, static_cast<TIntegerSortOption>(sorttype), keepcurrentsorttype);
}

void TIntegerList::SaveToFile(const std::string& filename) const {
  // The whole content is built in memory first, so the file is written in a single call.
  std::ostringstream s;
  SaveToStream(s);
  write_file_atomic(filename, s.str());
}

void TIntegerList::LoadFromFile(const std::string& filename, bool keepcurrentsorttype) {
  std::optional<std::string> bytes = read_file(filename);
  // A plain runtime_error, unlike the EListError for bad content; catching std::runtime_error
  // covers both, as EListError derives from it.
  if (!bytes) throw std::runtime_error("Cannot read " + filename);
  std::istringstream s(*bytes);
  LoadFromStream(s, keepcurrentsorttype);
}

void TIntegerList::ShowList(std::vector<std::string>* stringlist,
                            const TIntegerDescriptor& descriptor, bool clearit) const {
  if (stringlist == nullptr) return;
  if (clearit) stringlist->clear();
  for (int i = 0; i < FCount; ++i) {
    // An empty descriptor falls back to the built-in form, such as "Items[0] = 7". Without
    // `clearit` the lines are added after those already present.
    stringlist->push_back(descriptor ? descriptor(i, FList[i]) : formatitem(i, FList[i]));
  }
}

}  // namespace quillo
