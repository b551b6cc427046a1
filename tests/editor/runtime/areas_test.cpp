#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

class AreasTest : public RuntimeTest {
 protected:
  AreasTest() { build_class_tables("/window;l0,l1;record;l1,l2;", 2); }
};

class Window : public p_object<0> {};
class Record : public p_object<1> {};

void fill(Area& area) {
  for (std::int32_t i = 0; i < area.size(); ++i) area.bytes()[i] = static_cast<std::byte>(i + 1);
}

TEST_F(AreasTest, DimKeepsTheOldContentsUpToTheNewSize) {
  Area area(10);
  fill(area);
  area.dim(4);
  EXPECT_EQ(area.size(), 4);
  EXPECT_EQ(area.bytes()[3], std::byte{4});
  area.dim(20);
  EXPECT_EQ(area.size(), 20);
  EXPECT_EQ(area.bytes()[3], std::byte{4});
  EXPECT_EQ(area.bytes()[4], std::byte{0});
  EXPECT_EQ(area.bytes()[19], std::byte{0});
  const Address block = address_of(area.get());
  EXPECT_EQ(area_block_of(area.variable()), block);
  area.dim(-1);
  EXPECT_EQ(address_of(area.get()), block);
  area.dim(0);
  EXPECT_EQ(area.get(), nullptr);
  EXPECT_EQ(area_size(block), 0);
  EXPECT_EQ(area_block_of(area.variable()), 0u);
}

TEST_F(AreasTest, DisposeDeletesAnObject) {
  void* variable = new_object(new Record, MethodRecord{}, 0, {});
  const Address object = address_of(variable);
  EXPECT_EQ(area_size(object), kObjectSize);
  EXPECT_EQ(area_byte_size(&variable), 8);
  dispose_area(&variable);  // ASan reports it if the object were leaked
  EXPECT_EQ(variable, nullptr);
  EXPECT_EQ(area_size(object), 0);
}

TEST_F(AreasTest, ClearZeroesTheBytesBehindTheValue) {
  Area area(6);
  fill(area);
  area.clear();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(area.bytes()[i], std::byte{0});
  Record record;
  void* variable = new_object(&record, MethodRecord{}, 0, {});
  std::memset(record.data(), 0xFF, record.size());
  clear_area(&variable);
  EXPECT_EQ(IntMember<2>::get(record), 0);
  void* nothing = nullptr;
  clear_area(&nothing);
}

TEST_F(AreasTest, CopyBetweenAreasChecksTheSize) {
  Area small(4), large(8);
  fill(large);
  const ScopedErrorLevel go_on(-1);
  small.copy_from(large);
  EXPECT_EQ(take_error_state(), ErrorState::Error);
  EXPECT_EQ(last_error_message(), "Struktur bzw. Bereich zu klein: [Unbekannt]");
  EXPECT_EQ(small.bytes()[0], std::byte{0});
  fill(small);
  large.copy_from(small);
  EXPECT_EQ(take_error_state(), ErrorState::None);
  EXPECT_EQ(large.bytes()[3], std::byte{4});
  EXPECT_EQ(large.bytes()[4], std::byte{5});  // behind the 4 bytes copied
}

TEST_F(AreasTest, CopyBetweenObjectsAndAreas) {
  const ScopedErrorLevel go_on(-1);
  Record record;
  Window window;
  void* record_variable = new_object(&record, MethodRecord{}, 0, {});
  void* window_variable = new_object(&window, MethodRecord{}, 0, {});
  Area area(8);
  fill(area);

  copy_area(&record_variable, area.variable());
  EXPECT_EQ(IntMember<2>::get(record), 0x08070605);
  copy_area(&window_variable, area.variable());  // a class with methods takes no bytes
  EXPECT_EQ(last_error_message(), "Zuweisung auf dieses Objekt nicht m\xF6glich: [Unbekannt]");
  copy_area(area.variable(), &window_variable);
  EXPECT_EQ(last_error_message(), "Operation nicht auf Objekte anwendbar: [Unbekannt]");

  IntMember<1>::set(record, 77);
  Area small(4);
  copy_area(small.variable(), &record_variable);
  EXPECT_EQ(last_error_message(), "Struktur bzw. Bereich zu klein: [Unbekannt]");
  copy_area(area.variable(), &record_variable);
  std::int32_t first;
  std::memcpy(&first, area.get(), 4);
  EXPECT_EQ(first, 77);

  copy_area(&window_variable, &record_variable);  // two objects: byte for byte
  EXPECT_EQ(IntMember<0>::get(window), 77);
}

TEST_F(AreasTest, StoreLongs) {
  Area area(12);
  store_longs(area.get(), 4, {-1, 258});
  std::int32_t values[3];
  std::memcpy(values, area.get(), sizeof values);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], -1);
  EXPECT_EQ(values[2], 258);
}

std::string name_every_handle(Address) { return "Module"; }

