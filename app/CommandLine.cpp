#include "app/CommandLine.h"

#include "engine/TextFormat.h"

namespace app {

const char* CommandLine::usage() {
    return "usage: tapline [--headless] [--seconds N] [--step S] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "  --headless      no window and no sound device; fixed frame step\n"
           "  --seconds N     headless: run N simulated seconds, then print a summary line\n"
           "  --step S        headless frame step in seconds (default 1/60)\n"
           "  --seed N        headless random seed (default 42)\n"
           "  --data-dir DIR  where settings and saved files live\n"
           "  --assets DIR    content folder\n";
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Accepts both "--name value" and "--name=value".
        std::string name = a, value;
        bool hasValue = false;
        if (auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasValue = true;
        }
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
            c.help = true;
        } else if (name == "--seconds" || name == "--step") {
            if (!takeValue()) return c;
            auto v = eng::text::parseDouble(value);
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
            if (!v || *v < 0) {
                c.error = "expected a whole number for --seed: " + value;
                return c;
            }
            c.seed = static_cast<unsigned long long>(*v);
        } else if (name == "--data-dir") {
            if (!takeValue()) return c;
            c.dataDir = value;
        } else if (name == "--assets") {
            if (!takeValue()) return c;
            c.assets = value;
        } else {
            c.error = "unknown option: " + a;
            return c;
        }
    }
    return c;
}

} // namespace app
