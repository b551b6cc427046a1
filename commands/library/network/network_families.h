// The families of the network command folder, for the interpreter's list of families.
#pragma once

#include "engine/registry/registry.h"

namespace quendra {

extern const Family kFtpFamily;
extern const Family kSmtpFamily;
extern const Family kDownloadFamily;

}  // namespace quendra
