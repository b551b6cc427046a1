#include "editor/runtime/arrays.h"

#include <vector>

#include "editor/runtime/areas.h"

namespace quendra::runtime {
namespace {

// Every array made so far, oldest first; none leaves before the run time ends.
std::vector<std::unique_ptr<p_array_base>>& live_arrays() {
  static std::vector<std::unique_ptr<p_array_base>> arrays;
  return arrays;
}

template <typename T>
p_array_static<T>* dim_array(T default_element, std::int32_t dims, std::array<std::int32_t, 3> upper_bounds) {
  return register_array(std::make_unique<p_array_static<T>>(std::move(default_element), dims, upper_bounds));
}

}  // namespace

void register_array_base(std::unique_ptr<p_array_base> array) { live_arrays().push_back(std::move(array)); }

LongArray* dim_long_array_1d(std::int32_t default_value, std::int32_t upper_bound) {
  return dim_array(default_value, 1, {upper_bound, 0, 0});
}

LongArray* dim_long_array_2d(std::int32_t default_value, std::int32_t upper_bound1,
                             std::int32_t upper_bound2) {
  return dim_array(default_value, 2, {upper_bound1, upper_bound2, 0});
}

StringArray* dim_string_array_1d(p_string default_value, std::int32_t upper_bound) {
  return dim_array(std::move(default_value), 1, {upper_bound, 0, 0});
}

AreaArray* dim_area_array_1d(std::int32_t upper_bound) {
  return dim_array(static_cast<void*>(nullptr), 1, {upper_bound, 0, 0});
}

void free_arrays() {
  auto& arrays = live_arrays();
  for (auto& array : arrays) array.reset();
  arrays.clear();
}

std::size_t live_array_count() { return live_arrays().size(); }

void dispose_array_areas(AreaArray& array) {
  for (std::int32_t i = 0; i < array.size(0); ++i) dispose_area(static_cast<void**>(array.element(i)));
}

}  // namespace quendra::runtime
