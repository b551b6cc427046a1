#include "runtime_fixture.h"

namespace quendra::runtime {
namespace {

// Class 0 has methods and a private member; class 1 derives from it; class 2 includes class 1 after
// a member of its own; class 3 is a record with an area and a view.
constexpr std::string_view kLayout =
    "/base;l0,l1,-s2+3,d3;"
    "/derived;0,n4,l0;"
    "mixed;l5,1;"
    "record;s1B+64,n1C,p7+6,o8+16,l9;"
    "ignored";

class Base : public p_object<0> {
 public:
  using Number = IntMember<0x1>;
  using Secret = TextMember<0x2>;
  using Real = DoubleMember<0x3>;
  std::int32_t number() const { return Number::get(*this); }
  void set_number(std::int32_t value) { Number::set(*this, value); }
};

class Derived : public p_object<1> {};

class Record : public p_object<3> {
 public:
  using FaceName = TextMember<0x1B>;
  using Height = ShortMember<0x1C>;
  using Pattern = BytesMember<0x7>;
  p_string face_name() const { return FaceName::get(*this); }
  void set_face_name(const p_string& name) { FaceName::set(*this, name); }
};

class ObjectsTest : public RuntimeTest {
 protected:
  ObjectsTest() { build_class_tables(kLayout, 4); }
};

TEST_F(ObjectsTest, LayoutGivesOffsetsLengthsAndSizes) {
  ASSERT_EQ(class_count(), 4);
  const ClassInfo& base = class_info(0);
  EXPECT_EQ(base.name, "/base");
  EXPECT_TRUE(base.has_methods());
  EXPECT_EQ(base.parent, -1);
  EXPECT_EQ(base.member_map.at(1), 4u);
  EXPECT_EQ(base.member_map.at(2), 8u);
  EXPECT_EQ(base.member_map.at(-2), 3u);
  EXPECT_EQ(base.member_map.at(3), 12u);
  EXPECT_EQ(base.size, 20);

  // The parent's members first, without its private one; then the own members.
  const ClassInfo& derived = class_info(1);
  EXPECT_EQ(derived.parent, 0);
  EXPECT_EQ(derived.member_map.at(1), 4u);
  EXPECT_EQ(derived.member_map.at(3), 8u);
  EXPECT_EQ(derived.member_map.at(4), 16u);
  EXPECT_FALSE(derived.member_map.contains(2));
  EXPECT_EQ(derived.member_map.at(0), 18u);  // the last method slot wins
  EXPECT_EQ(derived.size, 22);

  const ClassInfo& mixed = class_info(2);
  EXPECT_EQ(mixed.parent, -1);  // an included class that does not come first is no parent
  EXPECT_FALSE(mixed.has_methods());
  EXPECT_EQ(mixed.member_map.at(5), 0u);
  EXPECT_EQ(mixed.member_map.at(4), 20u);
  EXPECT_EQ(mixed.size, 26);

  const ClassInfo& record = class_info(3);
  EXPECT_EQ(record.member_map.at(0x1B), 0u);
  EXPECT_EQ(record.member_map.at(-0x1B), 64u);
  EXPECT_EQ(record.member_map.at(0x1C), 65u);
  EXPECT_EQ(record.member_map.at(7), 67u);
  EXPECT_EQ(record.member_map.at(8), 73u);  // a view takes no room
  EXPECT_EQ(record.member_map.at(9), 73u);
  EXPECT_EQ(record.member_map.at(-8), 16u);
  EXPECT_EQ(record.size, 77);
  EXPECT_EQ(record.member_map.at(0x55), 0u);
}

TEST_F(ObjectsTest, AParentThatIsNotEarlierIsIgnored) {
  build_class_tables("a;1,l1;b;l2;", 2);
  EXPECT_EQ(class_info(0).parent, -1);
  EXPECT_EQ(class_info(0).size, 4);
  build_class_tables("", 0);
  EXPECT_EQ(class_count(), 0);
}

TEST_F(ObjectsTest, ObjectsStartZeroedAndRegistered) {
  Record record;
  EXPECT_EQ(record.size(), 77);
  EXPECT_EQ(record.class_index(), 3);
  EXPECT_EQ(area_size(address_of(record.data())), kObjectDataSize);
  EXPECT_EQ(area_size(address_of(&record)), 0);  // an object only once new_object has it
  for (std::int32_t i = 0; i < record.size(); ++i) EXPECT_EQ(record.data()[i], std::byte{0});
  EXPECT_EQ(record.member_length(0x1B), 64);
  EXPECT_EQ(record.member_length(0x1C), 0);
}

TEST_F(ObjectsTest, MemberHandlesReadAndWriteTheirPlace) {
  Record record;
  record.set_face_name("Courier New");
  Record::Height::set(record, -12);
  EXPECT_EQ(record.face_name(), "Courier New");
  EXPECT_EQ(Record::Height::get(record), -12);
  EXPECT_EQ(Record::Pattern::bytes(record).size(), 6u);
  EXPECT_EQ(Record::Pattern::bytes(record).data(), record.data() + 67);
}

TEST_F(ObjectsTest, TextMembersAreCutToTheirDeclaredLength) {
  Base base;
  base.set_number(0x01020304);
  Base::Real::set(base, 1.5);
  Base::Secret::set(base, "abcdefgh");
  EXPECT_EQ(Base::Secret::get(base), "abc");
  EXPECT_EQ(base.number(), 0x01020304);  // the neighbours are untouched
  EXPECT_EQ(Base::Real::get(base), 1.5);
  std::byte plain[8] = {};
  copy_string_member(plain, 2, 3, "xyzw", false);
  EXPECT_EQ(plain[4], std::byte{'z'});
  EXPECT_EQ(plain[5], std::byte{0});
}

TEST_F(ObjectsTest, AssignCopiesViewsOrStoresTheAddress) {
  auto first = std::make_unique<Base>();
  auto second = std::make_unique<Record>();
  set_area_size(address_of(first.get()), kObjectSize);
  set_area_size(address_of(second.get()), kObjectSize);
  std::memset(second->data(), 0x5A, second->size());

  // From another object's data: a copy of the smaller size, 20 of Record's 77 bytes.
  p_object_base::assign(first.get(), address_of(second->data()));
  EXPECT_EQ(first->number(), 0x5A5A5A5A);
  EXPECT_NE(first->data(), second->data());

  // From other memory: the object views it, and freeing the object leaves that memory alone.
  std::int32_t memory[5] = {7, 0, 0, 0, 0};
  std::byte* own = first->data();
  p_object_base::assign(first.get(), address_of(memory));
  EXPECT_EQ(first->data(), reinterpret_cast<std::byte*>(memory));
  EXPECT_EQ(first->number(), 0);
  first->set_number(9);
  EXPECT_EQ(memory[1], 9);
  first.reset();
  EXPECT_EQ(area_size(address_of(own)), 0);
  EXPECT_EQ(memory[0], 7);

  // A plain pointer variable takes the address.
  void* pointer = nullptr;
  p_object_base::assign(&pointer, address_of(memory));
  EXPECT_EQ(pointer, memory);
}

TEST_F(ObjectsTest, ObjectOrAreaSize) {
  Record record;
  set_area_size(address_of(&record), kObjectSize);
  EXPECT_EQ(object_or_area_size(address_of(&record)), 77);
  Area area(12);
  EXPECT_EQ(object_or_area_size(address_of(area.get())), 12);
}

// Method procedures in the hand-written form: they see their object through current_object.
std::vector<std::string> calls;

p_variant* BaseDescribe(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  // A parent's method reaches a derived object through the member handles, which read its map.
  const std::int32_t number = Base::Number::get(*current_object());
  calls.push_back("base " + std::to_string(number) + " args " + std::to_string(argument_count()));
  p_variant ignored;
  return_int(ignored, number + (frame.count() > 0 ? param_int(1) : 0));
  return &(*result = frame.result());
}

MethodRecord describe_selector{{BaseDescribe, nullptr}};
MethodRecord other_selector{};

p_variant* DerivedDescribe(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  p_object_base* self = current_object();
  calls.push_back("derived " + param_string(1).str());
  Base inner;
  inner.set_number(5);
  set_area_size(address_of(&inner), kObjectSize);
  const p_variant nested = call_method(inner, describe_selector, 1);
  EXPECT_EQ(current_object(), self);  // the nested call put it back
  p_variant ignored;
  return_variant(ignored, nested);
  return &(*result = frame.result());
}

TEST_F(ObjectsTest, MethodsAreFoundUpTheParentChain) {
  calls.clear();
  Derived derived;
  Base::Number::set(derived, 4);  // Derived includes Base's members at the same place
  EXPECT_EQ(call_method(derived, describe_selector, 10).as_int(), 14);
  EXPECT_EQ(calls.back(), "base 4 args 1");
  EXPECT_EQ(current_object(), nullptr);
  EXPECT_EQ(call_method(derived, describe_selector).as_int(), 4);
  EXPECT_EQ(calls.back(), "base 4 args 0");
  EXPECT_EQ(frame_depth(), 1);
}

TEST_F(ObjectsTest, NestedMethodCallsRestoreTheCurrentObject) {
  calls.clear();
  MethodRecord selector{{BaseDescribe, DerivedDescribe}};
  Derived derived;
  const p_variant result = call_method(derived, selector, "x");
  EXPECT_EQ(result.as_int(), 6);
  EXPECT_EQ(calls, (std::vector<std::string>{"derived x", "base 5 args 1"}));
  EXPECT_EQ(frame_depth(), 1);
}

TEST_F(ObjectsTest, AMethodNoClassDefinesGivesZero) {
  Derived derived;
  const p_variant result = call_method(derived, other_selector, 1, 2);
  EXPECT_EQ(result.type(), VariantType::Integer);
  EXPECT_EQ(result.as_int(), 0);
  EXPECT_EQ(frame_depth(), 1);
}

p_variant* CreateBase(p_variant* result, std::int32_t count, ArgumentList arguments) {
  const ProcedureFrame frame(count, arguments);
  current<Base>().set_number(param_int(1) * 2);
  return &(*result = frame.result());
}

TEST_F(ObjectsTest, NewObjectRunsOnlyTheOwnConstructor) {
  const MethodRecord create{{CreateBase, nullptr}};
  auto base = make_object<Base>(create, 21);
  EXPECT_EQ(base->number(), 42);
  EXPECT_EQ(area_size(address_of(base.get())), kObjectSize);
  EXPECT_TRUE(p_variant(base.get()).is_object_reference());

  auto derived = make_object<Derived>(create, 21);  // no walk to the parent's constructor
  EXPECT_EQ(Base::Number::get(*derived), 0);
  EXPECT_EQ(area_size(address_of(derived.get())), kObjectSize);
}

TEST_F(ObjectsTest, ObjectReferencesInArguments) {
  Record record;
  new_object(&record, other_selector, 0, {});
  proc_enter_params();
  frame_slot(1) = p_variant(static_cast<p_object_base*>(&record));
  frame_slot(2) = p_variant(1000);
  EXPECT_EQ(param_object(1), &record);
  EXPECT_EQ(param_address(1), address_of(record.data()));
  EXPECT_EQ(param_address(2), 1000u);
  proc_leave();
}

}  // namespace
}  // namespace quendra::runtime
