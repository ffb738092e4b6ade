#include "platform/kit/cameras/top_down_camera.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/vehicle/trailer.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/geometric.hpp>

namespace hb {

void TopDownCamera::describe(Schema<TopDownCamera>& s) {
    s.field("target", &TopDownCamera::target)
        .field("height", &TopDownCamera::height)
        .field("yaw", &TopDownCamera::yaw)
        .field("follow", &TopDownCamera::follow)
        .field("offset", &TopDownCamera::offset)
        .field("frameTag", &TopDownCamera::frameTag)
        .field("margin", &TopDownCamera::margin)
        .field("trailerTail", &TopDownCamera::trailerTail)
        .field("slack", &TopDownCamera::slack);
}

void TopDownCamera::start() {
    place();
}

void TopDownCamera::lateUpdate() {
    if (follow || framed())
        place();
}

GameObject* TopDownCamera::framed() {
    if (!framed_ && !frameTag.empty())
        framed_ = Ref<GameObject>(gameObject().scene().findWithTag(frameTag));
    return framed_.get();
}

// Where the framed object reaches: its own origin and, for a truck with a trailer hitched,
// the trailer's back end.
std::vector<glm::vec3> TopDownCamera::reach(GameObject& framed) const {
    std::vector<glm::vec3> points{framed.transform().position()};
    if (const auto* v = framed.getComponent<VehicleController>())
        if (const Trailer* trailer = v->trailer()) {
            const Transform& tt = trailer->transform();
            points.push_back(tt.position() - tt.forward() * trailerTail);
        }
    return points;
}

void TopDownCamera::place() {
    Transform& me = transform();
    GameObject* t = target.get();
    GameObject* also = framed();
    if (t && also && also != t) {
        std::vector<glm::vec3> points = reach(*also);
        points.push_back(t->transform().position());
        glm::vec2 lo(points[0].x, points[0].z), hi = lo;
        for (const glm::vec3& p : points) {
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
        }
        const glm::vec2 mid = 0.5f * (lo + hi);
        float halfSpan = 0.0f;
        for (const glm::vec3& p : points)
            halfSpan = std::max(halfSpan, glm::distance(mid, glm::vec2(p.x, p.z)));
        halfSpan += margin;
        float fov = 60.0f;
        if (const Camera* c = gameObject().getComponent<Camera>())
            fov = c->fieldOfView;
        const float needed =
            halfSpan / std::tan(glm::radians(std::clamp(fov, 10.0f, 170.0f)) * 0.5f);
        const glm::vec3 centre(mid.x, t->transform().position().y, mid.y);
        me.setPosition(centre + offset + glm::vec3(0.0f, settle(needed), 0.0f));
    } else if (t) {
        me.setPosition(t->transform().position() + offset + glm::vec3(0.0f, height, 0.0f));
    }
    snap_ = false;
    // Pitch 90 looks straight down; the yaw turns the picture about the vertical.
    me.setRotation(quatFromEuler(glm::vec3(90.0f, yaw, 0.0f)));
}

// Never below what framing needs; otherwise held still until the need leaves the band
// between itself and (1 + slack)^2 times itself, then eased toward (1 + slack) times it.
float TopDownCamera::settle(float framing) {
    const float grow = 1.0f + std::max(slack, 0.0f);
    const float needed = std::max(height, framing);
    const float roomy = std::max(height, framing * grow);
    if (snap_) {
        shownHeight_ = goalHeight_ = roomy;
        return std::min(shownHeight_, highest());
    }
    const bool tooLow = needed > shownHeight_;
    const bool tooHigh = shownHeight_ > std::max(height, framing * grow * grow);
    if (tooLow || tooHigh)
        goalHeight_ = roomy;
    // Out quickly, in gently: a view that lags going down only shows more of the yard.
    const float rate = goalHeight_ > shownHeight_ ? 4.0f : 1.2f;
    const float k = 1.0f - std::exp(-rate * engine().deltaTime());
    shownHeight_ += (goalHeight_ - shownHeight_) * k;
    shownHeight_ = std::max(shownHeight_, needed);
    return std::min(shownHeight_, highest());
}

// Above the far plane the ground is not drawn at all: better a yard cut at its edges than
// an empty picture.
float TopDownCamera::highest() const {
    const Camera* c = gameObject().getComponent<Camera>();
    return c ? std::max(c->farClipPlane * 0.95f, height) : std::numeric_limits<float>::max();
}

} // namespace hb
