#include "app/recorder.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.hpp"
#include "platform/engine/field_traits.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

namespace {
std::string quoted(const std::string& path) {
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}
} // namespace

bool Recorder::open(const std::string& file, Engine&, uint64_t seed, const std::string& scene) {
    out_.open(file, std::ios::trunc);
    if (!out_) return false;
    out_ << "# a recorded run of Haulbay; play it with: haulbay --replay " << file << "\n";
    out_ << "seed " << seed << "\n";
    out_ << "prefs erase\n";
    // The run starts from the player's data as it was, so that it plays back the same.
    const nlohmann::json data = nlohmann::json::parse(PrefsStore::Get().dumpJson(), nullptr, false);
    if (data.is_object())
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (it.key().find_first_of(" \t\r\n") != std::string::npos) continue;
            if (it->is_number_integer()) out_ << "prefs set int " << it.key() << " " << it->get<int64_t>() << "\n";
            else if (it->is_number()) out_ << "prefs set float " << it.key() << " " << fields::formatFloat(it->get<float>()) << "\n";
            else if (it->is_string() && it->get<std::string>().find('\n') == std::string::npos)
                out_ << "prefs set string " << it.key() << " " << it->get<std::string>() << "\n";
        }
    scene_ = scene;
    return true;
}

void Recorder::flushFrames() {
    if (pendingFrames_ > 0) out_ << "frames " << pendingFrames_ << "\n";
    pendingFrames_ = 0;
}

void Recorder::key(const std::string& name, bool down) {
    if (!active() || name.empty()) return;
    flushFrames();
    out_ << "key " << quoted(name) << (down ? " down" : " up") << "\n";
}

void Recorder::hold(const std::string& path, bool down) {
    if (!active()) return;
    flushFrames();
    out_ << "hold " << quoted(path) << (down ? " down" : " up") << "\n";
}

void Recorder::press(const std::string& path) {
    // `press` runs the frame, so it is written with the frame (after its frame time);
    // one click per frame.
    if (active() && pendingPress_.empty()) pendingPress_ = path;
}

void Recorder::frame(double dt) {
    if (!active()) return;
    if (dt != dt_) {
        flushFrames();
        out_ << "dt " << fields::formatDouble(dt) << "\n";
        dt_ = dt;
    }
    if (firstFrame_) {
        // The console's `scene` loads and runs the first frame, as the game did.
        out_ << "scene " << scene_ << "\n";
        firstFrame_ = false;
    } else if (!pendingPress_.empty()) {
        flushFrames();
        out_ << "press " << quoted(pendingPress_) << "\n";
    } else {
        ++pendingFrames_;
    }
    pendingPress_.clear();
}

void Recorder::close() {
    if (!active()) return;
    flushFrames();
    out_.close();
}

} // namespace hb
