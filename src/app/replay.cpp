/*
 * Plays a replay file through the engine's console, then sums up the end state in one line taken
 * from the stored progress and the scene's truck. The console's result code is passed on
 * unchanged.
 */
#include "app/replay.hpp"

#include <fstream>
#include <ostream>

#include "platform/engine/console.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/field_traits.hpp"
#include "platform/store/prefs_store.hpp"

namespace hb {

std::string replayOutcome(Engine& engine) {
    PrefsStore& p = PrefsStore::Get();
    const int level = p.ReadInt("TruckLevelID");
    std::string line = "outcome: scene=" + engine.activeSceneName();
    line += " TruckLevelID=" + std::to_string(level);
    line += " TotalPassed=" + std::to_string(p.ReadInt("TotalPassed"));
    line += " TotalFailed=" + std::to_string(p.ReadInt("TotalFailed"));
    line += " TotalCollisions=" + std::to_string(p.ReadInt("TotalCollisions"));
    line += " Coins=" + std::to_string(p.ReadInt("Coins"));
    // Only levels with stars are listed: Star0=3, Star1=0 and Star2=1 give " Star0=3 Star2=1".
    for (int n = 0; n < 32; ++n)
        if (const int stars = p.ReadInt("Star" + std::to_string(n)); stars > 0)
            line += " Star" + std::to_string(n) + "=" + std::to_string(stars);
    // Without a scene or an object tagged Player, the line ends before the truck's position and
    // yaw.
    if (Scene* s = engine.scene())
        if (GameObject* truck = s->findWithTag("Player")) {
            const glm::vec3 pos = truck->transform().position();
            line += " truck=" + fields::floatsToText(&pos[0], 3);
            line += " yaw=" + fields::formatFloat(truck->transform().eulerAngles().y);
        }
    return line;
}

int playReplay(Engine& engine, const std::string& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << "error: line 0: cannot read the replay " << file << "\n";
        return 2;
    }
    const int code = engine.console().runScript(in, out, err);
    // Printed whatever the code is, so a failed run also shows how far it got.
    out << replayOutcome(engine) << "\n";
    return code;
}

} // namespace hb
