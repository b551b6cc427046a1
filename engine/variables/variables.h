// Variables and scopes. A name is interned once as a symbol; the symbol points at its newest binding,
// and each binding remembers the one it hides. Declaring pushes a binding, leaving a scope pops back to
// the heights recorded at its start: dynamic scope (a procedure sees its callers' variables), with a
// lookup that costs the same however many variables exist.
//
// Cells are kept in chunked stores and reused above the current height, so a cell's address stays put while
// it lives (ADDR hands it out), and the values a popped scope left behind stay readable until the next
// declaration overwrites them (RETURN local[] relies on that).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quendra {

// A memory-area value: what a # variable, a # array element or an argument slot holds.
struct Area {
  char kind = ' ';           // ' ' none, 'b' block, 's' structure, 'o' object
  uint32_t address = 0;      // current address
  uint32_t base = 0;         // the block the holder owns and releases; 0 when it owns none
  int32_t size = 0;          // bytes
  int32_t struct_index = 0;  // the structure or class laid over it
};

enum class Kind : uint8_t { Integer, Long, Float, Text, Area };

// The kind of a name by its last character; false when it has none of % & ! $ #.
bool KindOfSuffix(char suffix, Kind& kind);

// The elements of an array. Parameters share them with the caller's array, so there is one length.
struct ArrayData {
  std::vector<int32_t> integers;  // % and &
  std::vector<double> floats;
  std::vector<std::string> texts;
  std::vector<Area> areas;
  size_t size(Kind kind) const;
  // Lengthens or shortens to `count` elements (new ones 0 or empty); false when memory is short.
  bool Resize(Kind kind, size_t count);
};

struct ArrayVar {
  uint32_t symbol = 0;
  int32_t previous = -1;  // the binding it hides
  Kind kind = Kind::Integer;
  char suffix = '%';
  int32_t bounds[3] = {0, 0, 0};
  bool dynamic = false;
  std::shared_ptr<ArrayData> data;
  size_t count() const { return data ? data->size(kind) : 0; }
};

// Elements in chunks that never move (cells are handed out by address, operands keep pointers to
// their symbols), indexed with two loads.
template <typename T>
class ChunkedStore {
 public:
  T& operator[](size_t at) { return chunks_[at >> kBits][at & kMask]; }
  const T& operator[](size_t at) const { return chunks_[at >> kBits][at & kMask]; }
  size_t size() const { return size_; }
  T& emplace_back() {
    if ((size_ >> kBits) == chunks_.size()) chunks_.push_back(std::make_unique<T[]>(kMask + 1));
    return (*this)[size_++];
  }

 private:
  static constexpr size_t kBits = 8;
  static constexpr size_t kMask = (size_t{1} << kBits) - 1;
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

struct Symbol {
  std::string name;  // upper-cased, with its suffix
  Kind kind = Kind::Integer;
  bool has_kind = false;
  int32_t scalar = -1;   // newest scalar binding, -1 when none
  void* cell = nullptr;  // its cell
  int32_t array = -1;    // newest array binding (index into the array table), -1 when none
};

// The heights of a scope's start. Each binding holds one cell of its kind, so popping the bindings gives
// the cells' heights back too.
struct ScopeMark {
  uint32_t bindings = 0;
  uint32_t arrays = 0;
};

class Variables {
 public:
  Variables();

  uint32_t Intern(std::string_view upper_name);
  const Symbol& symbol(uint32_t id) const { return symbols_[id]; }
  Symbol& symbol(uint32_t id) { return symbols_[id]; }
  // The symbol of a name if it was interned; -1 otherwise.
  int64_t Find(std::string_view upper_name) const;

  // Declares a scalar in the current scope with the kind's initial value and gives its cell.
  void* Declare(uint32_t id);
  // Declares a scalar whose cell the caller writes at once (PARAMETERS): the kind's initial value
  // would only be overwritten.
  [[gnu::always_inline]] void* Bind(uint32_t id) {
    Symbol& symbol = symbols_[id];
    return Push(id, symbol, CellAbove(symbol.kind));
  }
  // Bind for a symbol whose kind the caller knows (`symbol` is symbol(id), its kind `kind`): the cell
  // store is chosen where the caller is compiled.
  template <Kind kind>
  [[gnu::always_inline]] void* BindOf(uint32_t id, Symbol& symbol) {
    return Push(id, symbol, CellOf<kind>());
  }
  // Whether the symbol `id` has a scalar (an array) declared above the scope mark `since`.
  bool DeclaredSince(uint32_t id, const ScopeMark& since) const {
    const int32_t binding = symbols_[id].scalar;
    return binding >= 0 && static_cast<uint32_t>(binding) >= since.bindings;
  }
  bool ArrayDeclaredSince(uint32_t id, const ScopeMark& since) const;

