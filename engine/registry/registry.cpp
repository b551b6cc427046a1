#include "engine/registry/registry.h"

namespace quendra {
namespace {

template <typename Entry, typename Map>
const Entry* Find(const Map& map, std::string_view name) {
  const auto found = map.find(name);
  return found == map.end() ? nullptr : found->second;
}

}  // namespace

void Registry::Add(const Family& family) {
  families_.push_back(&family);
  for (const Statement& entry : family.statements) statements_.try_emplace(entry.keyword, &entry);
  for (const Function& entry : family.functions) functions_.try_emplace(entry.name, &entry);
  for (const SystemVariable& entry : family.variables) variables_.try_emplace(entry.name, &entry);
  for (const Option& entry : family.options) options_.try_emplace(entry.name, &entry);
  for (const JoinedSubcommands& entry : family.joined) {
    for (std::string_view subcommand : entry.subcommands) {
      std::string name(entry.function);
      joined_.try_emplace(name.append(subcommand), JoinedName{entry.function, subcommand});
    }
  }
}

const Statement* Registry::FindStatement(std::string_view keyword) const {
  return Find<Statement>(statements_, keyword);
}
const Function* Registry::FindFunction(std::string_view name) const {
  return Find<Function>(functions_, name);
}
const SystemVariable* Registry::FindVariable(std::string_view name) const {
  return Find<SystemVariable>(variables_, name);
}
const Option* Registry::FindOption(std::string_view name) const { return Find<Option>(options_, name); }

const JoinedName* Registry::FindJoinedName(std::string_view name) const {
  const auto found = joined_.find(name);
  return found == joined_.end() ? nullptr : &found->second;
}

}  // namespace quendra
