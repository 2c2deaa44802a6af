#pragma once

#include "rtl/TextFile.h"
#include "task/Task.h"

#include <filesystem>
#include <string>

// The task file ".zga": UTF-8 text, one "Name: Wert" field a line, versioned; the start model and
// each goal model are embedded as the lines of a model file between "Startmodell:" or
// "Zielmodell:" and the end line. See the handbook page for teachers for the whole layout.
inline constexpr const char* TaskFileExtension = "zga";
inline constexpr int TaskFileVersion = 1;

void WriteTaskFile(TLineWriter& out, const TTask& task);
// Reads a whole task or throws a TRtlError whose German text names fileName and the line; task
// is written only when everything was read, so a bad file leaves the caller's task as it was.
void ReadTaskFile(TLineReader& in, const std::string& fileName, TTask& task);

void SaveTaskFile(const std::filesystem::path& path, const TTask& task);
void LoadTaskFile(const std::filesystem::path& path, TTask& task);

// The folder the results of a task opened from taskPath go to.
std::filesystem::path ResultFolderOf(const std::filesystem::path& taskPath, const TTask& task);
