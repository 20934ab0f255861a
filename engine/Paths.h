#pragma once
#include <string_view>

// The two rules for paths built from ids or names. Every such path goes through one of them
// before it touches the disk, so nothing can reach outside its root.
namespace eng::paths {

// Relative '/'-separated segments of [A-Za-z0-9_.-], none empty, "." or "..":
// "maps/x" and "Level/song-1.json" pass; "../x", "/etc/passwd", "a//b", "a/", "a\\b" do not.
bool isContentPath(std::string_view path);
// One segment of a content path (no '/').
bool isContentId(std::string_view id);

// A name inside the data folder: relative, '/'-separated, no empty, "." or ".." component,
// no backslash or NUL. Spaces and UTF-8 letters are fine ("MusicData/Bài hát 1.mp3").
bool isDataName(std::string_view name);

// The same answers, with a warning in the log on refusal.
bool checkContentPath(std::string_view path);
bool checkDataName(std::string_view name);

} // namespace eng::paths
