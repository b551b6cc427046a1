// Array variables. Elements lie with the first index varying fastest: (a, b, c) is element
// a + (b + c * extent2) * extent1. Every array that dim_* makes stays alive until the run time ends,
// which deletes them in the order they were made.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "editor/runtime/p_string.h"

namespace quendra::runtime {

class p_array_base {
 public:
  p_array_base(std::int32_t dims, bool plain) : dims_(dims), plain_(plain) {}
  p_array_base(const p_array_base&) = delete;
  p_array_base& operator=(const p_array_base&) = delete;
  virtual ~p_array_base() = default;

  // Dimension 0: the number of elements; 1 to dims: that extent; above dims: 0.
  virtual std::int32_t size(std::int32_t dimension) const = 0;
  virtual void* element(std::int32_t a) = 0;
  virtual void* element(std::int32_t a, std::int32_t b) = 0;
  virtual void* element(std::int32_t a, std::int32_t b, std::int32_t c) = 0;
  // Copies this array's elements from the other's, as many as both have.
  virtual void copy_values(const p_array_base& other) = 0;
  // Shares the other's elements: both arrays then own one block, freed with the last of them.
  virtual void adopt(p_array_base& other) = 0;
  virtual void reset() = 0;
  virtual void free_data() = 0;

  std::int32_t dims() const { return dims_; }
  bool plain() const { return plain_; }

 private:
  std::int32_t dims_;
  bool plain_;
};

template <typename T>
class p_array_static final : public p_array_base {
 public:
  // Upper bounds; a dimension not given has extent 1. Every element starts as the default for a
  // non-plain array and zero-filled for a plain one: the default of a plain array is not used, and
  // programs rely on that.
  p_array_static(T default_element, std::int32_t dims, std::array<std::int32_t, 3> upper_bounds)
      : p_array_base(dims, std::is_trivially_copyable_v<T>), default_(std::move(default_element)) {
    for (std::size_t i = 0; i < 3; ++i)
      extents_[i] = i < static_cast<std::size_t>(dims) ? upper_bounds[i] + 1 : 1;
    data_ = std::shared_ptr<T[]>(new T[count()]());
    reset();
  }

  std::int32_t size(std::int32_t dimension) const override {
    if (dimension == 0) return count();
    return dimension <= dims() ? extents_[dimension - 1] : 0;
  }
  void* element(std::int32_t a) override { return &data_[a]; }
  void* element(std::int32_t a, std::int32_t b) override { return &data_[a + b * extents_[0]]; }
  void* element(std::int32_t a, std::int32_t b, std::int32_t c) override {
    return &data_[a + (b + c * extents_[1]) * extents_[0]];
  }
  void copy_values(const p_array_base& other) override {
    const auto& source = dynamic_cast<const p_array_static&>(other);
    if (!data_ || !source.data_) return;
    std::copy_n(source.data_.get(), std::min(count(), source.count()), data_.get());
  }
  void adopt(p_array_base& other) override {
    auto& source = dynamic_cast<p_array_static&>(other);
    data_ = source.data_;
    extents_ = source.extents_;
  }
  void reset() override {
    if (!data_) return;
    std::fill_n(data_.get(), count(), plain() ? T() : default_);
  }
  void free_data() override { data_.reset(); }

  T* data() const { return data_.get(); }
  const T& default_element() const { return default_; }

 private:
  std::int32_t count() const { return extents_[0] * extents_[1] * extents_[2]; }

  std::shared_ptr<T[]> data_;
  T default_;
  std::array<std::int32_t, 3> extents_{1, 1, 1};
};

using LongArray = p_array_static<std::int32_t>;
using StringArray = p_array_static<p_string>;
// An array whose elements are area or object variables (dispose_array_areas).
using AreaArray = p_array_static<void*>;

void register_array_base(std::unique_ptr<p_array_base> array);

// Takes the array into the live list and returns it.
template <typename T>
p_array_static<T>* register_array(std::unique_ptr<p_array_static<T>> array) {
  auto* kept = array.get();
  register_array_base(std::move(array));
  return kept;
}

LongArray* dim_long_array_1d(std::int32_t default_value, std::int32_t upper_bound);
LongArray* dim_long_array_2d(std::int32_t default_value, std::int32_t upper_bound1,
                             std::int32_t upper_bound2);
StringArray* dim_string_array_1d(p_string default_value, std::int32_t upper_bound);
AreaArray* dim_area_array_1d(std::int32_t upper_bound);

// Deletes every array made so far, oldest first.
void free_arrays();
std::size_t live_array_count();
// Frees the area or object held in each element.
void dispose_array_areas(AreaArray& array);

// A checked view of an array: an index outside the array throws std::out_of_range.
template <typename T>
class ArrayView {
 public:
  explicit ArrayView(p_array_static<T>& array) : array_(array) {}

  T& operator()(std::int32_t a) { return *static_cast<T*>(array_.element(check(a, 1))); }
  T& operator()(std::int32_t a, std::int32_t b) {
    return *static_cast<T*>(array_.element(check(a, 1), check(b, 2)));
  }
  T& operator()(std::int32_t a, std::int32_t b, std::int32_t c) {
    return *static_cast<T*>(array_.element(check(a, 1), check(b, 2), check(c, 3)));
  }
  std::int32_t size() const { return array_.size(0); }
  std::int32_t extent(std::int32_t dimension) const { return array_.size(dimension); }
  T* begin() { return array_.data(); }
  T* end() { return array_.data() + (array_.data() ? size() : 0); }

 private:
  std::int32_t check(std::int32_t index, std::int32_t dimension) const {
    // A dimension beyond dims has extent 1 for the storage, so index 0 is the only one there.
    const std::int32_t extent = dimension <= array_.dims() ? array_.size(dimension) : 1;
    if (!array_.data() || index < 0 || index >= extent) throw std::out_of_range("array index");
    return index;
  }

  p_array_static<T>& array_;
};

}  // namespace quendra::runtime
