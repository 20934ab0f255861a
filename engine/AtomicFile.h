#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Replaces `file` with `bytes`: writes "<file>.tmp" beside it, syncs it and renames it over
// the file, so a crash at any point leaves the old file or the new one, never a torn one.
// Missing parent folders are created. On failure returns false with the reason in `problem`
// and removes the temporary file.
// `beforeRename` is a test seam: it runs once the temporary file is synced, and returning
// false stops right there, as a crash would (the temporary file stays).
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& problem,
                           const std::function<bool()>& beforeRename = {});

} // namespace eng