  // Declares an array; gives its index in the array table (from 1).
  int32_t DeclareArray(uint32_t id, ArrayVar array);
  ArrayVar* Array(int32_t index) {
    return index >= 1 && index < static_cast<int32_t>(arrays_.size()) ? &arrays_[index] : nullptr;
  }
  int32_t array_count() const { return array_count_; }
  // Removes the newest array, when it is `index` (a temporary that was copied).
  void DropArray(int32_t index);

  // How many scalar bindings exist: the height a ScopeMark records.
  uint32_t Height() const { return binding_count_; }
  ScopeMark Mark() const {
    ScopeMark mark;
    mark.bindings = binding_count_;
    mark.arrays = static_cast<uint32_t>(array_count_);
    return mark;
  }
  void Restore(const ScopeMark& mark) {
    while (binding_count_ > mark.bindings) {
      const Binding& binding = bindings_[--binding_count_];
      Symbol& symbol = symbols_[binding.symbol];
      symbol.scalar = binding.previous;
      symbol.cell = binding.previous_cell;
      --cell_counts_[static_cast<int>(symbol.kind)];
    }
    if (array_count_ > static_cast<int32_t>(mark.arrays)) [[unlikely]]
      RestoreArrays(mark);
  }

  template <typename T>
  static T& Cell(void* cell) {
    return *static_cast<T*>(cell);
  }

 private:
  struct Binding {
    uint32_t symbol;
    int32_t previous;
    void* previous_cell;
  };

  // The next cell of the kind above the current height, as it was left.
  template <Kind kind>
  [[gnu::always_inline]] void* CellOf() {
    const uint32_t at = cell_counts_[static_cast<int>(kind)]++;
    if constexpr (kind == Kind::Integer) {
      return &Grown(integers_, at);
    } else if constexpr (kind == Kind::Long) {
      return &Grown(longs_, at);
    } else if constexpr (kind == Kind::Float) {
      return &Grown(floats_, at);
    } else if constexpr (kind == Kind::Text) {
      return &Grown(texts_, at);
    } else {
      return &Grown(areas_, at);
    }
  }
  [[gnu::always_inline]] void* CellAbove(Kind kind) {
    switch (kind) {
      case Kind::Integer: return CellOf<Kind::Integer>();
      case Kind::Long: return CellOf<Kind::Long>();
      case Kind::Float: return CellOf<Kind::Float>();
      case Kind::Text: return CellOf<Kind::Text>();
      case Kind::Area: return CellOf<Kind::Area>();
    }
    return nullptr;
  }
  // Makes `cell` the newest binding of the symbol.
  [[gnu::always_inline]] void* Push(uint32_t id, Symbol& symbol, void* cell) {
    if (binding_count_ == bindings_.size()) [[unlikely]]
      bindings_.emplace_back();
    bindings_[binding_count_] = Binding{id, symbol.scalar, symbol.cell};
    symbol.scalar = static_cast<int32_t>(binding_count_++);
    symbol.cell = cell;
    return cell;
  }
  template <typename T>
  [[gnu::always_inline]] static T& Grown(ChunkedStore<T>& store, uint32_t at) {
    if (at == store.size()) [[unlikely]]
      return Grow(store);
    return store[at];
  }
  template <typename T>
  [[gnu::noinline]] static T& Grow(ChunkedStore<T>& store) {
    return store.emplace_back();
  }
  void RestoreArrays(const ScopeMark& mark);

  ChunkedStore<Symbol> symbols_;
  std::unordered_map<std::string, uint32_t> index_;
  std::vector<Binding> bindings_;
  uint32_t binding_count_ = 0;
  ChunkedStore<ArrayVar> arrays_;  // index 0 unused
  int32_t array_count_ = 0;
  ChunkedStore<int32_t> integers_;
  ChunkedStore<int32_t> longs_;
  ChunkedStore<double> floats_;
  ChunkedStore<std::string> texts_;
  ChunkedStore<Area> areas_;
  uint32_t cell_counts_[5] = {0, 0, 0, 0, 0};
};

}  // namespace quendra
