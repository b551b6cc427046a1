#include "commands/library/library_families.h"

namespace quendra {

void AddPortableFamilies(Registry& registry) {
  for (const Family* family :
       {&kTextFamily, &kPatternFamily, &kNumberFamily, &kBase64Family, &kArrayFunctionFamily, &kMemoryFamily,
        &kDateFamily, &kChannelFamily, &kFileFamily, &kSystemServicesFamily}) {
    registry.Add(*family);
  }
}

}  // namespace quendra