TEST_F(AreasTest, TypeNames) {
  build_class_tables("/xscitorv;l0;", 1);
  auto editor = std::make_unique<p_object<0>>();
  new_object(editor.get(), MethodRecord{}, 0, {});
  EXPECT_EQ(type_name_of(address_of(editor.get())), "XSCITORV");
  EXPECT_EQ(type_name_of(0), "");
  EXPECT_EQ(type_name_of(0x1234), "");
  set_handle_kind_namer(name_every_handle);
  EXPECT_EQ(type_name_of(0x1234), "Module");
  set_handle_kind_namer(nullptr);
}

using ArraysTest = RuntimeTest;

TEST_F(ArraysTest, LongArraysIgnoreTheirDefault) {
  LongArray* array = dim_long_array_2d(5, 2, 3);
  EXPECT_EQ(array->size(0), 12);
  EXPECT_EQ(array->size(1), 3);
  EXPECT_EQ(array->size(2), 4);
  EXPECT_EQ(array->size(3), 0);  // a dimension beyond dims
  EXPECT_EQ(array->size(4), 0);
  ArrayView view(*array);
  for (std::int32_t value : view) EXPECT_EQ(value, 0);
  view(1, 2) = 9;
  EXPECT_EQ(array->data()[7], 9);
  EXPECT_EQ(dim_long_array_1d(5, 3)->data()[3], 0);
}

TEST_F(ArraysTest, ElementOrderHasTheFirstIndexFastest) {
  auto array = std::make_unique<LongArray>(0, 3, std::array<std::int32_t, 3>{1, 2, 3});
  *static_cast<std::int32_t*>(array->element(1, 2, 3)) = 5;
  EXPECT_EQ(array->data()[1 + (2 + 3 * 3) * 2], 5);
  EXPECT_EQ(array->element(1, 0), array->element(1, 0, 0));
}

TEST_F(ArraysTest, StringArraysStartWithTheDefault) {
  StringArray* array = dim_string_array_1d("x", 0);
  ASSERT_EQ(array->size(0), 1);
  EXPECT_EQ(array->data()[0], "x");
  array->data()[0] = "changed";
  array->reset();
  EXPECT_EQ(array->data()[0], "x");
}

TEST_F(ArraysTest, TheViewChecksEveryIndex) {
  ArrayView view(*dim_long_array_1d(0, 2));
  EXPECT_NO_THROW(view(2));
  EXPECT_THROW(view(3), std::out_of_range);
  EXPECT_THROW(view(-1), std::out_of_range);
  EXPECT_THROW(view(0, 1), std::out_of_range);
  EXPECT_NO_THROW(view(0, 0, 0));
}

TEST_F(ArraysTest, CopyAndAdopt) {
  StringArray* source = dim_string_array_1d("a", 3);
  StringArray* small = dim_string_array_1d("", 1);
  StringArray* large = dim_string_array_1d("", 9);
  source->data()[1] = "b";
  small->copy_values(*source);
  EXPECT_EQ(small->data()[1], "b");
  large->copy_values(*source);  // only as many as the source has
  EXPECT_EQ(large->data()[3], "a");
  EXPECT_EQ(large->data()[4], "");

  // Both arrays own the block; it goes with the last of them, at exit.
  small->adopt(*source);
  EXPECT_EQ(small->size(0), 4);
  EXPECT_EQ(small->data(), source->data());
  source->free_data();
  EXPECT_EQ(small->data()[1], "b");
}

std::vector<int> deleted;

class Tracked {
 public:
  Tracked() = default;
  explicit Tracked(int id) : id_(id) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() {
    if (id_ != 0) deleted.push_back(id_);
  }

 private:
  int id_ = 0;
};

TEST_F(ArraysTest, ArraysAreDeletedAtExitInTheirOrder) {
  free_arrays();
  deleted.clear();
  register_array(
      std::make_unique<p_array_static<Tracked>>(Tracked(1), 1, std::array<std::int32_t, 3>{0, 0, 0}));
  register_array(
      std::make_unique<p_array_static<Tracked>>(Tracked(2), 1, std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(live_array_count(), 2u);
  deleted.clear();
  free_arrays();
  // Each array deletes its element, then its default: 1 1 2 2.
  EXPECT_EQ(deleted, (std::vector<int>{1, 1, 2, 2}));
  EXPECT_EQ(live_array_count(), 0u);
}

TEST_F(ArraysTest, DisposeArrayAreasFreesEveryElement) {
  build_class_tables("record;l1;", 1);
  AreaArray* array = dim_area_array_1d(2);
  ArrayView view(*array);
  dim_area(&view(0), 16);
  view(1) = new_object(new p_object<0>, MethodRecord{}, 0, {});
  dispose_array_areas(*array);  // ASan reports what stays allocated
  EXPECT_EQ(view(0), nullptr);
  EXPECT_EQ(view(1), nullptr);
  EXPECT_EQ(view(2), nullptr);
}

}  // namespace
}  // namespace quendra::runtime
