#include "platform/kit/route/skid_trail.hpp"

#include <algorithm>
#include <deque>

#include "platform/engine/engine.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_system.hpp"

namespace hb {
namespace {

// Oldest first. Refs read null once a mark is gone, whatever removed it.
std::deque<Ref<SkidTrail>>& liveMarks() {
    static std::deque<Ref<SkidTrail>> marks;
    return marks;
}

void forgetGone() {
    auto& m = liveMarks();
    m.erase(std::remove_if(m.begin(), m.end(), [](const Ref<SkidTrail>& r) { return !r.get(); }),
            m.end());
}

} // namespace

void SkidTrail::describe(Schema<SkidTrail>& s) {
    s.field("ribbon", &SkidTrail::ribbon)
        .field("width", &SkidTrail::width)
        .field("minSpacing", &SkidTrail::minSpacing)
        .field("lifetime", &SkidTrail::lifetime)
        .field("fadeTime", &SkidTrail::fadeTime)
        .field("lift", &SkidTrail::lift)
        .field("maxPoints", &SkidTrail::maxPoints);
}

int SkidTrail::aliveCount() {
    forgetGone();
    return static_cast<int>(liveMarks().size());
}

void SkidTrail::start() {
    forgetGone();
    auto& m = liveMarks();
    while (!m.empty() && static_cast<int>(m.size()) >= std::max(maxAlive, 1)) {
        if (SkidTrail* oldest = m.front().get())
            oldest->gameObject().destroy();
        m.pop_front();
    }
    m.push_back(Ref<SkidTrail>(this));
    if (GameObject* r = ribbon.get()) {
        r->transform().setParent(nullptr, false);
        r->transform().setPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        if (auto* mr = r->getComponent<MeshRenderer>()) {
            baseAlpha_ = mr->drawnMaterial() ? mr->drawnMaterial()->color().a : 1.0f;
            // Until a strip is built the renderer would draw the prefab's stand-in mesh at
            // the world's origin, where the ribbon was just put.
            mr->setEnabled(false);
        }
    }
    lastGrowth_ = engine().time();
    record();
    refreshRibbon();
}

void SkidTrail::lateUpdate() {
    record();
    refreshRibbon();
    const double idle = engine().time() - lastGrowth_;
    if (idle <= lifetime)
        return;
    const float left =
        fadeTime > 0.0f ? 1.0f - static_cast<float>((idle - lifetime) / fadeTime) : 0.0f;
    if (left <= 0.0f) {
        gameObject().destroy();
        return;
    }
    setAlpha(left);
}

void SkidTrail::onDestroy() {
    if (GameObject* r = ribbon.get())
        r->destroy();
}

void SkidTrail::record() {
    const glm::vec3 p = transform().position();
    if (!points_.empty() && glm::length(p - points_.back()) < minSpacing)
        return;
    if (static_cast<int>(points_.size()) >= maxPoints)
        return; // full: the mark stops growing and will fade
    points_.push_back(p);
    lastGrowth_ = engine().time();
    ribbonStale_ = true;
}

// The strip is only ever looked at, and building it is most of what a mark costs: without GL
// the points are kept and the strip is built from all of them once GL is there to draw it.
void SkidTrail::refreshRibbon() {
    if (!ribbonStale_)
        return;
    const RenderSystem* rs = RenderSystem::find();
    if (!rs || !rs->hasGl())
        return;
    ribbonStale_ = false;
    rebuild();
}

void SkidTrail::rebuild() {
    GameObject* r = ribbon.get();
    MeshRenderer* mr = r ? r->getComponent<MeshRenderer>() : nullptr;
    if (!mr || points_.size() < 2)
        return;
    MeshData d;
    const float half = width * 0.5f;
    for (size_t i = 0; i < points_.size(); ++i) {
        const glm::vec3 a = points_[i > 0 ? i - 1 : 0];
        const glm::vec3 b = points_[std::min(i + 1, points_.size() - 1)];
        glm::vec3 along = b - a;
        along.y = 0.0f;
        if (glm::length(along) < 1e-5f)
            along = glm::vec3(0, 0, 1);
        const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along)) * half;
        const glm::vec3 c = points_[i] + glm::vec3(0, lift, 0);
        d.positions.push_back(c - side);
        d.positions.push_back(c + side);
        const float v = static_cast<float>(i);
        d.uvs.push_back({0.0f, v});
        d.uvs.push_back({1.0f, v});
        d.normals.push_back({0, 1, 0});
        d.normals.push_back({0, 1, 0});
    }
    for (uint32_t i = 0; i + 1 < points_.size(); ++i) {
        const uint32_t l0 = 2 * i, r0 = 2 * i + 1, l1 = 2 * i + 2, r1 = 2 * i + 3;
        // Both windings, so the strip shows whichever way the wheel went.
        d.indices.insert(d.indices.end(), {l0, l1, r0, r0, l1, r1});
        d.indices.insert(d.indices.end(), {l0, r0, l1, r0, r1, l1});
    }
    mr->setMeshData(d);
    mr->setEnabled(true);
}

void SkidTrail::setAlpha(float a) {
    if (std::abs(a - alpha_) < 0.02f)
        return;
    alpha_ = a;
    GameObject* r = ribbon.get();
    if (auto* mr = r ? r->getComponent<MeshRenderer>() : nullptr) {
        glm::vec4 c = mr->material().color();
        c.a = baseAlpha_ * a;
        mr->material().setColor(c);
    }
}

} // namespace hb
