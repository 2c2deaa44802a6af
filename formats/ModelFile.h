#pragma once

#include "model/ModelState.h"
#include "rtl/TextFile.h"
#include "settings/Options.h"

#include <filesystem>

// The "zgr" model file: header, six pointer blocks, fifteen component blocks and the options
// block, Windows-1252, CR LF. The stream forms carry the format; the path forms open the file.
void WriteModelFile(TLineWriter& out, const TModelState& model, const TOptionTable& options);
// Reads into model (the caller has reset it) and options. A bad number stops the reading with a
// TRtlError; what was read before it stays.
void ReadModelFile(TLineReader& in, TModelState& model, TOptionTable& options);

void SaveModelFile(const std::filesystem::path& path, const TModelState& model,
                   const TOptionTable& options);
void LoadModelFile(const std::filesystem::path& path, TModelState& model, TOptionTable& options);
