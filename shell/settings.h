// The program's own settings, kept apart from the state file (which keeps
// its 321 bytes, so that the files of older runs still load): one small
// record, byte for byte the settings file "QUORVELA.SET" beside it. Read at
// start, written at Exit.
#pragma once

#include "platform/core/pm_types.h"
#include "textstore/saved_records.h"

inline constexpr const char* kSettingsFileName = "QUORVELA.SET";

// Reads the settings file into the settings' owners. A missing file is
// the first run; a damaged one is named in the error log and a message.
// Either way every setting is off and 0 is returned; -1 only when the file
// exists and cannot be read.
SHORT fnLoadSettings();
// Writes the settings file from the settings' owners through a new file
// moved over the old one; a failure is named in a message and the file is
// left as it was. 0 or -1.
SHORT fnSaveSettings();
