#include "engine/core/machine.h"

#include <map>

#include "common/text/error_texts.h"
#include "common/text/numbers.h"
#include "common/text/strings.h"
#include "engine/core/core_families.h"
#include "engine/expressions/parser.h"
#include "engine/program.h"

namespace quendra {
namespace {

// Memory areas for a host that brings none: blocks in a table, under addresses of their own.
class BlockMemory : public Memory {
 public:
  uint32_t Allocate(uint32_t size) override {
    if (size > (1u << 30)) return 0;
    const uint32_t address = next_;
    next_ += ((size + 15) & ~15u) + 16;
    blocks_[address] = std::vector<uint8_t>(size);
    last_ = {};
    return address;
  }
  void Free(uint32_t address) override {
    blocks_.erase(address);
    last_ = {};
  }
  uint32_t Resize(uint32_t address, uint32_t size) override {
    const auto found = blocks_.find(address);
    if (found == blocks_.end()) return Allocate(size);
    if (size > (1u << 30)) return 0;
    std::vector<uint8_t> bytes = std::move(found->second);
    blocks_.erase(found);
    last_ = {};
    bytes.resize(size);
    const uint32_t moved = Allocate(size);
    blocks_[moved] = std::move(bytes);
    return moved;
  }
  uint8_t* Bytes(uint32_t address, uint32_t size) override {
    // Programs mostly touch one block many times in a row (an object's members).
    if (last_.data && address >= last_.base && uint64_t{address} - last_.base + size <= last_.size)
      return last_.data + (address - last_.base);
    auto found = blocks_.upper_bound(address);
    if (found == blocks_.begin()) return nullptr;
    --found;
    const uint64_t offset = address - found->first;
    if (offset + size > found->second.size()) return nullptr;
    last_ = {found->first, found->second.size(), found->second.data()};
    return found->second.data() + offset;
  }

 private:
  struct Block {
    uint32_t base = 0;
    uint64_t size = 0;
    uint8_t* data = nullptr;
  };
  std::map<uint32_t, std::vector<uint8_t>> blocks_;
  Block last_;  // the block found last; forgotten whenever blocks change
  uint32_t next_ = 0x10000;
};

}  // namespace

Machine::Machine(Program& program_in, const Registry& families)
    : program(program_in), options(program_in.options()) {
  AddCoreFamilies(registry);
  for (const Family* family : families.families()) registry.Add(*family);
}

Machine::~Machine() = default;

Memory& Machine::memory() {
  if (program.host_.memory) return *program.host_.memory;
  if (!own_memory_) own_memory_ = std::make_unique<BlockMemory>();
  return *own_memory_;
}

// Out of line: the frames of the nested runs that settle the registers stay small.
void Machine::SettleRegistersText() {
  registers = Value::Text(*registers_text);
  DeriveNumbersFromText(registers);
  registers_text = nullptr;
}

const std::string& Machine::CurSourceFile() const { return store.FileOf(context_line); }

const ParsedArgument& Machine::ParseAt(ArgumentSite& site, uint32_t position, Delimiter delimiter_kind,
                                       Expect expected, std::unique_ptr<ParsedArgument>& scratch) {
  // Parses keep them as the bytes the parser reads.
  const char delimiter = static_cast<char>(delimiter_kind);
  const auto expect = static_cast<uint8_t>(expected);
  if (caches) {
    if (const ParsedArgument* found = site.Find(position, delimiter, expect)) return *found;
    site.parses.push_back(ParseArgument(*this, site.text, position, delimiter, expect));
    return site.parses.back();
  }
  scratch = std::make_unique<ParsedArgument>(ParseArgument(*this, site.text, position, delimiter, expect));
  return *scratch;
}

uint32_t Machine::EvaluateSlow(Frame& frame, ArgumentSite& site, uint32_t position, Delimiter delimiter,
                               Expect expect, Value& out, bool* literal) {
  std::unique_ptr<ParsedArgument> scratch;
  const ParsedArgument* parse = nullptr;
  if (caches && !site.parses.empty()) {
    parse = site.Find(position, static_cast<char>(delimiter), static_cast<uint8_t>(expect));
  }
  if (parse == nullptr) parse = &ParseAt(site, position, delimiter, expect, scratch);
  // Keep what the tree needs after a nested evaluation pushed more parses into the same site.
  Node* root = parse->root.get();
  const uint32_t end = parse->end;
  const char found = parse->found;
  const bool no_more = parse->no_more;
  if (literal) *literal = parse->literal;
  if (&out == &registers) registers_text = nullptr;
  root->Eval(*this, frame, out);
  // Without caches the tree goes now; the value must not point into it.
  if (scratch) out.KeepText();
  this->delimiter = found;
  if (no_more) no_more_args = true;
  return end;
}

ArgumentSite& Machine::SiteFor(const std::string& text, std::unique_ptr<OwnedSite>& owner) {
  if (caches) {
    auto found = text_sites.find(text);
    if (found != text_sites.end()) return found->second->site;
  }
  auto made = std::make_unique<OwnedSite>();
  made->text = text;
  made->site.text = made->text;
  if (caches && text_sites.size() < 4096)
    return text_sites.emplace(text, std::move(made)).first->second->site;
  owner = std::move(made);
  return owner->site;
}

int32_t Machine::FindStruct(std::string_view upper_name) const {
  for (int32_t i = static_cast<int32_t>(structs.size()) - 1; i >= 1; --i) {
    if (structs[i].name == upper_name) return i;
  }
  return 0;
}

// --- Errors ---------------------------------------------------------------------------------------

std::string Machine::ContextFor(int32_t line) const {
  std::string context(ErrorText(ErrorCode::LineLabel));
  context += ' ';
  context += std::to_string(SourceLine(line));
  context += " in ";
  context += store.FileOf(line);
  context += ": \r\n";
  if (line >= 0 && line <= store.line_count()) context += Trim(store.lines[line]);
  return context;
}

void Machine::RaiseError(ErrorCode code, std::string_view extra) { program.RaiseError(code, extra); }
void Machine::RaiseWarning(ErrorCode code, std::string_view extra) { program.RaiseWarning(code, extra); }

void Machine::Fatal(ErrorCode code, std::string_view extra) {
  program.options().error_level = 0;
  program.RaiseError(code, extra);
  throw ProgramHalt{2};
}

}  // namespace quendra
