/*
 * Turns the arguments into a CommandLine in one pass from left to right. parse handles the
 * switches and the options with checked values itself, and asks textOption which field a free-text
 * option fills. The first argument it cannot accept sets error and ends the pass with the fields
 * read so far, so error has to be looked at before the rest is used. An option given twice keeps
 * its last value.
 */
#include "app/CommandLine.h"

#include "engine/TextFormat.h"

#include <cmath>

namespace app {
namespace {

// Options that take any non-empty text.
std::optional<std::string>* textOption(CommandLine& c, std::string_view name) {
    // The result points into `c`, so the caller writes straight to the field; null means the name
    // is not a free-text option.
    if (name == "--screenshot") return &c.screenshot;
    if (name == "--scene") return &c.scene;
    if (name == "--data-dir") return &c.dataDir;
    if (name == "--assets") return &c.assets;
    if (name == "--commands") return &c.commands;
    if (name == "--packs") return &c.packs;
    if (name == "--pack-server") return &c.packServer;
    if (name == "--song") return &c.song;
    return nullptr;
}

} // namespace

const char* CommandLine::usage() {
    // The defaults named here (1/60, 42, 2, fill, normal) repeat the initial values in the struct,
    // so a change to one has to be made in both.
    return "usage: tapline [--headless] [--seconds N] [--step S] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "               [--scene NAME] [--screenshot FILE] [--frames N] [--ads MODE] [--dev] [--debug-keys]\n"
           "               [--commands FILE] [--packs DIR] [--pack-server URL]\n"
           "               [--song ID] [--difficulty easy|normal|hard] [--autoplay[=OFFSET_MS]]\n"
           "  --headless         no window and no sound device; fixed frame step\n"
           "  --seconds N        headless: run N simulated seconds, then print a summary line\n"
           "  --step S           headless frame step in seconds (default 1/60)\n"
           "  --seed N           headless random seed (default 42)\n"
           "  --data-dir DIR     where settings and saved files live\n"
           "  --assets DIR       content folder\n"
           "  --scene NAME       the scene to start (default: the engine showcase)\n"
           "  --screenshot FILE  writes frame N as a PNG file; headless, drawn offscreen, and the\n"
           "                     run ends after it unless --seconds asks for more\n"
           "  --frames N         the frame --screenshot takes (default 2)\n"
           "  --ads MODE         desktop ads: fill (default), never (nothing loads) or fail (shows fail)\n"
           "  --dev              run as a development build\n"
           "  --debug-keys       the battle's development keys (P, N, R, S, E, D, arrows) instead of\n"
           "                     the keyboard playing the lanes\n"
           "  --commands FILE    debug console commands, one \"<frame> <command>\" a line\n"
           "  --packs DIR        where week packs are found (default: packs/ beside the content)\n"
           "  --pack-server URL  base address missing packs are downloaded from\n"
           "  --song ID          play this song's battle in free play\n"
           "  --difficulty D     easy, normal (default) or hard\n"
           "  --autoplay[=MS]    the scripted player touches every player note, MS late (default 0)\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Accepts both "--name value" and "--name=value".
        std::string name = a, value;
        // Tells "--song=" (a value was given, and it is empty) from "--song" (the value is the
        // next argument); `value` is empty in both.
        bool hasValue = false;
        // Only the first "=" splits, so "--packs=a=b" gives the value "a=b". An argument that does
        // not begin with "--" stays whole.
        if (auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasValue = true;
        }
        // Moves the loop's own index past the word it takes, so that word is not read again as an
        // option. The word is taken whatever it begins with: "--seconds -5" gets as far as the
        // check for a positive number.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) {
                c.error = "missing value for " + name;
                return false;
            }
            value = args[++i];
            return true;
        };
        if (name == "--headless") {
            c.headless = true;
        } else if (name == "--help" || name == "-h") {
            // Parsing goes on after a help request, so a later bad argument still sets error
            // alongside help.
            c.help = true;
        } else if (name == "--seconds" || name == "--step") {
            if (!takeValue()) return c;
            auto v = eng::text::parseDouble(value);
            // Zero is refused too; a run without a limit leaves --seconds out, and the field stays
            // empty.
            if (!v || *v <= 0) {
                c.error = "expected a positive number for " + name + ": " + value;
                return c;
            }
            if (name == "--seconds")
                c.seconds = *v;
            else
                c.frameStep = *v;
        } else if (name == "--seed") {
            if (!takeValue()) return c;
            auto v = eng::text::parseInt(value);
            // The sign is tested before the cast to unsigned, where -1 would wrap round to a huge
            // seed.
            if (!v || *v < 0) {
                c.error = "expected a whole number for --seed: " + value;
                return c;
            }
            c.seed = static_cast<unsigned long long>(*v);
        } else if (name == "--frames") {
            if (!takeValue()) return c;
            auto v = eng::text::parseInt(value);
            // The upper bound keeps the cast to int exact: 1,000,000,000 fits in 32 bits, whose
            // signed maximum is 2,147,483,647.
            if (!v || *v < 1 || *v > 1'000'000'000) {
                c.error = "expected a whole number of frames above 0 for --frames: " + value;
                return c;
            }
            c.frames = static_cast<int>(*v);
        } else if (name == "--ads") {
            if (!takeValue()) return c;
            if (value != "fill" && value != "never" && value != "fail") {
                c.error = "expected fill, never or fail for --ads: " + value;
                return c;
            }
            c.ads = value;
        } else if (name == "--difficulty") {
            if (!takeValue()) return c;
            // selectSong maps the same three words to its modes, so a new difficulty has to be
            // added in both places.
            if (value != "easy" && value != "normal" && value != "hard") {
                c.error = "expected easy, normal or hard for --difficulty: " + value;
                return c;
            }
            c.difficulty = value;
        } else if (name == "--autoplay") {
            // The offset comes only after "=": a following word is the next option.
            double offset = 0;
            // "--autoplay" gives 0 and "--autoplay=25" gives 25, while in "--autoplay 25" the 25
            // is read as an argument of its own and ends as an unknown option.
            if (hasValue) {
                auto v = eng::text::parseDouble(value);
                // Infinity and NaN are kept out of the timing; a negative offset is accepted and
                // means an early touch.
                if (!v || !std::isfinite(*v)) {
                    c.error = "expected a number of milliseconds for --autoplay: " + value;
                    return c;
                }
                offset = *v;
            }
            // Set even when the offset is 0, so a filled field tells that the option was given.
            c.autoplayMs = offset;
        } else if (name == "--dev") {
            c.dev = true;
        } else if (name == "--debug-keys") {
            c.debugKeys = true;
        } else if (std::optional<std::string>* field = textOption(c, name)) {
            if (!takeValue()) return c;
            // Catches "--song=" as well as an empty following word, so a text field that is set
            // holds at least one character.
            if (value.empty()) {
                c.error = "missing value for " + name;
                return c;
            }
            *field = value;
        } else {
            // Plain words end here too, since no argument is positional. The whole argument is
            // quoted, with any "=value" part, as it was typed.
            c.error = "unknown option: " + a;
            return c;
        }
    }
    return c;
}

} // namespace app
