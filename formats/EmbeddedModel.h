#pragma once

#include "model/ModelState.h"
#include "rtl/TextFile.h"
#include "settings/Options.h"

// A whole model file inside a UTF-8 file of named fields (tasks and results): its lines, turned
// from Windows-1252 into UTF-8, then the end line. No model file line can be the end line: its
// texts hold at most 10 characters, and it is neither a label nor an option line.
inline constexpr const char* EmbeddedModelEnd = "=======  Ende des Modells  =======";

void WriteEmbeddedModel(TLineWriter& out, const TModelState& model, const TOptionTable& options);

// Reads the lines up to the end line into a model that starts out reset. A bad or missing line
// throws a TRtlError whose text says what is wrong without a line number; errorLine is then the
// line of in where it is.
void ReadEmbeddedModel(TLineReader& in, TModelState& model, TOptionTable& options, int& errorLine);
