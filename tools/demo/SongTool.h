#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// Runs a program found on PATH with `arguments` (the program's name first), no shell in
// between, and waits for it. Its error output goes to `errorLog`; throws
// std::runtime_error, quoting that output, when it cannot start or does not succeed.
void runTool(const std::vector<std::string>& arguments, const std::filesystem::path& errorLog);

} // namespace demo
