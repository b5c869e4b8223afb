#pragma once
// TIntegerList: a growable list of 32-bit integers with optional sort modes.
// The inventories keep their item counts in it, parallel to the item names.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillo {

enum class TIntegerSortOption : int32_t {
  IntegerSortNone = 0,
  IntegerSortUpWithDup = 1,
  IntegerSortUpNoDup = 2,
  IntegerSortDownWithDup = 3,
  IntegerSortDownNoDup = 4,
};

// The list's error: an index or size outside its limits, or a method that
// the current sort mode does not allow. The list is unchanged.
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TIntegerListSortCompare = std::function<int(int32_t item1, int32_t item2)>;
using TIntegerDescriptor = std::function<std::string(int index, int32_t value)>;

class TIntegerList {
 public:
  static constexpr int32_t MaxListSize = 0x1FFFFFFF;

  TIntegerList() = default;
  virtual ~TIntegerList() = default;
  // Copies only: a move would empty the array but keep FCount.
  TIntegerList(const TIntegerList&) = default;
  TIntegerList& operator=(const TIntegerList&) = default;

  void Clear();
  int Add(int32_t item);
  void Push(int32_t value) { Add(value); }
  void Insert(int index, int32_t item);
  void Delete(int index);
  int32_t Get(int index) const;
  void Put(int index, int32_t item);
  int32_t First() const { return Get(0); }
  int32_t Last() const { return Get(FCount - 1); }
  void Exchange(int index1, int index2);
  void Move(int curindex, int newindex);
  int IndexOf(int32_t value) const;
  int Remove(int32_t value);
  void Pack(int32_t nilvalue);
  TIntegerList& Expand();
  // `compare` must order consistently (compare(a, a) == 0, antisymmetric).
  void Sort(const TIntegerListSortCompare& compare);
  void SortUp();
  void SortDown();
  int32_t LifoPop(int32_t defvalue);
  int32_t FifoPop(int32_t defvalue);
  int32_t Minimum() const;
  int32_t Maximum() const;
  int64_t Range() const;  // wide enough for any maximum minus minimum
  long double Sum() const;
  long double SumSqr() const;
  long double Average() const;
  void CopyFrom(const TIntegerList& list, bool keepcurrentsorttype);
  void CopyTo(TIntegerList& list, bool keepdestsorttype) const;
  void SaveToStream(std::ostream& s) const;
  // A short stream or an unknown sort type raises EListError; the list stays.
  void LoadFromStream(std::istream& s, bool keepcurrentsorttype);
  void SaveToFile(const std::string& filename) const;
  void LoadFromFile(const std::string& filename, bool keepcurrentsorttype);
  void ShowList(std::vector<std::string>* stringlist, const TIntegerDescriptor& descriptor,
                bool clearit) const;

  int Count() const { return FCount; }
  void SetCount(int newcount);
  int Capacity() const { return FCapacity; }
  void SetCapacity(int newcapacity);
  TIntegerSortOption SortType() const { return FSortType; }
  void SetSortType(TIntegerSortOption newsorttype);
  const int32_t* List() const { return FList.data(); }

 protected:
  virtual void Grow();

 private:
  static std::string ErrMsg(const char* format, int value);
  void append(int32_t item);
  void insertat(int index, int32_t item);
  void checkindex(int index, int limit) const;
  void checkunsorted() const;
  void checknotempty() const;
  bool findup(int32_t value, int& index) const;
  bool finddown(int32_t value, int& index) const;
  void removeduplicates();
  void assignitems(const int32_t* items, int count, TIntegerSortOption sourcesorttype,
                   bool keepcurrentsorttype);

  std::vector<int32_t> FList;  // sized to the capacity
  int FCount = 0;
  int FCapacity = 0;
  TIntegerSortOption FSortType = TIntegerSortOption::IntegerSortNone;
};

}  // namespace quillo
