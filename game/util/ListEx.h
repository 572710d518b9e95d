#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

/// List helpers with random choice (through the shared random source). An empty list where an
/// item is needed throws std::out_of_range.
class ListEx {
 public:
  /// The item after element, the first after the last; the first when element is absent.
  template <class T>
  static const T& GetNextInLoop(const std::vector<T>& lst, const std::type_identity_t<T>& element) {
    if (lst.empty()) throw std::out_of_range("GetNextInLoop: the list is empty");
    return lst[static_cast<size_t>(indexOf(lst, element) + 1) % lst.size()];
  }

  /// The item after element, T{} after the last; the first when element is absent.
  template <class T>
  static T GetNext(const std::vector<T>& lst, const std::type_identity_t<T>& element) {
    size_t next = static_cast<size_t>(indexOf(lst, element) + 1);
    return next < lst.size() ? lst[next] : T{};
  }

  /// Reorders the list in place, every order equally likely.
  template <class T>
  static void Shuffle(std::vector<T>& ts) {
    int32_t n = static_cast<int32_t>(ts.size());
    for (int32_t i = 0; i < n - 1; ++i) {
      int32_t j = eng::Random::range(i, n);
      std::swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(j)]);
    }
  }

  /// One item chosen uniformly.
  template <class T>
  static const T& RandomElement(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("RandomElement: the list is empty");
    return list[static_cast<size_t>(eng::Random::range(0, static_cast<int32_t>(list.size())))];
  }

  /// One item chosen uniformly among those not in except.
  template <class T>
  static T RandomElement(const std::vector<T>& list, const std::vector<T>& except) {
    std::vector<T> left;
    for (const T& item : list)
      if (std::find(except.begin(), except.end(), item) == except.end()) left.push_back(item);
    if (left.empty()) throw std::out_of_range("RandomElement: every item is excluded");
    return left[static_cast<size_t>(eng::Random::range(0, static_cast<int32_t>(left.size())))];
  }

  /// One item chosen uniformly from index minIndex mod count to the last. A negative minIndex
  /// keeps its sign through the remainder and can draw an index below 0, which throws.
  template <class T>
  static const T& RandomElement(const std::vector<T>& list, int32_t minIndex) {
    if (list.empty()) throw std::out_of_range("RandomElement: the list is empty");
    int32_t count = static_cast<int32_t>(list.size());
    int32_t i = eng::Random::range(minIndex % count, count);
    if (i < 0) throw std::out_of_range("RandomElement: drew index " + std::to_string(i));
    return list[static_cast<size_t>(i)];
  }

  /// An index drawn with probability proportional to its weight; -1 when there is nothing to draw.
  /// The first infinite weight wins without a draw; negative and NaN weights are never chosen.
  static int32_t GetRandomWeightedIndex(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
      float w = weights[i];
      if (w == std::numeric_limits<float>::infinity()) return static_cast<int32_t>(i);
      if (!(w < 0) && !std::isnan(w)) sum += w;
    }
    float r = eng::Random::value();
    float acc = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
      float w = weights[i];
      if (std::isnan(w) || !(w > 0)) continue;
      acc += w / sum;
      if (acc >= r) return static_cast<int32_t>(i);
    }
    return -1;
  }

 private:
  template <class T>
  static int64_t indexOf(const std::vector<T>& lst, const T& element) {
    auto it = std::find(lst.begin(), lst.end(), element);
    return it == lst.end() ? -1 : static_cast<int64_t>(it - lst.begin());
  }
};
