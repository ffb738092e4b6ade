#include "platform/render/gl_epoch.hpp"

#include <map>

namespace hb::gl {

namespace {
uint64_t current = 0;
uint64_t counter = 0;
// Never destroyed: contexts held in statics may be destroyed after it would be.
std::map<const void*, uint64_t>& epochs() {
    static auto* e = new std::map<const void*, uint64_t>();
    return *e;
}
} // namespace

uint64_t epoch() {
    return current;
}

void contextMadeCurrent(const void* context) {
    auto [it, fresh] = epochs().try_emplace(context, 0);
    if (fresh)
        it->second = ++counter;
    current = it->second;
}

void contextDestroyed(const void* context) {
    auto it = epochs().find(context);
    if (it == epochs().end())
        return;
    if (current == it->second)
        current = 0;
    epochs().erase(it);
}

} // namespace hb::gl
