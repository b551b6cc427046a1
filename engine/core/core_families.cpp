#include "engine/core/core_families.h"

#include "engine/registry/registry.h"

namespace quendra {

extern const Family kConsoleFamily;
extern const Family kDeclarationFamily;
extern const Family kArrayFamily;
extern const Family kStructureFamily;
extern const Family kSystemVariableFamily;
extern const Family kOptionFamily;

void AddCoreFamilies(Registry& registry) {
  for (const Family* family : {&kConsoleFamily, &kDeclarationFamily, &kArrayFamily, &kStructureFamily,
                               &kSystemVariableFamily, &kOptionFamily}) {
    registry.Add(*family);
  }
}

}  // namespace quendra
